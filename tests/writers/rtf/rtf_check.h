#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/fake_measure.h"
#include "writers/rtf/rtf_document.h"
#include "writers/rtf/rtf_writer_state.h"

namespace rtftest {

// Empty when the text is 7-bit ASCII with balanced groups; else what is wrong.
std::string RtfProblems(const std::string& rtf);

// A writer state over its own document, measuring with the fake measure.
struct RtfFixture {
    CRtfDocument document;
    RtfWriterState w;

    explicit RtfFixture(RtfVariant variant = RtfVariant::kText) {
        w.variant = variant;
        w.document = &document;
        w.measure = testkit::FakeMeasure;
        w.pageWidth = 612;
        w.pageHeight = 792;
        w.pagePosition = 1;
    }
};

std::string ReadFile(const std::string& path);

}  // namespace rtftest

#define EXPECT_RTF_OK(text) EXPECT_EQ(rtftest::RtfProblems(text), "")
