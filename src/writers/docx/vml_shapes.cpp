/*
 * Turns page drawings into VML text for the Word body. A drawing's pieces are joined into one path
 * string in twips, then wrapped with its box, fill, stroke and dash. One route writes a single
 * group, placed on the page or down from a paragraph; the other merges several paths into one
 * shape. In both, the coordinate space starts at the box's page position and has its size in
 * twips, so path points keep their page coordinates.
 */
#include "writers/docx/vml_shapes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "util/number_format.h"
#include "util/saturating_cast.h"
#include "writers/common/path_batches.h"
#include "writers/common/path_flattening.h"

using nsPDFData::PageGraphic;
using nsPDFData::PageGraphicGroup;

namespace {

// Whole twips, twenty to a point, for the path and the coordinate space: 72 points give 1440.
std::wstring T(float points) {
    return FormatInt(PointsToTwips(points), 10);
}

// Plain points for style lengths and stroke widths; the caller adds the "pt".
std::wstring F(float points) {
    return FloatToText(points);
}

// The components go in unscaled, and fractions are cut off rather than rounded.
std::wstring Hex(double red, double green, double blue) {
    return RgbToHex(TruncateToInt32(red), TruncateToInt32(green), TruncateToInt32(blue));
}

// Two pieces can only go out and back, so a closed outline needs three. The tolerance is far below
// the float step at usual page coordinates: a path starting at x 10 and ending at 10.01 is open.
bool IsClosed(const PageGraphicGroup& group) {
    if (group.pieces.size() < 3) return false;
    const nsPDFData::PointF start = group.pieces.front()->points[0];
    const nsPDFData::PointF end = group.pieces.back()->points[1];
    return std::fabs(start.x - end.x) < 1e-13f && std::fabs(start.y - end.y) < 1e-13f;
}

// VML's own lower-case names: LibreOffice draws "longDash" solid. Dots stay dots.
const wchar_t* DashName(int32_t code) {
    switch (code) {
        case nsPDFData::kDashDashed:
            return L"longdash";
        case nsPDFData::kDashDotted:
            return L"dot";
        case nsPDFData::kDashDot:
            return L"longdashdot";
        case nsPDFData::kDashDotDot:
            return L"longdashdotdot";
        // Null leaves the dash element out, and the line stays solid.
        default:
            return nullptr;
    }
}

// An open path is left unfilled even when the group is marked filled. The "f" must be written out,
// as a VML shape without the attribute is filled.
std::wstring FillAttribute(const PageGraphicGroup& group, bool closed) {
    return closed && group.filled
               ? L" fillcolor=\"#" + Hex(group.red, group.green, group.blue) + L"\""
               : std::wstring(L" filled=\"f\"");
}

// Here too "f" is explicit, because VML strokes a shape by default.
std::wstring StrokeAttributes(const PageGraphic& lead) {
    return lead.stroked ? L" stroked=\"t\" strokeweight=\"" + F(lead.width) +
                              L"pt\" strokecolor=\"#" + Hex(lead.red, lead.green, lead.blue) + L"\""
                        : std::wstring(L" stroked=\"f\"");
}

std::wstring DashElement(const PageGraphic& lead) {
    const wchar_t* dash = DashName(lead.dashStyle);
    return dash ? L"\n\t\t\t\t<v:stroke dashstyle=\"" + std::wstring(dash) + L"\" />"
                : std::wstring();
}

// The moves and lines of one path, from its first piece's start.
std::wstring PathMoves(const PageGraphicGroup& group) {
    std::wstring path;
    bool first = true;
    // Only the first piece writes its start. The later ones add just their further points, so the
    // pieces must join end to end; a gap would be bridged by a line.
    for (const PageGraphic* piece : group.pieces) {
        path += WriteVmlPathSegment(*piece, first);
        first = false;
    }
    return path;
}

// Begins with the quote that closes the caller's open style attribute, so it must directly follow
// the style text.
std::wstring Coords(const std::wstring& x, const std::wstring& y, const std::wstring& w,
                    const std::wstring& h) {
    return L"\" coordorigin=\"" + x + L"," + y + L"\" coordsize=\"" + w + L"," + h + L"\"";
}

// `paragraphTop`: placed down from the top of the paragraph holding it, else on the page.
std::wstring ShapeText(const PageGraphicGroup& group, const wchar_t* zIndex,
                       std::optional<float> paragraphTop = std::nullopt) {
    // The calls to front() below rely on this check.
    if (group.pieces.empty()) return {};
    const bool closed = IsClosed(group);
    const std::wstring path = L" path=\"" + PathMoves(group) + (closed ? L"e x\"" : L"e\"");
    const PageGraphic& lead = *group.pieces.front();
    const std::wstring x = T(group.x), y = T(group.y), w = T(group.w), h = T(group.h);
    const std::wstring coords = Coords(x, y, w, h);
    // Only the placement changes with a paragraph: a group at 110 points in a paragraph whose top
    // is at 100 gets a margin of 10, while its path and coordinate origin still start from 110
    // points, 2200 twips.
    const float top = paragraphTop ? group.y - *paragraphTop : group.y;
    std::wstring out = L"\n\t<w:pict>\n\t\t<v:group style=\"position:absolute;margin-left:" +
                       F(group.x) + L"pt;margin-top:" + F(top) + L"pt;width:" + F(group.w) +
                       L"pt;height:" + F(group.h) +
                       L"pt;mso-position-horizontal-relative:page;mso-position-vertical-relative:" +
                       (paragraphTop ? L"text" : L"page") + L";z-index:" + zIndex + coords + L">";
    // The shape repeats the group's origin and size, so the group's coordinates reach the path
    // unchanged.
    out += L"\n\t\t\t<v:shape style=\"position:absolute;left:" + x + L";top:" + y + L";width:" + w +
           L";height:" + h + coords + path + FillAttribute(group, closed) + StrokeAttributes(lead) +
           L">";
    out += L"\n\t\t\t\t<v:path arrowok=\"t\" />" + DashElement(lead);
    return out + L"\n\t\t\t</v:shape>\n\t\t</v:group>\n\t</w:pict>";
}

}  // namespace

