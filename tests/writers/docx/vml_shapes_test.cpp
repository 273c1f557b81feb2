/*
 * Checks how page graphics become VML shapes: coordinates in twips, the choice between open and
 * closed subpaths, paint attributes, dash names, stacking order and curve sampling. The tests
 * build groups of pieces with the page builder, pass them to the writers as plain pointers while
 * keeping ownership, and then look at the returned markup. An empty string is the expected result
 * where there is nothing to draw.
 */
#include <gtest/gtest.h>

#include <memory>

#include "docx_text_checks.h"
#include "support/page_builder.h"
#include "writers/docx/vml_shapes.h"

namespace {

using namespace testkit;

using docxtest::Count;

// Returns the path attribute with its leading space and both quotes. The searched text is 7
// characters long, so start + 7 is the first character of the value and the next quote closes it.
// A shape without the attribute makes substr throw std::out_of_range.
std::wstring PathOf(const std::wstring& shape) {
    const size_t start = shape.find(L" path=\"");
    return shape.substr(start, shape.find(L'"', start + 7) + 1 - start);
}

// A page's drawing is a group placed on the page holding one shape, its box in whole twips so
// that the path's twips land on the page one to one.
TEST(VmlShapes, RectangleIsItsFourCorners) {
    // At 20 twips to the point, 100.25 gives 2005 and 50 gives 1000; the size 20 by 10 gives 400
    // by 200, so the far corner is 2405,1200. The quarter point shows that the twips stay whole
    // for such a position.
    std::unique_ptr<PageGraphicGroup> rect(MakeFilledRect(100.25f, 50, 20, 10, {255, 255, 0}));
    const std::wstring shape = WriteVmlPathsShape({rect.get()});
    EXPECT_EQ(shape,
              L"\n\t<w:pict>\n\t\t<v:group style=\"position:absolute;"
              L"margin-left:100.250pt;margin-top:50.000pt;width:20.000pt;"
              L"height:10.000pt;mso-position-horizontal-relative:page;"
              L"mso-position-vertical-relative:page;z-index:-10\" "
              L"coordorigin=\"2005,1000\" coordsize=\"400,200\">"
              L"\n\t\t\t<v:shape style=\"position:absolute;left:2005;top:1000;"
              L"width:400;height:200\" coordorigin=\"2005,1000\" coordsize=\"400,200\" "
              L"path=\"m2005,1000l2405,1000,2405,1200,2005,1200,2005,1000xe\" "
              L"fillcolor=\"#ffff00\" stroked=\"f\">"
              L"\n\t\t\t\t<v:path arrowok=\"t\" />\n\t\t\t</v:shape>\n\t\t</v:group>"
              L"\n\t</w:pict>");
    // Turning the fill off does not bring in a stroke: both attributes are then written as "f".
    rect->filled = false;
    EXPECT_NE(WriteVmlPathsShape({rect.get()}).find(L"xe\" filled=\"f\" stroked=\"f\">"),
              std::wstring::npos);
}

// Paths of one paint: one shape whose box holds them all, each path a subpath as it would be
// alone (a closed one closed), the paint written once.
TEST(VmlShapes, SeveralPathsAreSubpathsOfOneShape) {
    std::unique_ptr<PageGraphicGroup> top(MakeLinePath(50, 40, 550, 40, 0.5f));
    // Three pieces that return to 60,100 make a closed triangle, which is why its subpath ends in
    // x while the single lines around it do not.
    std::unique_ptr<PageGraphicGroup> box(MakeLinePath(60, 100, 90, 100, 0.5f));
    box->pieces.push_back(MakeLinePiece(90, 100, 90, 120, 0.5f));
    box->pieces.push_back(MakeLinePiece(90, 120, 60, 100, 0.5f));
    std::unique_ptr<PageGraphicGroup> bottom(MakeLinePath(50, 800, 550, 800, 0.5f));
    const std::wstring shape = WriteVmlPathsShape({top.get(), box.get(), bottom.get()});
    EXPECT_EQ(Count(shape, L"<v:shape "), 1u);
    EXPECT_EQ(Count(shape, L"<v:group "), 1u);
    EXPECT_EQ(PathOf(shape),
              L" path=\"m1000,800l11000,800m1200,2000l1800,2000,1800,2400,1200,"
              L"2000xm1000,16000l11000,16000e\"");
    // The box around the paths' boxes (here each from half a width before its start).
    EXPECT_NE(shape.find(L"margin-left:49.750pt;margin-top:39.750pt;width:500.250pt;"
                         L"height:760.250pt;"),
              std::wstring::npos)
        << shape;
    // The origin is the group's corner in twips, 49.75 * 20 = 995 and 39.75 * 20 = 795. The size
    // follows the same way: 500.25 gives 10005 and 760.25 gives 15205.
    EXPECT_NE(shape.find(L"coordorigin=\"995,795\" coordsize=\"10005,15205\""), std::wstring::npos);
    EXPECT_EQ(Count(shape, L"strokeweight=\"0.500pt\""), 1u);
    EXPECT_EQ(WriteVmlPathsShape({}), L"");
}

TEST(VmlShapes, PathsOfFewerThanThreePiecesAreOpenAndUnfilled) {
    std::unique_ptr<PageGraphicGroup> line(MakeLinePath(0, 0, 10, 0, 1.5f));
    // The second piece leads back to the start, yet two pieces enclose no area, so the path gets
    // no x and the fill asked for is written as "f".
    line->pieces.push_back(MakeLinePiece(10, 0, 0, 0));
    line->filled = true;
    const std::wstring shape = WriteVmlPathsShape({line.get()});
    EXPECT_NE(shape.find(L",0e\" filled=\"f\" stroked=\"t\" strokeweight=\"1.500pt\" "
                         L"strokecolor=\"#000000\">"),
              std::wstring::npos)
        << shape;
    EXPECT_EQ(PathOf(shape), L" path=\"m0,0l200,0,0,0e\"");
}

TEST(VmlShapes, DashNamesComeFromTheFirstPiece) {
    const struct {
        int code;
        const wchar_t* name;
    } cases[] = {{1, L"longdash"}, {2, L"dot"}, {3, L"longdashdot"}, {4, L"longdashdotdot"}};
    for (const auto& c : cases) {
        std::unique_ptr<PageGraphicGroup> line(MakeLinePath(0, 0, 10, 0));
        line->pieces.front()->dashStyle = c.code;
        EXPECT_NE(WriteVmlPathsShape({line.get()})
                      .find(L"<v:path arrowok=\"t\" />\n\t\t\t\t<v:stroke "
                            L"dashstyle=\"" +
                            std::wstring(c.name) + L"\" />\n\t\t\t</v:shape>"),
                  std::wstring::npos)
            << c.code;
    }
    // A dash on a later piece has no effect: the first piece is left as the builder made it, and
    // the shape gets no dashstyle at all.
    std::unique_ptr<PageGraphicGroup> solid(MakeLinePath(0, 0, 10, 0));
    solid->pieces.push_back(MakeLinePiece(10, 0, 20, 0));
    solid->pieces.back()->dashStyle = kDashDashed;
    EXPECT_EQ(Count(WriteVmlPathsShape({solid.get()}), L"dashstyle"), 0u);
}

TEST(VmlShapes, OcrShapesSitBehindTextOnlyWhenAsked) {
    std::unique_ptr<PageGraphicGroup> rect(MakeFilledRect(0, 0, 10, 10));
    EXPECT_NE(WriteOcrVmlShape(*rect, false).find(L"z-index:0\""), std::wstring::npos);
    EXPECT_NE(WriteOcrVmlShape(*rect, true).find(L"z-index:-10\""), std::wstring::npos);
    // A group without pieces gives no markup from either writer, not even an empty w:pict.
    PageGraphicGroup empty;
    EXPECT_EQ(WriteVmlPathsShape({&empty}), L"");
    EXPECT_EQ(WriteOcrVmlShape(empty, true), L"");
}

TEST(VmlShapes, CurvesAreSampledAlongTheirBend) {
    PageGraphic piece;
    // The points are stored as start, end and then the two control points: the path below ends at
    // 200,0, which is the second point, 10 pt to the right.
    piece.points = {PointF{0, 0}, PointF{10, 0}, PointF{0, 10}, PointF{10, 10}};
    const std::wstring path = WriteVmlPathSegment(piece, false);
    // A curve of 10 pt: a handful of points, the end last.
    EXPECT_EQ(path.substr(path.size() - 6), L",200,0");
    // Each sampled point adds ",x,y", two commas, so the bounds mean at least 4 and at most 20
    // points.
    EXPECT_GE(Count(path, L","), 2u * 4);
    EXPECT_LE(Count(path, L","), 2u * 20);
    // Opening the path: the start once, then the same points.
    EXPECT_EQ(WriteVmlPathSegment(piece, true), L"m0,0l" + path.substr(1));
}

}  // namespace
