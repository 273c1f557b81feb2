#include "writers/pptx/slide_part.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/geometry.h"
#include "util/paths.h"
#include "util/saturating_cast.h"
#include "writers/common/drawing_layers.h"
#include "writers/common/part_output.h"
#include "writers/pptx/freeform_shape.h"
#include "writers/pptx/pptx_lengths.h"
#include "writers/pptx/slide_picture.h"
#include "writers/pptx/text_boxes.h"
#include "writers/pptx/text_pieces.h"

namespace {

using nsPDFData::PageGraphicGroup;
using nsPDFData::PageImage;

struct DrawOrderEntry {
    int32_t key = 0;
    const PageImage* picture = nullptr;
    const PageGraphicGroup* path = nullptr;
};

bool IsNearWhiteFill(const PageGraphicGroup& path) {
    if (path.pieces.empty() || !path.filled || path.pieces.front()->stroked) return false;
    return TruncateToInt32(path.red) > 250 && TruncateToInt32(path.green) > 250 &&
           TruncateToInt32(path.blue) > 250;
}

// Whether `box` lies on `under`: nearly all of it within.
bool LiesOn(const nsPDFData::RectF& box, const nsPDFData::RectF& under) {
    const nsPDFData::RectF both = nsPDFData::RectIntersection(box, under);
    if (both.w <= 0 || both.h <= 0) return false;
    return static_cast<double>(both.w) * both.h >= 0.9 * static_cast<double>(box.w) * box.h;
}

// The boxes of what keeps its paint order, as far as a fill painted later may lie on them: the
// latest ones (a shape's own background comes just before it) and the largest (a slide's
// background), so that a page of many thousand drawings costs a bounded look per fill.
class PaintedBoxes {
public:
    void Add(const nsPDFData::RectF& box) {
        recent_[count_++ % recent_.size()] = box;
        const auto area = [](const nsPDFData::RectF& r) { return static_cast<double>(r.w) * r.h; };
        if (largest_.size() < kLargest) {
            largest_.push_back(box);
            return;
        }
        auto smallest = std::min_element(largest_.begin(), largest_.end(),
                                         [&](const nsPDFData::RectF& a, const nsPDFData::RectF& b) {
                                             return area(a) < area(b);
                                         });
        if (area(box) > area(*smallest)) *smallest = box;
    }

    // Whether `box` lies on one of them.
    bool Under(const nsPDFData::RectF& box) const {
        const size_t kept = std::min(count_, recent_.size());
        const auto on = [&](const nsPDFData::RectF& under) { return LiesOn(box, under); };
        return std::any_of(recent_.begin(), recent_.begin() + static_cast<ptrdiff_t>(kept), on) ||
               std::any_of(largest_.begin(), largest_.end(), on);
    }

private:
    static constexpr size_t kLargest = 16;
    std::array<nsPDFData::RectF, 256> recent_{};
    size_t count_ = 0;
    std::vector<nsPDFData::RectF> largest_;
};

// Near-white filled backdrops go to the back of the slide, behind what the page painted before
// them too. A near-white fill that lies on an earlier drawing or picture (white icons on a
// slide's coloured background, a white crescent in a circle) is no backdrop: it keeps its place,
// or what it lies on would cover it.
std::vector<DrawOrderEntry> DrawOrder(const nsPDFData::CTextPage& page) {
    std::vector<DrawOrderEntry> entries;
    for (const PageGraphicGroup* path : page.graphics) {
        if (path) entries.push_back({path->stamp, nullptr, path});
    }
    for (const PageImage* picture : page.images) {
        if (picture) entries.push_back({picture->stamp, picture, nullptr});
    }
    // In paint order first, so that what lies under a fill is what came before it.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const DrawOrderEntry& a, const DrawOrderEntry& b) { return a.key < b.key; });
    PaintedBoxes painted;
    for (DrawOrderEntry& entry : entries) {
        const nsPDFData::RectF box =
            entry.path ? nsPDFData::RectOf(*entry.path) : nsPDFData::RectOf(*entry.picture);
        if (entry.path && IsNearWhiteFill(*entry.path) && !painted.Under(box)) {
            entry.key = 1;
            continue;
        }
        painted.Add(box);
    }
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const DrawOrderEntry& a, const DrawOrderEntry& b) { return a.key < b.key; });
    return entries;
}