std::wstring WriteVmlPathsShape(const std::vector<const PageGraphicGroup*>& paths, int zIndex) {
    if (paths.empty() || paths.front()->pieces.empty()) return {};
    // The box in whole twips, so that the path's twips map onto the page one to one.
    const nsPDFData::RectF box = PathsBox(paths);
    // The size comes from the converted edges, not from the converted width, so the right and
    // bottom edges land on the same twips as path points lying there. A vertical line has no width
    // and gets 1, which keeps the coordinate size above zero.
    const int32_t left = PointsToTwips(box.x), top = PointsToTwips(box.y);
    const int32_t width = std::max(PointsToTwips(box.x + box.w) - left, 1);
    const int32_t height = std::max(PointsToTwips(box.y + box.h) - top, 1);
    // Back from whole twips to points, so that the placed box equals the coordinate box: 201 twips
    // become 10.05 points.
    const auto pt = [](int32_t twips) { return F(static_cast<float>(twips) / 20.0f) + L"pt"; };
    const std::wstring x = FormatInt(left, 10), y = FormatInt(top, 10);
    const std::wstring w = FormatInt(width, 10), h = FormatInt(height, 10);
    const std::wstring coords = Coords(x, y, w, h);
    const std::wstring place = L"position:absolute;margin-left:" + pt(left) + L";margin-top:" +
                               pt(top) + L";width:" + pt(width) + L";height:" + pt(height) +
                               L";mso-position-horizontal-relative:page;"
                               L"mso-position-vertical-relative:page;z-index:" +
                               FormatInt(zIndex, 10);
    // Each path a subpath of its own: closed ones are fills, open ones strokes of one paint.
    std::wstring path;
    // The single "e" comes after the last path. Two open lines, from (0,0) to (1,0) and from (0,2)
    // to (1,2) in points, give "m0,0l20,0m0,40l20,40e".
    for (const PageGraphicGroup* p : paths) path += PathMoves(*p) + (IsClosed(*p) ? L"x" : L"");
    // Fill, stroke and dash are read from the first path alone, so callers must pass only paths
    // that share its paint and are closed or open alike.
    const PageGraphicGroup& lead = *paths.front();
    const std::wstring attributes = coords + L" path=\"" + path + L"e\"" +
                                    FillAttribute(lead, IsClosed(lead)) +
                                    StrokeAttributes(*lead.pieces.front()) + L">";
    const std::wstring inner =
        L"\n\t\t\t\t<v:path arrowok=\"t\" />" + DashElement(*lead.pieces.front());
    // Zero counts as in front of the text here. The attributes start with a closing quote, so they
    // can end either style string: the lone shape's page placement or the inner shape's place in
    // its group.
    if (zIndex >= 0)
        return L"\n\t<w:pict>\n\t\t<v:shape style=\"" + place + attributes + inner +
               L"\n\t\t</v:shape>\n\t</w:pict>";
    std::wstring out = L"\n\t<w:pict>\n\t\t<v:group style=\"" + place + coords + L">";
    out += L"\n\t\t\t<v:shape style=\"position:absolute;left:" + x + L";top:" + y + L";width:" + w +
           L";height:" + h + attributes + inner;
    return out + L"\n\t\t\t</v:shape>\n\t\t</v:group>\n\t</w:pict>";
}

// The literal is the same depth as kVmlBehindText; the two have to change together.
std::wstring WriteVmlShapeInParagraph(const PageGraphicGroup& group, float paragraphTop) {
    return ShapeText(group, L"-10", paragraphTop);
}

// Placed on the page, and in a group even at z-index 0.
std::wstring WriteOcrVmlShape(const PageGraphicGroup& group, bool behindText) {
    return ShapeText(group, behindText ? L"-10" : L"0");
}

std::wstring WriteVmlPathSegment(const PageGraphic& piece, bool first) {
    std::wstring out;
    if (first) out += L"m" + T(piece.points[0].x) + L"," + T(piece.points[0].y) + L"l";
    // No comma may follow the "l" that opens the lines, but one must part each later point from
    // the one before. A first piece from (10,10) to (20,10) gives "m200,200l400,200", and a next
    // one to (20,20) adds ",400,400".
    bool lead = first;
    for (const nsPDFData::PointF& point : FlattenPiece(piece)) {
        if (!lead) out += L",";
        lead = false;
        out += T(point.x) + L"," + T(point.y);
    }
    return out;
}
