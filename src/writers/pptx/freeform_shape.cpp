/*
 * Writes one vector path as a DrawingML shape whose custom geometry repeats the path's points.
 * WriteFreeformShape turns away an empty path and hands the rest to a FreeformWriter, which builds
 * the XML from top to bottom in a single pass. Whether the path is closed is worked out once and
 * decides both the closing element and the fill. Coordinates are written relative to the path's
 * own corner, while the shape's offset places that corner on the slide. The guides and the
 * connection sites number the same points, so the two must stay in step.
 */
#include "writers/pptx/freeform_shape.h"

#include <algorithm>
#include <cmath>

#include "util/number_format.h"
#include "util/saturating_cast.h"
#include "writers/pptx/pptx_lengths.h"

namespace {

using nsPDFData::PageGraphic;
using nsPDFData::PageGraphicGroup;
using nsPDFData::PointF;

// Neighbouring floats lie closer together than this only below about 1e-6, so for ordinary page
// coordinates the test amounts to exact equality.
constexpr double kSame = 1e-13;
constexpr float kWidestStroke = 1584.0f;
// 1584 pt × 12700 EMU, the same limit as kWidestStroke; change both together.
constexpr int32_t kWidestStrokeEmu = 20116800;

bool Near(float a, float b) {
    return std::fabs(static_cast<double>(a) - static_cast<double>(b)) < kSame;
}

// A piece holds its start in points[0], its end in points[1] and its two control points in
// points[2] and points[3]. It counts as a line when both controls sit on the start; a curve that
// merely happens to be flat is still written as a curve.
bool IsStraight(const PageGraphic& piece) {
    const PointF& start = piece.points[0];
    return Near(piece.points[2].x, start.x) && Near(piece.points[2].y, start.y) &&
           Near(piece.points[3].x, start.x) && Near(piece.points[3].y, start.y);
}

// Compares just the first start with the last end. Fewer than three pieces count as open even when
// they return to their start, so such a path gets neither a closing element nor a fill.
bool IsClosed(const PageGraphicGroup& path) {
    if (path.pieces.size() < 3) return false;
    const PointF& start = path.pieces.front()->points[0];
    const PointF& end = path.pieces.back()->points[1];
    return Near(start.x, end.x) && Near(start.y, end.y);
}

// Appends the indentation of `tabs` and then each piece: a path of many points is written
// straight into the shape, without a string of its own for every element.
template <typename... Pieces>
void PutLine(std::wstring& out, int tabs, const Pieces&... pieces) {
    // The pieces follow one another with nothing between them, so any blank or quote has to be
    // part of a piece.
    AppendIndent(out, tabs);
    (out.append(pieces), ...);
}

// Room for the shape's XML: about what each point's guides, connection and path element take.
constexpr size_t kCharsPerPoint = 320;

// Maps 0..255 to DrawingML's alpha scale, where 100000 is opaque: 128 gives 50196.07, written as
// 50196. Values outside the range end at 0 or 100000.
std::wstring Opacity(double value) {
    return Num(std::clamp(TruncateToInt32(value / 255.0 * 100000.0), 0, 100000));
}

std::wstring Colour(double red, double green, double blue) {
    return RgbToHex(TruncateToInt32(red), TruncateToInt32(green), TruncateToInt32(blue));
}

// Keeps references to the slide and the path, so both must outlive it. Its methods read the first
// and last piece without a check, so the path must have at least one.
class FreeformWriter {
public:
    FreeformWriter(SlideContext& slide, const PageGraphicGroup& path)
        : slide_(slide), path_(path) {}

