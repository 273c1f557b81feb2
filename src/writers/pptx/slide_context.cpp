#include "writers/pptx/slide_context.h"

#include <algorithm>
#include <limits>

#include "model/page_records.h"
#include "writers/pptx/pptx_lengths.h"

namespace {

// The page number of a page link's target text; -1 unless it is plain decimal digits.
int64_t ParsePageNumber(const std::wstring& text) {
    if (text.empty() || text.size() > 9) return -1;
    int64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return -1;
        value = value * 10 + (c - L'0');
    }
    return value;
}

}  // namespace

SlideContext::SlideContext(int32_t& shapeCounter, const std::vector<int32_t>& jobPages,
                           MeasureTextFn measureFn, double slideScale)
    : measure(measureFn), scale(slideScale), shapeCounter_(shapeCounter), jobPages_(jobPages) {}

int32_t SlideContext::TakeShapeId() {
    const int32_t id = shapeCounter_;
    if (shapeCounter_ < std::numeric_limits<int32_t>::max()) ++shapeCounter_;
    return id;
}

int32_t SlideContext::AddLink(int32_t kind, const std::wstring& target) {
    std::wstring stored = target;
    if (kind == nsPDFData::kLinkPage) {
        // A page link jumps to the slide of the page's place in the job.
        const int64_t page = ParsePageNumber(target);
        const auto at = std::find(jobPages_.begin(), jobPages_.end(), page);
        if (page < 1 || at == jobPages_.end()) return 0;
        stored = Num(static_cast<int32_t>(at - jobPages_.begin()) + 1);
    } else if (kind != nsPDFData::kLinkWeb && kind != nsPDFData::kLinkMail) {
        return 0;
    }
    relationships.push_back({kind, stored});
    return static_cast<int32_t>(relationships.size()) + 1;
}

int32_t SlideContext::AddPicture(int32_t number) {
    relationships.push_back({kRelationshipPicture, L"image" + Num(number)});
    return static_cast<int32_t>(relationships.size()) + 1;
}

int32_t SlideContext::EmuValue(double points) const {
    return PointsToEmu(points * scale);
}

std::wstring SlideContext::Emu(double points) const {
    return Num(EmuValue(points));
}

std::wstring SlideContext::Extent(double points) const {
    return Num(std::max(EmuValue(points), 0));
}

std::wstring HyperlinkElement(int32_t id, int32_t kind) {
    if (id <= 0) return {};
    std::wstring element = L"<a:hlinkClick r:id=\"rId" + Num(id) + L"\"";
    if (kind == nsPDFData::kLinkPage) element += L" action=\"ppaction://hlinksldjump\"";
    return element + L"/>";
}
