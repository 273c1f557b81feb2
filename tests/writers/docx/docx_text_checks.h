#pragma once

// Shared by the Word writer's tests: counting and cutting out the WordprocessingML they write,
// and a fixture that lets the writers measure text with the fake measure.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/fake_measure.h"
#include "writers/docx/writer_measure_context.h"

namespace docxtest {

// How often needle stands in text, overlapping places included.
inline std::size_t Count(const std::wstring& text, const std::wstring& needle) {
    std::size_t n = 0;
    for (std::size_t at = text.find(needle); at != std::wstring::npos;
         at = text.find(needle, at + 1))
        ++n;
    return n;
}

// The <tag>...</tag> elements of a text, in order (tag without attributes, e.g. L"w:p").
inline std::vector<std::wstring> Elements(const std::wstring& text, const std::wstring& tag) {
    const std::wstring open = L"<" + tag + L">";
    const std::wstring close = L"</" + tag + L">";
    std::vector<std::wstring> out;
    for (std::size_t at = text.find(open); at != std::wstring::npos; at = text.find(open, at + 1))
        out.push_back(text.substr(at, text.find(close, at) + close.size() - at));
    return out;
}

// The writers measure text with the fake measure during each test.
class FakeMeasureTest : public ::testing::Test {
protected:
    static WriterMeasureContext FakeContext() {
        WriterMeasureContext context;
        context.measureText = testkit::FakeMeasure;
        return context;
    }

    const WriterMeasureContext context_ = FakeContext();
    const ScopedWriterMeasureContext lent_{context_};
};

}  // namespace docxtest
