#pragma once

// Shared by the PowerPoint writer's tests: a slide context over the fake measure, and text
// helpers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/fake_measure.h"
#include "writers/pptx/slide_context.h"

namespace pptxtest {

// A slide of a job of pages 1 to 9, ids from 2, fake measure, no scaling.
struct SlideFixture {
    int32_t nextId = 2;
    std::vector<int32_t> pages{1, 2, 3, 4, 5, 6, 7, 8, 9};
    SlideContext slide{nextId, pages, testkit::FakeMeasure};
};

inline std::size_t Count(const std::wstring& text, const std::wstring& needle) {
    std::size_t n = 0;
    for (std::size_t at = text.find(needle); at != std::wstring::npos;
         at = text.find(needle, at + needle.size())) {
        ++n;
    }
    return n;
}

inline bool Has(const std::wstring& text, const std::wstring& needle) {
    return text.find(needle) != std::wstring::npos;
}

// The text between the first `open` and the next `close`, both excluded.
inline std::wstring Between(const std::wstring& text, const std::wstring& open,
                            const std::wstring& close) {
    const std::size_t start = text.find(open);
    if (start == std::wstring::npos) return {};
    const std::size_t from = start + open.size();
    const std::size_t end = text.find(close, from);
    return end == std::wstring::npos ? std::wstring() : text.substr(from, end - from);
}

}  // namespace pptxtest
