/*
 * Looks up a document page's place in the job, then derives file and anchor from that place.
 */
#include "writers/epub/epub_page_links.h"

#include "writers/common/page_link_target.h"
#include "writers/epub/epub_files.h"

EpubPageLinks::EpubPageLinks(const std::vector<int32_t>& jobPages)
    : pageCount_(static_cast<int32_t>(jobPages.size())) {
    // emplace keeps the first entry, so a page listed twice is linked at its first place.
    for (size_t i = 0; i < jobPages.size(); ++i)
        positions_.emplace(jobPages[i], static_cast<int32_t>(i + 1));
}

std::string EpubPageLinks::Href(const std::wstring& target) const {
    const auto found = positions_.find(PageNumberOfTarget(target));
    if (found == positions_.end()) return {};
    const int32_t position = found->second;
    // Place 60 of 120 gives "2.html#p60".
    return std::to_string(EpubFileOfPage(position, pageCount_)) + ".html#" + PageAnchorId(position);
}

std::string PageAnchorId(int32_t position) {
    return "p" + std::to_string(position);
}
