#include "writers/rtf/rtf_shapes.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "model/geometry.h"
#include "util/saturating_cast.h"
#include "writers/common/path_batches.h"
#include "writers/common/path_flattening.h"
#include "writers/rtf/rtf_dashes.h"
#include "writers/rtf/rtf_text.h"

using nsPDFData::PageGraphic;
using nsPDFData::PageGraphicGroup;

namespace {

struct ShapeProps {
    int32_t fill = -1;
    int32_t line = 0;
    float width = 0;
    float height = 0;
    float lineWidth = 0;
    int dash = 0;
    bool stroked = false;
};

// Where a path's shape stands: on the page, or from `paragraphTop` down (top and bottom count
// from the top of the paragraph holding the shape).
struct Anchor {
    RtfShapeAnchor place;
    std::optional<float> paragraphTop;
};

std::string Header(RtfVariant v, float left, float top, float right, float bottom, int id,
                   RtfShapeAnchor place, bool byParagraph) {
    return "\\shpleft" + RtfVariantTwips(v, left) + "\\shptop" + RtfVariantTwips(v, top) +
           "\\shpright" + RtfVariantTwips(v, right) + "\\shpbottom" + RtfVariantTwips(v, bottom) +
           "\n\\shpfhdr" + (place.inFooter ? "1" : "0") + "\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid" +
           RtfNum(id) + "\\shpz" + RtfNum(place.z) + "\n\\shpbxpage" +
           (byParagraph ? "\\shpbypara " : "\\shpbypage ");
}

std::string PathHeader(RtfVariant v, const PageGraphicGroup& path, int id, const Anchor& at) {
    const float top = at.paragraphTop ? path.y - *at.paragraphTop : path.y;
    return Header(v, path.x, top, path.x + path.w, top + path.h, id, at.place,
                  at.paragraphTop.has_value());
}

std::string Properties(RtfVariant v, const ShapeProps& p) {
    std::string out = WriteRtfTextProperty("geoRight", RtfVariantTwips(v, p.width));
    out += WriteRtfTextProperty("geoBottom", RtfVariantTwips(v, p.height));
    out += WriteRtfIntProperty("lineWidth", TruncateToInt32(p.lineWidth * 12700.0));
    out += WriteRtfIntProperty("lineDashing", p.dash);
    // "shapeType", not "shapetype": the lower-case name is ignored by word processors, which
    // then draw the bounding box.
    out += WriteRtfIntProperty("shapeType", 0);
    out += WriteRtfIntProperty("rotation", 0);
    out += WriteRtfIntProperty("shapePath", 4);
    out += WriteRtfIntProperty("fFillOK", 1);
    out += WriteRtfIntProperty("fFilled", p.fill != -1 ? 1 : 0);
    if (p.fill != -1) out += WriteRtfIntProperty("fillColor", p.fill);
    out += WriteRtfIntProperty("fLine", p.stroked ? 1 : 0);
    out += WriteRtfIntProperty("lineType", 0);
    out += WriteRtfIntProperty("lineColor", p.line);
    out += WriteRtfIntProperty("fArrowheadsOK", 1);
    out += WriteRtfIntProperty("fBehindDocument", 1);
    return out;
}

std::string Point(RtfVariant v, float x, float y) {
    return "(" + RtfVariantTwips(v, x) + "," + RtfVariantTwips(v, y) + ");";
}

std::string PolylineVertices(RtfVariant v, const std::vector<RtfPoint>& points) {
    std::string out = "8;" + RtfNum(static_cast<int64_t>(points.size())) + ";";
    for (const RtfPoint& p : points) out += Point(v, p.x, p.y);
    return out;
}

std::string Shape(const std::string& header, const std::string& body) {
    return "\n{\\shp {\\*\\shpinst\n" + header + body + "}}";
}

int32_t PieceColor(const PageGraphic& piece) {
    return piece.stroked ? RtfShapeColor(piece.red, piece.green, piece.blue) : 0;
}

// A path's fill and its last piece's stroke, in a box of `width` by `height`.
ShapeProps PathProps(const PageGraphicGroup& path, float width, float height) {
    const PageGraphic& last = *path.pieces.back();
    ShapeProps p;
    p.fill = path.filled ? RtfShapeColor(path.red, path.green, path.blue) : -1;
    p.line = PieceColor(last);
    p.width = width;
    p.height = height;
    p.lineWidth = last.width;
    p.dash = last.dashStyle;
    p.stroked = last.stroked;
    return p;
}

// A stroke whose dashes are drawn as lines of their own (see rtf_dashes.h).
bool HasDrawnDashes(const PageGraphicGroup& path) {
    if (path.pieces.empty()) return false;
    const PageGraphic& last = *path.pieces.back();
    return last.stroked && IsDrawnDashStyle(last.dashStyle);
}

// `withStroke` false: the fill alone, its dashed stroke being a shape of its own.
std::string ClosedShape(RtfVariant v, RtfShapeIds& ids, const PageGraphicGroup& path, bool closed,
                        const Anchor& at, bool withStroke = true) {
    if (path.pieces.empty()) return "\n{\\shp }";
    // Every outline starts at its first point, a closed one too: a reader that strokes the
    // vertices without the closing segment would lose the side back to the start.
    const nsPDFData::PointF& start = path.pieces.front()->points[0];
    std::vector<RtfPoint> points{{start.x - path.x, start.y - path.y}};
    for (const PageGraphic* piece : path.pieces)
        FlattenBezierSegment(points, path.x, path.y, *piece);
    const int id = ids.Next();
    ShapeProps props = PathProps(path, path.w, path.h);
    if (!withStroke) {
        props.stroked = false;
        props.dash = 0;
    }
    std::string body = Properties(v, props);
    body += WriteRtfSegmentInfo(static_cast<int>(points.size()), closed);
    body += WriteRtfTextProperty("pVerticies", PolylineVertices(v, points));
    return Shape(PathHeader(v, path, id, at), body);
}

// An unfilled path: one line shape per piece (its pieces carry no fill).
std::string OpenShapes(RtfVariant v, RtfShapeIds& ids, const PageGraphicGroup& path,
                       const Anchor& at) {
    std::string out;
    std::vector<RtfPoint> points;
    const size_t n = path.pieces.size();
    for (size_t i = 0; i < n; ++i) {
        const PageGraphic& piece = *path.pieces[i];
        const bool filled = path.filled;
        if (filled) FlattenBezierSegment(points, path.x, path.y, piece);
        const bool nextFilled = i + 1 < n && path.filled;
        if (!(i + 1 == n || !filled || !nextFilled)) continue;
        ShapeProps p;
        p.line = PieceColor(piece);
        p.width = path.w;
        p.height = path.h;
        p.lineWidth = piece.width;
        p.dash = piece.dashStyle;
        p.stroked = piece.stroked;
        const int id = ids.Next();
        std::string body = Properties(v, p);
        if (filled) {
            body += WriteRtfSegmentInfo(static_cast<int>(points.size()), false);
            body += WriteRtfTextProperty("pVerticies", PolylineVertices(v, points));
        } else {
            const auto& s = piece.points[0];
            const auto& e = piece.points[1];
            body +=
                WriteRtfTextProperty("pVerticies", "8;2;" + Point(v, s.x - path.x, s.y - path.y) +
                                                       Point(v, e.x - path.x, e.y - path.y));
            body += WriteRtfSegmentInfo(2, false);
        }
        out += Shape(PathHeader(v, path, id, at), body);
    }
    return out;
}

// One subpath's points and whether it closes.
struct Subpath {
    std::vector<RtfPoint> points;
    bool closed = false;
};

// Each path as a lone shape writes it: a closed one (a fill, a box) one closed subpath, an open
// stroke a line for each of its pieces.
std::vector<Subpath> Subpaths(const std::vector<const PageGraphicGroup*>& paths, float x, float y) {
    std::vector<Subpath> out;
    for (const PageGraphicGroup* path : paths) {
        if (path->filled || IsClosedPath(path->pieces)) {
            const nsPDFData::PointF& start = path->pieces.front()->points[0];
            out.push_back({{{start.x - x, start.y - y}}, true});
            for (const PageGraphic* piece : path->pieces)
                FlattenBezierSegment(out.back().points, x, y, *piece);
            continue;
        }
        for (const PageGraphic* piece : path->pieces) {
            const auto& s = piece->points[0];
            const auto& e = piece->points[1];
            out.push_back({{{s.x - x, s.y - y}, {e.x - x, e.y - y}}, false});
        }
    }
    return out;
}

// Per subpath a moveto and a line to each further point, closed or not, then the end.
std::string SegmentInfo(const std::vector<std::pair<size_t, bool>>& subpaths) {
    int64_t count = 1;
    std::string segments;
    for (const auto& [n, closed] : subpaths) {
        count += 2 * static_cast<int64_t>(n) + (closed ? 1 : 0);
        segments += "16384;";
        for (size_t i = 1; i < n; ++i) segments += "45824;1;";
        segments += closed ? "45824;24577;" : "45824;";
    }
    return "\n{\\sp{\\sn pSegmentInfo}{\\sv 2;" + RtfNum(count) + ";" + segments + "32768}}";
}

// One shape of the subpaths, its pieces' points joined in one vertex list.
std::string SubpathsBody(RtfVariant v, const ShapeProps& props,
                         const std::vector<Subpath>& subpaths) {
    std::vector<RtfPoint> points;
    std::vector<std::pair<size_t, bool>> sizes;
    for (const Subpath& s : subpaths) {
        points.insert(points.end(), s.points.begin(), s.points.end());
        sizes.emplace_back(s.points.size(), s.closed);
    }
    return Properties(v, props) + SegmentInfo(sizes) +
           WriteRtfTextProperty("pVerticies", PolylineVertices(v, points));
}

// The path's stroke as lines relative to (x, y), curves traced: pieces that meet are one line,
// so that a dash pattern runs on across their joins.
std::vector<std::vector<RtfPoint>> StrokeLines(const PageGraphicGroup& path, float x, float y) {
    std::vector<std::vector<RtfPoint>> lines;
    const nsPDFData::PointF* end = nullptr;
    for (const PageGraphic* piece : path.pieces) {
        const nsPDFData::PointF& start = piece->points[0];
        if (!end || start.x != end->x || start.y != end->y)
            lines.push_back({{start.x - x, start.y - y}});
        FlattenBezierSegment(lines.back(), x, y, *piece);
        end = &piece->points[1];
    }
    return lines;
}

// The dashed strokes of paths of one paint as one shape of their dashes, without fill and
// without line dashing of its own; nothing when no dash is left.
std::string DashesShape(RtfVariant v, RtfShapeIds& ids,
                        const std::vector<const PageGraphicGroup*>& paths, const Anchor& at) {
    PageGraphicGroup box;
    SetRect(box, paths.size() == 1 ? nsPDFData::RectOf(*paths.front()) : PathsBox(paths));
    const PageGraphic& stroke = *paths.front()->pieces.back();
    std::vector<Subpath> dashes;
    for (const PageGraphicGroup* path : paths) {
        for (const std::vector<RtfPoint>& line : StrokeLines(*path, box.x, box.y)) {
            for (std::vector<RtfPoint>& dash : DashLine(line, stroke.dashStyle, stroke.width))
                dashes.push_back({std::move(dash), false});
        }
    }
    if (dashes.empty()) return {};
    ShapeProps p;
    p.line = PieceColor(stroke);
    p.width = box.w;
    p.height = box.h;
    p.lineWidth = stroke.width;
    p.stroked = true;
    const int id = ids.Next();
    return Shape(PathHeader(v, box, id, at), SubpathsBody(v, p, dashes));
}

std::string PathShapes(RtfVariant v, RtfShapeIds& ids, const PageGraphicGroup& path,
                       const Anchor& at) {
    const bool closed = IsClosedPath(path.pieces);
    if (HasDrawnDashes(path)) {
        const std::string fill = path.filled ? ClosedShape(v, ids, path, closed, at, false) : "";
        return fill + DashesShape(v, ids, {&path}, at);
    }
    return closed || path.filled ? ClosedShape(v, ids, path, closed, at)
                                 : OpenShapes(v, ids, path, at);
}

// Paths of one paint (see writers/common/path_batches) as one shape of several subpaths.
std::string BatchShape(RtfVariant v, RtfShapeIds& ids,
                       const std::vector<const PageGraphicGroup*>& paths, RtfShapeAnchor place) {
    if (HasDrawnDashes(*paths.front())) return DashesShape(v, ids, paths, {place, std::nullopt});
    PageGraphicGroup box;
    SetRect(box, PathsBox(paths));
    const ShapeProps p = PathProps(*paths.front(), box.w, box.h);
    const int id = ids.Next();
    return Shape(PathHeader(v, box, id, {place, std::nullopt}),
                 SubpathsBody(v, p, Subpaths(paths, box.x, box.y)));
}

}  // namespace

