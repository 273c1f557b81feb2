#include "writers/docx/docx_links.h"

int32_t DocxLinks::NextRelationshipId() const {
    return kFirstListRelationshipId + static_cast<int32_t>(relationships.size());
}

int32_t DocxLinks::AddRelationship(int32_t kind, const std::wstring& target) {
    const int32_t id = NextRelationshipId();
    relationships.push_back({kind, target});
    return id;
}

int32_t DocxLinks::PagePosition(const std::wstring& target) const {
    if (target.empty() || target.size() > 9) return 0;
    int32_t page = 0;
    for (wchar_t ch : target) {
        if (ch < L'0' || ch > L'9') return 0;
        page = page * 10 + (ch - L'0');
    }
    for (size_t i = 0; i < jobPages.size(); ++i) {
        if (jobPages[i] == page) return static_cast<int32_t>(i + 1);
    }
    return 0;
}
