#include "writers/epub/epub_page_links.h"

#include "writers/epub/epub_files.h"

namespace {

// The page number of a target text; -1 unless it is plain decimal digits.
int32_t ParsePageNumber(const std::wstring& text) {
    if (text.empty() || text.size() > 9) return -1;
    int32_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return -1;
        value = value * 10 + static_cast<int32_t>(c - L'0');
    }
    return value;
}

}  // namespace

EpubPageLinks::EpubPageLinks(const std::vector<int32_t>& jobPages)
    : pageCount_(static_cast<int32_t>(jobPages.size())) {
    for (size_t i = 0; i < jobPages.size(); ++i)
        positions_.emplace(jobPages[i], static_cast<int32_t>(i + 1));
}

std::string EpubPageLinks::Href(const std::wstring& target) const {
    const auto found = positions_.find(ParsePageNumber(target));
    if (found == positions_.end()) return {};
    const int32_t position = found->second;
    return std::to_string(EpubFileOfPage(position, pageCount_)) + ".html#" + PageAnchorId(position);
}

std::string PageAnchorId(int32_t position) {
    return "p" + std::to_string(position);
}