    std::wstring Write(int32_t shapeId) {
        const bool closed = IsClosed(path_);
        // Fetched once, before the XML is put together, because asking for it registers the link
        // with the slide.
        const std::wstring link = Hyperlink();
        std::wstring xml = Indent(3) + L"<p:sp>" + Indent(4) + L"<p:nvSpPr>" + Indent(5) +
                           L"<p:cNvPr id=\"" + Num(shapeId) + L"\" name=\"Freeform " +
                           Num(shapeId) + L"\"> " + link + Indent(4) + L"</p:cNvPr>" + Indent(5) +
                           L" <p:cNvSpPr />" + Indent(5) + L"<p:nvPr />" + Indent(4) +
                           L"</p:nvSpPr>";
        xml += Indent(4) + L"<p:spPr>" + Indent(5) + L"<a:xfrm>" + Indent(6) + L"<a:off x=\"" +
               slide_.Emu(path_.x) + L"\" y=\"" + slide_.Emu(path_.y) + L"\" />" + Indent(6) +
               L"<a:ext cx=\"" + Width() + L"\" cy=\"" + Height() + L"\" />" + Indent(5) +
               L"</a:xfrm>";
        // One more than the pieces, as a path of n pieces has n + 1 points to list.
        xml.reserve(xml.size() + (path_.pieces.size() + 1) * kCharsPerPoint);
        PutLine(xml, 5, L"<a:custGeom>");
        PutLine(xml, 6, L"<a:avLst />");
        Guides(xml);
        PutLine(xml, 6, L"<a:ahLst/>");
        Connections(xml);
        PutLine(xml, 6, L"<a:rect l=\"l\" t=\"t\" r=\"r\" b=\"b\"/>");
        Paths(xml, closed);
        PutLine(xml, 5, L"</a:custGeom>");
        // The schema fixes the order here: geometry, then fill, then line, then effects. An open
        // path writes no fill, and the style's fillRef with index 0 adds none.
        if (closed) xml += Fill();
        // The empty effect list overrides the effect that effectRef below would otherwise bring in
        // from the theme.
        xml += Stroke() + L"<a:effectLst/>" + Indent(4) + L"</p:spPr>";
        xml += Indent(4) + L"<p:style>" + Reference(L"lnRef idx=\"2\"", L"accent1") +
               Reference(L"fillRef idx=\"0\"", L"accent1") +
               Reference(L"effectRef idx=\"1\"", L"accent1") +
               Reference(L"fontRef idx=\"minor\"", L"tx1") + Indent(4) + L"</p:style>";
        xml += Indent(4) + L"<p:txBody>" + Indent(5) + L"<a:bodyPr rtlCol=\"0\" anchor=\"ctr\"/>" +
               Indent(5) + L"<a:lstStyle/>" + Indent(5) + L"<a:p>" + Indent(6) +
               L"<a:pPr algn=\"ctr\"/>" + Indent(6) + L"<a:endParaRPr lang=\"en-US\"/>" +
               Indent(5) + L"</a:p>" + Indent(4) + L"</p:txBody>" + Indent(3) + L"</p:sp>";
        return xml;
    }

private:
    // Extents are never negative.
    std::wstring Width() const { return slide_.Extent(path_.w); }
    std::wstring Height() const { return slide_.Extent(path_.h); }
    // A guide divides by the path's extent, by 1 where that is 0.
    std::wstring Divisor(float extent) const { return Num(std::max(slide_.EmuValue(extent), 1)); }

    // Subtracts the path's corner before converting, so a point on the left edge gives 0.
    std::wstring RelX(float x) const { return slide_.Emu(x - path_.x); }
    std::wstring RelY(float y) const { return slide_.Emu(y - path_.y); }

    // Site 0 is the start of the first piece and site i the end of piece i - 1, so three pieces
    // give sites 0 to 3. On a closed path the last site falls on the first.
    const PointF& Site(std::size_t i) const {
        return i == 0 ? path_.pieces.front()->points[0] : path_.pieces[i - 1]->points[1];
    }

    // Each guide computes position × current size / original size, so the sites move along when
    // the shape is resized: a point a quarter of the way across stays at w / 4.
    void Guides(std::wstring& xml) const {
        PutLine(xml, 6, L"<a:gdLst>");
        const std::wstring w = Divisor(path_.w);
        const std::wstring h = Divisor(path_.h);
        for (std::size_t i = 0; i <= path_.pieces.size(); ++i) {
            const std::wstring n = Num(static_cast<int32_t>(i));
            PutLine(xml, 7, L"<a:gd name=\"connsiteX", n, L"\" fmla=\"*/ ", RelX(Site(i).x), L" w ",
                    w, L"\"/>");
            PutLine(xml, 7, L"<a:gd name=\"connsiteY", n, L"\" fmla=\"*/ ", RelY(Site(i).y), L" h ",
                    h, L"\"/>");
        }
        PutLine(xml, 6, L"</a:gdLst>");
    }

    void Connections(std::wstring& xml) const {
        PutLine(xml, 6, L"<a:cxnLst>");
        // Same bounds as in Guides, since each position names a guide defined there.
        for (std::size_t i = 0; i <= path_.pieces.size(); ++i) {
            const std::wstring n = Num(static_cast<int32_t>(i));
            PutLine(xml, 7, L"<a:cxn ang=\"0\">");
            PutLine(xml, 8, L"<a:pos x=\"connsiteX", n, L"\" y=\"connsiteY", n, L"\" />");
            PutLine(xml, 7, L"</a:cxn>");
        }
        PutLine(xml, 6, L"</a:cxnLst>");
    }

    void Point(std::wstring& xml, const PointF& p) const {
        PutLine(xml, 9, L"<a:pt x=\"", RelX(p.x), L"\" y=\"", RelY(p.y), L"\" />");
    }