std::wstring WriteDrawing(SlideContext& slide, const DrawOrderEntry& entry, int32_t& pictureCounter,
                          const std::string& mediaFolder, bool& written) {
    if (entry.path) {
        if (entry.path->pieces.empty()) return {};
        return WriteFreeformShape(slide, *entry.path, slide.TakeShapeId());
    }
    // Only JPEG files make media parts; anything else would be a broken picture.
    if (!IsJpegData(*entry.picture)) return {};
    const int32_t number = ++pictureCounter;
    const std::string media = JoinPath(mediaFolder, "image" + std::to_string(number) + ".jpeg");
    return WritePicture(slide, *entry.picture, slide.TakeShapeId(), number, media, written);
}

}  // namespace

bool IsJpegData(const PageImage& picture) {
    return picture.pixels && picture.byteCount >= 3 && picture.pixels[0] == 0xFF &&
           picture.pixels[1] == 0xD8 && picture.pixels[2] == 0xFF;
}

CTextPieces SlideShapePieces(SlideContext& slide, const nsPDFData::CTextPage& page,
                             int32_t& pictureCounter, const std::string& mediaFolder,
                             bool& written) {
    const std::vector<DrawOrderEntry> order = DrawOrder(page);
    // Drawings stand behind the text but where the page puts them in front of it (on a filled
    // table cell, whose fill the table frame paints over them).
    std::vector<LayeredDrawing> layers;
    for (const DrawOrderEntry& entry : order) {
        const nsPDFData::RectF box =
            entry.path ? nsPDFData::RectOf(*entry.path) : nsPDFData::RectOf(*entry.picture);
        layers.push_back({box, entry.path ? entry.path->stamp : entry.picture->stamp, false});
    }
    PlaceDrawings(page, layers);
    CTextPieces shapes;
    const auto drawings = [&](bool front) {
        for (size_t i = 0; i < order.size(); ++i)
            if (layers[i].front == front)
                shapes.Add(WriteDrawing(slide, order[i], pictureCounter, mediaFolder, written));
    };
    drawings(false);
    for (const nsPDFData::PageTextBox* holder : page.textBoxes) {
        if (holder) shapes.Add(WriteRotatedTextBox(slide, *holder));
    }
    for (const nsPDFData::CTextBase* item : page.items) {
        const auto* top = AsLine(item);
        if (!top) continue;
        // A table or a line of words standing alone is a text item of its own.
        if (AsTable(top) || (top->members.empty() && !top->children.empty())) {
            shapes.Add(WriteTextItem(slide, *top));
            continue;
        }
        for (const nsPDFData::CTextBase* member : top->members) {
            if (member) shapes.Add(WriteTextItem(slide, *member));
        }
    }
    drawings(true);
    return shapes;
}

std::wstring WriteSlideShapes(SlideContext& slide, const nsPDFData::CTextPage& page,
                              int32_t& pictureCounter, const std::string& mediaFolder,
                              bool& written) {
    return SlideShapePieces(slide, page, pictureCounter, mediaFolder, written).Join();
}

namespace {

std::wstring SlideHead() {
    return L"<p:sld xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
           L"xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
           L"xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\">" +
           Indent(1) + L"<p:cSld>" + Indent(2) + L"<p:spTree>" + Indent(3) + L"<p:nvGrpSpPr>" +
           Indent(4) + L"<p:cNvPr id=\"1\" name=\"\"/>" + Indent(4) + L"<p:cNvGrpSpPr/>" +
           Indent(4) + L"<p:nvPr/>" + Indent(3) + L"</p:nvGrpSpPr>" + Indent(3) + L"<p:grpSpPr>" +
           Indent(4) + L"<a:xfrm>" + Indent(5) + L"<a:off x=\"0\" y=\"0\"/>" + Indent(5) +
           L"<a:ext cx=\"0\" cy=\"0\"/>" + Indent(5) + L"<a:chOff x=\"0\" y=\"0\"/>" + Indent(5) +
           L"<a:chExt cx=\"0\" cy=\"0\"/>" + Indent(4) + L"</a:xfrm>" + Indent(3) + L"</p:grpSpPr>";
}

std::wstring SlideTail() {
    return Indent(2) + L"</p:spTree>" + Indent(1) + L"</p:cSld>" + Indent(1) + L"<p:clrMapOvr>" +
           Indent(2) + L"<a:masterClrMapping/>" + Indent(1) + L"</p:clrMapOvr>" + Indent(0) +
           L"</p:sld>";
}

}  // namespace

std::wstring SlideXml(const std::wstring& shapes) {
    return Enclosed(SlideHead(), shapes, SlideTail());
}

void WriteSlideXml(CPartOutput& out, const CTextPieces& shapes) {
    out << SlideHead();
    for (const std::wstring& piece : shapes.Pieces()) out << piece;
    out << SlideTail();
}
