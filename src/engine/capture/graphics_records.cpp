/*
 * Builds a page's graphic groups and image entries from the records of the capture pass. Each
 * captured shape goes through MakeGroup, which has MakePiece turn its segments into pieces, and
 * the group joins the page only if ClampGroupToPage accepts it. Image regions take a shorter path,
 * from box to entry, unless a user area claims them. The device forms fetch the records from the
 * capture device and hand them to the record forms, which empty the lists they read, so a second
 * call on the same records adds nothing.
 */
#include "engine/capture/graphics_records.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/capture/capture_geometry.h"
#include "engine/capture/draw_capture.h"
#include "model/geometry.h"

using nsPDFData::CMarkedArea;
using nsPDFData::CTextPage;
using nsPDFData::PageGraphic;
using nsPDFData::PageGraphicGroup;
using nsPDFData::PageImage;
using nsPDFData::RectF;

namespace {

// A NaN comes out as 0, because std::max keeps its first argument when the comparison fails; 300
// gives 255 and -5 gives 0.
double Clamp255(float v) {
    return std::min(255.0, std::max(0.0, static_cast<double>(v)));
}

// The integer box as (x, y, w, h); the width and height are taken without overflow.
RectF BoxRect(const CapturedRect& b) {
    return RectF{static_cast<float>(b.x0), static_cast<float>(b.y0),
                 static_cast<float>(b.x1 - static_cast<int64_t>(b.x0)),
                 static_cast<float>(b.y1 - static_cast<int64_t>(b.y0))};
}

bool InImageArea(const CTextPage& page, const RectF& box) {
    // Null entries in the list are passed over, and a page without image areas drops nothing here.
    return std::any_of(page.imageAreas.begin(), page.imageAreas.end(), [&](const CMarkedArea* a) {
        return a && nsPDFData::IsNearlyInside(box, nsPDFData::RectOf(*a));
    });
}

// The piece of one segment, or null when it is dropped.
std::unique_ptr<PageGraphic> MakePiece(const PathSegment& seg, const CTextPage& page) {
    auto piece = std::make_unique<PageGraphic>();
    piece->points = {seg.p0, seg.p1, seg.p2, seg.p3};
    piece->curve = seg.curve;
    piece->stroked = seg.stroked;
    piece->red = Clamp255(seg.red);
    piece->green = Clamp255(seg.green);
    piece->blue = Clamp255(seg.blue);
    piece->lineValue = seg.stroked ? 255 : 0;
    piece->dashStyle = seg.dashStyle;
    piece->width = seg.width;
    piece->x = seg.bounds.x0;
    piece->y = seg.bounds.y0;
    piece->w = seg.bounds.x1 - seg.bounds.x0;
    piece->h = seg.bounds.y1 - seg.bounds.y0;
    // Only a piece with no extent in both directions goes: a level line with w 40 and h 0 stays.
    // Written as negated tests, so that NaN sizes count as no extent too.
    if (!(piece->w > 0) && !(piece->h > 0)) return nullptr;
    if (InImageArea(page, nsPDFData::RectOf(*piece))) return nullptr;
    return piece;
}

// The group of one shape, or null when nothing of it is kept.
// Segments between looks at a stop request: a shape of millions of them takes seconds.
constexpr size_t kSegmentsBetweenStopChecks = 4096;

// Null for a shape of no kept piece, and once the page was asked to stop.
std::unique_ptr<PageGraphicGroup> MakeGroup(CapturedShape& shape, const CTextPage& page,
                                            const CaptureState* stopState) {
    if (shape.segments.empty()) return nullptr;
    auto group = std::make_unique<PageGraphicGroup>();
    group->clipped = shape.clipped;
    if (shape.clipped) {
        const RectF clip = BoxRect(shape.paintedBox);
        group->clipX = clip.x;
        group->clipY = clip.y;
        group->clipW = clip.w;
        group->clipH = clip.h;
    }
    float widest = 0;
    size_t made = 0;
    for (const PathSegment& seg : shape.segments) {
        // The count advances only when there is a state to ask, and the state is looked at on
        // segments 4096, 8192 and so on, so smaller shapes never ask here.
        if (stopState && ++made % kSegmentsBetweenStopChecks == 0 && PageStopRequested(*stopState))
            return nullptr;
        // Taken before the piece is made, so a segment that is then dropped still counts towards
        // the widest line.
        widest = std::max(widest, seg.width);
        if (auto piece = MakePiece(seg, page)) group->pieces.push_back(piece.release());
    }
    if (group->pieces.empty()) return nullptr;

    // Only a lone straight piece can be a dot or a bar; the count is of kept pieces, so a shape of
    // many segments can come here too.
    if (group->pieces.size() == 1 && !group->pieces.front()->curve) {
        const PageGraphic& only = *group->pieces.front();
        if (std::fabs(only.points[0].x - only.points[1].x) < 0.1f &&
            std::fabs(only.points[0].y - only.points[1].y) < 0.1f)
            return nullptr;  // a dot
        if (only.width > 6) {
            // A thick line is a filled bar: keep it as the outline of its rectangle.
            shape.filled = true;
            // The fill takes the line's colour, already limited to 0 to 255, and the group's own
            // colour is read from the shape further down.
            shape.red = static_cast<float>(only.red);
            shape.green = static_cast<float>(only.green);
            shape.blue = static_cast<float>(only.blue);
            widest = 1;
            OutlineThickLine(group->pieces);
        }
    }

    // Half the widest line, since a stroke reaches that far to either side of its path: width 4
    // gives 2. A thick line turned into a bar has set the width to 1, so it gives 0.5.
    const float m = widest / 2;
    const RectF b = BoxRect(shape.box);
    group->x = b.x - m;
    group->y = b.y - m;
    group->w = b.w + m;
    group->h = b.h + m;
    group->filled = shape.filled;
    group->translucent = shape.filled && shape.translucent;
    group->lineValue = shape.filled ? 255 : 0;
    group->red = Clamp255(shape.red);
    group->green = Clamp255(shape.green);
    group->blue = Clamp255(shape.blue);
    group->stamp = shape.stamp;
    group->nodeCounter = shape.node;
    group->visible = shape.ink;
    return group;
}

}  // namespace