    void Paths(std::wstring& xml, bool closed) const {
        PutLine(xml, 7, L"<a:pathLst>");
        // The path's coordinate space has the size of the shape's extents, so points and extents
        // share one unit.
        PutLine(xml, 7, L"<a:path w=\"", Width(), L"\" h=\"", Height(), L"\">");
        PutLine(xml, 8, L"<a:moveTo>");
        // The single moveTo: a later piece's own start is not written, and it is drawn from where
        // the piece before it ended.
        Point(xml, path_.pieces.front()->points[0]);
        PutLine(xml, 8, L"</a:moveTo>");
        for (const PageGraphic* piece : path_.pieces) {
            if (IsStraight(*piece)) {
                PutLine(xml, 8, L"<a:lnTo>");
                Point(xml, piece->points[1]);
                PutLine(xml, 8, L"</a:lnTo>");
            } else {
                PutLine(xml, 8, L"<a:cubicBezTo>");
                // DrawingML wants both controls first and the end point last, hence the order 2,
                // 3, 1.
                Point(xml, piece->points[2]);
                Point(xml, piece->points[3]);
                Point(xml, piece->points[1]);
                PutLine(xml, 8, L"</a:cubicBezTo>");
            }
        }
        if (closed) PutLine(xml, 8, L"<a:close />");
        PutLine(xml, 7, L"</a:path>");
        PutLine(xml, 6, L"</a:pathLst>");
    }

    // The fill takes its colour from the group, whereas Stroke takes colour, width and dash from
    // the first piece and applies them to the whole outline.
    std::wstring Fill() const {
        return Indent(5) + L"<a:solidFill>" + Indent(6) + L" <a:srgbClr val=\"" +
               Colour(path_.red, path_.green, path_.blue) + L"\">" + Indent(7) +
               L"<a:alpha val=\"" + Opacity(path_.lineValue) + L"\" />" + Indent(6) +
               L"</a:srgbClr>" + Indent(5) + L"</a:solidFill>";
    }

    std::wstring Stroke() const {
        const PageGraphic& first = *path_.pieces.front();
        // Wider than the format allows: a hairline, as the format's widest stroke is 1584 pt.
        const float width = first.width > kWidestStroke ? 0.75f : first.width;
        // A negative width becomes 0, and a width that the conversion takes past the limit is held
        // at it.
        const int32_t emu = std::clamp(slide_.EmuValue(width), 0, kWidestStrokeEmu);
        std::wstring xml = Indent(5) + L"<a:ln w=\"" + Num(emu) + L"\">" + Indent(6) +
                           L"<a:solidFill>" + Indent(7) + L"<a:srgbClr val=\"" +
                           Colour(first.red, first.green, first.blue) + L"\">" + Indent(8) +
                           L"<a:alpha val=\"" + Opacity(first.lineValue) + L"\" />" + Indent(7) +
                           L"</a:srgbClr>" + Indent(6) + L"</a:solidFill>";
        const std::wstring dash = DashName(first.dashStyle);
        // A style outside 1 to 4 has no name, and the dash element is then left out.
        if (!dash.empty()) xml += Indent(6) + L"<a:prstDash val=\"" + dash + L"\" />";
        return xml + Indent(5) + L"</a:ln>";
    }

    // The long forms, as the Word formats draw them; dots stay dots and dash-dot-dot keeps
    // both its dots.
    static std::wstring DashName(int32_t style) {
        switch (style) {
            case 1:
                return L"lgDash";
            case 2:
                return L"dot";
            case 3:
                return L"lgDashDot";
            case 4:
                return L"lgDashDotDot";
            default:
                return {};
        }
    }

    static std::wstring Reference(const std::wstring& startTag, const std::wstring& colour) {
        // The end tag needs the bare element name, so the attributes are cut off at the first
        // blank: `lnRef idx="2"` closes as `lnRef`.
        const std::wstring name = startTag.substr(0, startTag.find(L' '));
        return Indent(5) + L"<a:" + startTag + L">" + Indent(6) + L"<a:schemeClr val=\"" + colour +
               L"\"/>" + Indent(5) + L"</a:" + name + L">";
    }

    std::wstring Hyperlink() {
        if (path_.linkKind == -1) return {};
        const int32_t id = slide_.AddLink(path_.linkKind, path_.linkTarget);
        // An id of 0 means there is no relationship to point to, so the shape is written without a
        // link.
        if (id == 0) return {};
        return Indent(5) + HyperlinkElement(id, path_.linkKind);
    }

    SlideContext& slide_;
    const PageGraphicGroup& path_;
};

}  // namespace

std::wstring WriteFreeformShape(SlideContext& slide, const nsPDFData::PageGraphicGroup& path,
                                int32_t shapeId) {
    // Everything in FreeformWriter relies on a first piece being there.
    if (path.pieces.empty()) return {};
    return FreeformWriter(slide, path).Write(shapeId);
}
