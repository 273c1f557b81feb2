#pragma once

// Where links to pages of the document lead in a book: each page of the job starts with the
// anchor "p" + its place in the job, in the XHTML file that holds it.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class EpubPageLinks {
public:
    EpubPageLinks() = default;
    // `jobPages`: the document's page numbers in the job's order.
    explicit EpubPageLinks(const std::vector<int32_t>& jobPages);

    // "K.html#pN" for a link whose target is document page `target` (decimal text); empty
    // when that page is not in the job.
    std::string Href(const std::wstring& target) const;

    int32_t PageCount() const { return pageCount_; }

private:
    std::unordered_map<int32_t, int32_t> positions_;  // document page -> first place in the job
    int32_t pageCount_ = 0;
};

// The anchor each page's content starts with.
std::string PageAnchorId(int32_t position);
