#include "writers/docx/vml_shapes.h"

#include <cmath>
#include <optional>

#include "util/number_format.h"
#include "util/saturating_cast.h"
#include "writers/common/path_flattening.h"

using nsPDFData::PageGraphic;
using nsPDFData::PageGraphicGroup;

namespace {

std::wstring T(float points) {
    return FormatInt(PointsToTwips(points), 10);
}

std::wstring F(float points) {
    return FloatToText(points);
}

std::wstring Hex(double red, double green, double blue) {
    return RgbToHex(TruncateToInt32(red), TruncateToInt32(green), TruncateToInt32(blue));
}

bool IsClosed(const PageGraphicGroup& group) {
    if (group.pieces.size() < 3) return false;
    const nsPDFData::PointF start = group.pieces.front()->points[0];
    const nsPDFData::PointF end = group.pieces.back()->points[1];
    return std::fabs(start.x - end.x) < 1e-13f && std::fabs(start.y - end.y) < 1e-13f;
}

const wchar_t* DashName(int32_t code) {
    switch (code) {
        case nsPDFData::kDashDashed:
            return L"longDash";
        case nsPDFData::kDashDotted:
            return L"dash";
        case nsPDFData::kDashDot:
            return L"longDashDot";
        case nsPDFData::kDashDotDot:
            return L"longDashDotDot";
        default:
            return nullptr;
    }
}

// `paragraphTop`: placed down from the top of the paragraph holding it, else on the page.
std::wstring ShapeText(const PageGraphicGroup& group, const wchar_t* zIndex,
                       std::optional<float> paragraphTop = std::nullopt) {
    if (group.pieces.empty()) return {};
    const bool closed = IsClosed(group);
    std::wstring path;
    bool first = true;
    for (const PageGraphic* piece : group.pieces) {
        path += WriteVmlPathSegment(*piece, first);
        first = false;
    }
    path += closed ? L"e x\"" : L"e\"";
    const std::wstring fill =
        closed && group.filled ? L" fillcolor=\"#" + Hex(group.red, group.green, group.blue) + L"\""
                               : std::wstring(L" filled=\"f\"");
    const PageGraphic& lead = *group.pieces.front();
    const std::wstring stroke = lead.stroked ? L" stroked=\"t\" strokeweight=\"" + F(lead.width) +
                                                   L"pt\" strokecolor=\"#" +
                                                   Hex(lead.red, lead.green, lead.blue) + L"\""
                                             : std::wstring(L" stroked=\"f\"");
    const std::wstring x = T(group.x), y = T(group.y), w = T(group.w), h = T(group.h);
    const std::wstring coords =
        L"\" coordorigin=\"" + x + L"," + y + L"\" coordsize=\"" + w + L"," + h + L"\"";
    const float top = paragraphTop ? group.y - *paragraphTop : group.y;
    std::wstring out = L"\n\t<w:pict>\n\t\t<v:group style=\"position:absolute;margin-left:" +
                       F(group.x) + L"pt;margin-top:" + F(top) + L"pt;width:" + F(group.w) +
                       L"pt;height:" + F(group.h) +
                       L"pt;mso-position-horizontal-relative:page;mso-position-vertical-relative:" +
                       (paragraphTop ? L"text" : L"page") + L";z-index:" + zIndex + coords + L">";
    out += L"\n\t\t\t<v:shape style=\"position:absolute;left:" + x + L";top:" + y + L";width:" + w +
           L";height:" + h + coords + path + fill + stroke + L">";
    out += L"\n\t\t\t\t<v:path arrowok=\"t\" />";
    if (const wchar_t* dash = DashName(lead.dashStyle))
        out += L"\n\t\t\t\t<v:stroke dashstyle=\"" + std::wstring(dash) + L"\" />";
    return out + L"\n\t\t\t</v:shape>\n\t\t</v:group>\n\t</w:pict>";
}

}  // namespace

std::wstring WriteVmlShape(const PageGraphicGroup& group) {
    return ShapeText(group, L"-10");
}

std::wstring WriteVmlShapeInParagraph(const PageGraphicGroup& group, float paragraphTop) {
    return ShapeText(group, L"-10", paragraphTop);
}

std::wstring WriteOcrVmlShape(const PageGraphicGroup& group, bool behindText) {
    return ShapeText(group, behindText ? L"-10" : L"0");
}

std::wstring WriteVmlPathSegment(const PageGraphic& piece, bool first) {
    std::wstring out;
    if (first) out += L" path=\"m" + T(piece.points[0].x) + L"," + T(piece.points[0].y) + L"l";
    bool lead = first;
    for (const nsPDFData::PointF& point : FlattenPiece(piece)) {
        if (!lead) out += L",";
        lead = false;
        out += T(point.x) + L"," + T(point.y);
    }
    return out;
}