std::string WriteRtfIntProperty(const char* name, int64_t value) {
    return WriteRtfTextProperty(name, RtfNum(value));
}

std::string WriteRtfTextProperty(const char* name, const std::string& value) {
    return std::string("\n{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
}

std::string WriteRtfSegmentInfo(int count, bool closing) {
    return SegmentInfo({{static_cast<size_t>(std::max(count, 0)), closing}});
}

void FlattenBezierSegment(std::vector<RtfPoint>& points, float originX, float originY,
                          const PageGraphic& piece) {
    for (const nsPDFData::PointF& p : FlattenPiece(piece))
        points.push_back({p.x - originX, p.y - originY});
}

bool IsClosedPath(const std::vector<PageGraphic*>& pieces) {
    if (pieces.size() < 3) return false;
    const auto& end = pieces.back()->points[1];
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        const auto& start = pieces[i]->points[0];
        if (start.x == end.x && start.y == end.y) return true;
    }
    return false;
}

int32_t RtfShapeColor(double red, double green, double blue) {
    // Each channel whole and in its byte: a translucent paint blended over white has fractions,
    // which would otherwise carry into the next channel (a light grey turned bright blue).
    const auto channel = [](double v) { return std::clamp(TruncateToInt32(v), 0, 255); };
    return channel(red) + 256 * channel(green) + 65536 * channel(blue);
}

