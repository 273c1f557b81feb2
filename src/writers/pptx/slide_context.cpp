/*
 * Gathers a slide's relationships while its shapes are written, and turns page points into scaled
 * EMU. Links and pictures go into one list, and the number handed back is the entry's place in it
 * plus one, so entries must not be reordered or removed once numbered. The shape counter and the
 * page list are held by reference: both must outlive the context, and ids run on from slide to
 * slide.
 */
#include "writers/pptx/slide_context.h"

#include <algorithm>
#include <limits>

#include "model/page_records.h"
#include "writers/common/page_link_target.h"
#include "writers/pptx/pptx_lengths.h"

SlideContext::SlideContext(int32_t& shapeCounter, const std::vector<int32_t>& jobPages,
                           MeasureTextFn measureFn, double slideScale)
    : measure(measureFn), scale(slideScale), shapeCounter_(shapeCounter), jobPages_(jobPages) {}

int32_t SlideContext::TakeShapeId() {
    const int32_t id = shapeCounter_;
    // Stops at the largest int32 rather than overflow; from there on the same id is returned
    // again.
    if (shapeCounter_ < std::numeric_limits<int32_t>::max()) ++shapeCounter_;
    return id;
}

int32_t SlideContext::AddLink(int32_t kind, const std::wstring& target) {
    std::wstring stored = target;
    if (kind == nsPDFData::kLinkPage) {
        // A page link jumps to the slide of the page's place in the job.
        const int32_t position = JobPagePosition(jobPages_, PageNumberOfTarget(target));
        // Nothing is registered for such a link, and HyperlinkElement turns the 0 into an empty
        // string.
        if (position < 1) return 0;
        stored = Num(position);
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
