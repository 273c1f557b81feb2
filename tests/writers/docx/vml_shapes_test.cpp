#include <gtest/gtest.h>

#include <memory>

#include "docx_text_checks.h"
#include "support/page_builder.h"
#include "writers/docx/vml_shapes.h"

namespace {

using namespace testkit;

using docxtest::Count;

std::wstring PathOf(const std::wstring& shape) {
    const size_t start = shape.find(L" path=\"");
    return shape.substr(start, shape.find(L'"', start + 7) + 1 - start);
}

TEST(VmlShapes, RectangleIsItsFourCorners) {
    std::unique_ptr<PageGraphicGroup> rect(MakeFilledRect(100.25f, 50, 20, 10, {255, 255, 0}));
    const std::wstring shape = WriteVmlShape(*rect);
    EXPECT_EQ(shape.find(L"\n\t<w:pict>\n\t\t<v:group style=\"position:absolute;"
                         L"margin-left:100.250pt;margin-top:50.000pt;width:20.000pt;"
                         L"height:10.000pt;mso-position-horizontal-relative:page;"
                         L"mso-position-vertical-relative:page;z-index:-10\" "
                         L"coordorigin=\"2005,1000\" coordsize=\"400,200\">"
                         L"\n\t\t\t<v:shape style=\"position:absolute;left:2005;top:1000;"
                         L"width:400;height:200\" coordorigin=\"2005,1000\" "
                         L"coordsize=\"400,200\" path=\"m2005,1000l2405,1000,2405,1200,"
                         L"2005,1200,2005,1000e x\""),
              0u)
        << shape;
    EXPECT_NE(shape.find(L"e x\" fillcolor=\"#ffff00\" stroked=\"f\">"
                         L"\n\t\t\t\t<v:path arrowok=\"t\" />"
                         L"\n\t\t\t</v:shape>\n\t\t</v:group>\n\t</w:pict>"),
              std::wstring::npos);
    rect->filled = false;
    EXPECT_NE(WriteVmlShape(*rect).find(L"e x\" filled=\"f\" stroked=\"f\">"), std::wstring::npos);
}

TEST(VmlShapes, PathsOfFewerThanThreePiecesAreOpenAndUnfilled) {
    std::unique_ptr<PageGraphicGroup> line(MakeLinePath(0, 0, 10, 0, 1.5f));
    line->pieces.push_back(MakeLinePiece(10, 0, 0, 0));
    line->filled = true;
    const std::wstring shape = WriteVmlShape(*line);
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
    } cases[] = {{1, L"longDash"}, {2, L"dash"}, {3, L"longDashDot"}, {4, L"longDashDotDot"}};
    for (const auto& c : cases) {
        std::unique_ptr<PageGraphicGroup> line(MakeLinePath(0, 0, 10, 0));
        line->pieces.front()->dashStyle = c.code;
        EXPECT_NE(WriteVmlShape(*line).find(L"<v:path arrowok=\"t\" />\n\t\t\t\t<v:stroke "
                                            L"dashstyle=\"" +
                                            std::wstring(c.name) + L"\" />\n\t\t\t</v:shape>"),
                  std::wstring::npos)
            << c.code;
    }
    std::unique_ptr<PageGraphicGroup> solid(MakeLinePath(0, 0, 10, 0));
    solid->pieces.push_back(MakeLinePiece(10, 0, 20, 0));
    solid->pieces.back()->dashStyle = kDashDashed;
    EXPECT_EQ(Count(WriteVmlShape(*solid), L"dashstyle"), 0u);
}

TEST(VmlShapes, OcrShapesSitBehindTextOnlyWhenAsked) {
    std::unique_ptr<PageGraphicGroup> rect(MakeFilledRect(0, 0, 10, 10));
    EXPECT_NE(WriteOcrVmlShape(*rect, false).find(L"z-index:0\""), std::wstring::npos);
    EXPECT_NE(WriteOcrVmlShape(*rect, true).find(L"z-index:-10\""), std::wstring::npos);
    PageGraphicGroup empty;
    EXPECT_EQ(WriteVmlShape(empty), L"");
    EXPECT_EQ(WriteOcrVmlShape(empty, true), L"");
}

TEST(VmlShapes, CurvesAreSampledAlongTheirBend) {
    PageGraphic piece;
    piece.points = {PointF{0, 0}, PointF{10, 0}, PointF{0, 10}, PointF{10, 10}};
    const std::wstring path = WriteVmlPathSegment(piece, false);
    // A curve of 10 pt: a handful of points, the end last.
    EXPECT_EQ(path.substr(path.size() - 6), L",200,0");
    EXPECT_GE(Count(path, L","), 2u * 4);
    EXPECT_LE(Count(path, L","), 2u * 20);
    // Opening the path: the start once, then the same points.
    EXPECT_EQ(WriteVmlPathSegment(piece, true), L" path=\"m0,0l" + path.substr(1));
}

}  // namespace