std::string WriteRtfShapes(RtfVariant variant, RtfShapeIds& ids,
                           const std::vector<PageGraphicGroup*>& paths) {
    // Marks beside text are written with their paragraphs.
    std::vector<PathBatchEntry> entries;
    std::vector<int> places;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!paths[i] || paths[i]->besideText) continue;
        entries.push_back({paths[i], nsPDFData::RectOf(*paths[i])});
        places.push_back(static_cast<int>(i));
    }
    std::string out;
    for (const std::vector<size_t>& batch : BatchPaths(entries)) {
        // Every path stacks by its place in the page's list, so a backdrop drawn first stays
        // below what is drawn after it; a batch stands at its first path's place.
        std::vector<const PageGraphicGroup*> members;
        for (size_t i : batch) members.push_back(entries[i].path);
        out += WriteRtfPathBatch(variant, ids, members, {places[batch.front()], false});
    }
    return out;
}

std::string WriteRtfPathBatch(RtfVariant variant, RtfShapeIds& ids,
                              const std::vector<const PageGraphicGroup*>& paths,
                              RtfShapeAnchor place) {
    if (paths.empty()) return {};
    if (paths.size() == 1) return PathShapes(variant, ids, *paths.front(), {place, std::nullopt});
    return BatchShape(variant, ids, paths, place);
}

