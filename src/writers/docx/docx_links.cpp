/*
 * Numbers relationships by list position: with two entries the next id is 7 + 2 = 9, so entries
 * must not be removed or reordered once used.
 */
#include "writers/docx/docx_links.h"

#include "writers/common/page_link_target.h"

int32_t DocxLinks::NextRelationshipId() const {
    return kFirstListRelationshipId + static_cast<int32_t>(relationships.size());
}

int32_t DocxLinks::AddRelationship(int32_t kind, const std::wstring& target) {
    const int32_t id = NextRelationshipId();
    relationships.push_back({kind, target});
    return id;
}

int32_t DocxLinks::PagePosition(const std::wstring& target) const {
    return JobPagePosition(jobPages, PageNumberOfTarget(target));
}
