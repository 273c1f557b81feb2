/*
 * Turns a link's target text into a page number, and that into a place in the job.
 */
#include "writers/common/page_link_target.h"

int32_t PageNumberOfTarget(const std::wstring& text) {
    // Nine digits at most, so the value cannot overflow int32_t.
    if (text.empty() || text.size() > 9) return -1;
    int32_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return -1;
        value = value * 10 + static_cast<int32_t>(c - L'0');
    }
    return value;
}

int32_t JobPagePosition(const std::vector<int32_t>& jobPages, int32_t page) {
    for (size_t i = 0; i < jobPages.size(); ++i) {
        // A page listed twice gives its first place.
        if (jobPages[i] == page) return static_cast<int32_t>(i + 1);
    }
    return 0;
}