void BuildPageGraphics(CaptureRecords& records, CTextPage& page, const CaptureState* stopState) {
    for (CapturedShape& shape : records.shapes) {
        // Groups added before the stop stay on the page, and the records are still emptied below.
        if (stopState && PageStopRequested(*stopState)) break;
        std::unique_ptr<PageGraphicGroup> group = MakeGroup(shape, page, stopState);
        // The page's list holds plain pointers, so ownership is let go only once the group is
        // accepted; a refused one is freed here.
        if (group && ClampGroupToPage(page, *group)) page.graphics.push_back(group.release());
    }
    records.shapes.clear();
    records.firstShapeOfStamp.clear();
}

void BuildPageGraphics(fz_device* captureDevice, CTextPage& page) {
    // Without records for the device, the page is left as it was.
    if (CaptureRecords* records = CaptureDeviceRecords(captureDevice))
        BuildPageGraphics(*records, page, CaptureDeviceState(captureDevice));
}

void BuildPageImages(const std::vector<CMarkedArea*>& userImageAreas, CaptureRecords& records,
                     CTextPage& page) {
    for (const ImageRegion& region : records.regions) {
        const RectF box = BoxRect(region.box);
        const bool inUserArea =
            std::any_of(userImageAreas.begin(), userImageAreas.end(), [&](const CMarkedArea* a) {
                return a && nsPDFData::RectsOverlapSignificantly(box, nsPDFData::RectOf(*a));
            });
        // One significant overlap with any user area is enough to leave the region out.
        if (inUserArea) continue;
        auto* image = new PageImage;
        nsPDFData::SetRect(*image, box);
        image->pixelWidth = region.pixelWidth;
        image->pixelHeight = region.pixelHeight;
        image->stamp = region.stamp;
        image->nodeCounter = region.node;
        image->inGroup = region.inGroup;
        page.images.push_back(image);
    }
    records.regions.clear();
}

void BuildPageImages(const std::vector<CMarkedArea*>& userImageAreas, fz_device* captureDevice,
                     CTextPage& page) {
    if (CaptureRecords* records = CaptureDeviceRecords(captureDevice))
        BuildPageImages(userImageAreas, *records, page);
}