std::string WriteRtfShapeHeader(RtfVariant variant, float left, float top, float right,
                                float bottom, int id, RtfShapeAnchor place) {
    return Header(variant, left, top, right, bottom, id, place, false);
}

std::string WriteRtfShapesInParagraph(RtfVariant variant, RtfShapeIds& ids,
                                      const std::vector<PageGraphicGroup*>& paths,
                                      float paragraphTop) {
    std::string out;
    // Stacked in paint order: LibreOffice puts a shape of the same place under those before it
    // (a form's flattened check box lost its white inside under its black frame).
    for (const PageGraphicGroup* path : paths)
        if (path) out += PathShapes(variant, ids, *path, {{path->stamp, false}, paragraphTop});
    return out;
}

std::string WriteRtfTextBoxBody(RtfVariant variant, RtfShapeIds& ids, float height,
                                const std::string& inner, bool vertical, int angle) {
    std::string out = WriteRtfIntProperty("shapeType", 1);
    out += WriteRtfIntProperty("lTxid", ids.Next());
    out += WriteRtfIntProperty("fFilled", 0);
    out += WriteRtfIntProperty("fLine", 0);
    out += WriteRtfIntProperty("dxTextLeft", 0);
    out += WriteRtfIntProperty("dyTextTop", 0);
    out += WriteRtfIntProperty("dxTextRight", 0);
    out += WriteRtfIntProperty("dyTextBottom", 0);
    out += WriteRtfIntProperty("fBehindDocument", 1);
    if (vertical && angle >= 1 && angle <= 180) out += WriteRtfIntProperty("txflTextFlow", 2);
    if (vertical && angle >= 181 && angle <= 360) out += WriteRtfIntProperty("txflTextFlow", 3);
    out += "\n{\\shptxt\\pard\\plain\\ql\\li0\\ri0\\widctlpar\\slmult0\\sl" +
           RtfVariantTwips(variant, height) +
           "\\pvpara\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 ";
    return out + inner + "}";
}

std::string WriteRtfTextBoxShape(RtfVariant variant, RtfShapeIds& ids, float left, float top,
                                 float right, float bottom, const std::string& inner, bool vertical,
                                 int angle, int zOrder) {
    const int id = ids.Next();
    // Room for LibreOffice's wider lines past the text's end: below level text, above text
    // read upwards, which LibreOffice sets from the box's foot.
    const bool upwards = vertical && angle >= 1 && angle <= 180;
    const float roomAbove = upwards ? 6 : 0;
    // A level line set in a substitute font runs up to a tenth longer than in the PDF; a box
    // cut to the PDF's width wraps its last words onto the line below (a slide's title struck
    // its subtitle).
    const float roomRight = vertical ? 3 : std::max(3.0f, (right - left) * 0.1f);
    return "\n{\\shp{\\*\\shpinst" +
           Header(variant, left, top - roomAbove, right + roomRight, bottom + 6 - roomAbove, id,
                  {zOrder, false}, false) +
           WriteRtfTextBoxBody(variant, ids, bottom - top, inner, vertical, angle) + "}}\n";
}
