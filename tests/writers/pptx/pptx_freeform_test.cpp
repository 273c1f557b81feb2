// Freeform shapes: geometry, closing, fill, stroke, links and the guards on their numbers.

#include <gtest/gtest.h>

#include <memory>

#include "support/page_builder.h"
#include "writers/pptx/freeform_shape.h"
#include "writers/pptx/pptx_test_util.h"

using namespace testkit;
using namespace pptxtest;

namespace {

// A piece's points run start, end, first control, second control, so the controls go into slots 2
// and 3. The writer emits them in another order, both controls before the end point.
PageGraphic* CurvePiece(float x1, float y1, float x2, float y2, PointF c1, PointF c2) {
    PageGraphic* piece = MakeLinePiece(x1, y1, x2, y2);
    piece->points[2] = c1;
    piece->points[3] = c2;
    return piece;
}

// Straight pieces as the capture records them: both control points on the start point.
template <typename Path>
Path Straight(Path path) {
    // With both controls on the start the writer emits lnTo; a single control elsewhere is enough
    // to turn the piece into a cubicBezTo, as CurveIsOpenCubic shows. The same path is handed
    // back, so the call can wrap a maker inside an owner's constructor.
    for (PageGraphic* piece : path->pieces) piece->points[2] = piece->points[3] = piece->points[0];
    return path;
}

// The box is taken as given and is not worked out from the pieces, so the caller must pass one
// that fits them: the expected coordinates depend on it.
std::unique_ptr<PageGraphicGroup> OpenPath(std::initializer_list<PageGraphic*> pieces, float x,
                                           float y, float w, float h) {
    auto path = std::make_unique<PageGraphicGroup>();
    path->pieces = pieces;
    path->x = x;
    path->y = y;
    path->w = w;
    path->h = h;
    path->filled = false;
    path->lineValue = 0;
    return path;
}

TEST(PptxFreeform, RectangleIsClosedAndFilled) {
    SlideFixture f;
    std::unique_ptr<PageGraphicGroup> rect(Straight(MakeFilledRect(10, 20, 100, 50, {255, 0, 0})));
    const std::wstring xml = WriteFreeformShape(f.slide, *rect, 7);
    EXPECT_TRUE(Has(xml, L"<p:cNvPr id=\"7\" name=\"Freeform 7\"> "));
    EXPECT_TRUE(Has(xml, L"<a:off x=\"127000\" y=\"254000\" />"));
    EXPECT_TRUE(Has(xml, L"<a:ext cx=\"1270000\" cy=\"635000\" />"));
    // Ten guides are an X and a Y for each of five points: the start and the ends of the four
    // sides.
    EXPECT_EQ(Count(xml, L"<a:gd name="), 10u);
    // Guides are relative to the box: the right edge at 110 pt less the box's left at 10 pt is 100
    // pt, or 1270000 EMU, over a width of the same size.
    EXPECT_TRUE(Has(xml, L"<a:gd name=\"connsiteX1\" fmla=\"*/ 1270000 w 1270000\"/>"));
    EXPECT_EQ(Count(xml, L"<a:lnTo>"), 4u);
    EXPECT_TRUE(Has(xml, L"\n\t\t\t\t\t\t\t\t<a:close />"));
    EXPECT_TRUE(Has(xml,
                    L"\n\t\t\t\t\t\t <a:srgbClr val=\"ff0000\">\n\t\t\t\t\t\t\t<a:alpha "
                    L"val=\"100000\" />"));
    EXPECT_TRUE(Has(xml, L"</a:ln><a:effectLst/>"));
    // A reverse search from position 0 can match at the very start or not at all, so this checks
    // that the text begins with the shape element.
    EXPECT_EQ(xml.rfind(L"\n\t\t\t<p:sp>\n", 0), 0u);
}

TEST(PptxFreeform, CurveIsOpenCubic) {
    SlideFixture f;
    // Each piece has one control on its own start, the first control in the first piece and the
    // second in the other, so a test of just one of the two slots would take a piece for a
    // straight line.
    auto path = OpenPath(
        {CurvePiece(0, 0, 10, 0, {0, 0}, {5, 5}), CurvePiece(10, 0, 0, 0, {5, 5}, {10, 0})}, 0, 0,
        10, 5);
    const std::wstring xml = WriteFreeformShape(f.slide, *path, 3);
    // One control point at the start still makes a curve; the ends meet but two pieces stay open.
    EXPECT_EQ(Count(xml, L"<a:cubicBezTo>"), 2u);
    EXPECT_FALSE(Has(xml, L"<a:close />"));
    EXPECT_FALSE(Has(xml, L"<a:solidFill>\n\t\t\t\t\t\t <a:srgbClr"));
    const std::wstring curve = Between(xml, L"<a:cubicBezTo>", L"</a:cubicBezTo>");
    // Between yields the first curve: its controls (0,0) and (5,5), then its end (10,0), at 12700
    // EMU to the point.
    EXPECT_EQ(curve,
              L"\n\t\t\t\t\t\t\t\t\t<a:pt x=\"0\" y=\"0\" />\n\t\t\t\t\t\t\t\t\t<a:pt x=\"63500\" "
              L"y=\"63500\" />\n\t\t\t\t\t\t\t\t\t<a:pt x=\"127000\" y=\"0\" />\n\t\t\t\t\t\t\t\t");
}

TEST(PptxFreeform, StrokeWidths) {
    struct Case {
        float width;
        const wchar_t* expected;
    };
    // 1584 pt is the widest stroke kept, 1584 * 12700 = 20116800. Anything wider falls back to
    // 9525, which is 0.75 pt, and is not capped at the limit. 0.00007 pt is 0.889 EMU and is cut
    // to 0, not rounded to 1; a negative width also becomes 0.
    const Case cases[] = {{1584.0f, L"<a:ln w=\"20116800\">"},
                          {1584.5f, L"<a:ln w=\"9525\">"},
                          {0.5f, L"<a:ln w=\"6350\">"},
                          {0.00007f, L"<a:ln w=\"0\">"},
                          {-2.0f, L"<a:ln w=\"0\">"}};
    for (const Case& c : cases) {
        SlideFixture f;
        std::unique_ptr<PageGraphicGroup> line(MakeLinePath(0, 0, 10, 0, c.width));
        EXPECT_TRUE(Has(WriteFreeformShape(f.slide, *line, 2), c.expected)) << c.width;
    }
}

TEST(PptxFreeform, NegativeOffsetsAreTruncatedTowardZero) {
    SlideFixture f;
    std::unique_ptr<PageGraphicGroup> line(MakeLinePath(-0.5f, 0, 10, 0));
    line->x = -0.5f;
    // -0.5 * 12700 is exactly -6350: an offset left of the page keeps its sign, unlike a negative
    // stroke width, which becomes 0.
    EXPECT_TRUE(Has(WriteFreeformShape(f.slide, *line, 2), L"<a:off x=\"-6350\""));
}

TEST(PptxFreeform, DashStyles) {
    // The index is the dash style. Styles 1 to 4 have a preset name; 0 and the out-of-range 5 must
    // leave the prstDash element out altogether, with no empty or made-up value.
    const wchar_t* names[] = {nullptr, L"lgDash", L"dot", L"lgDashDot", L"lgDashDotDot", nullptr};
    for (int style = 0; style <= 5; ++style) {
        SlideFixture f;
        std::unique_ptr<PageGraphicGroup> line(MakeLinePath(0, 0, 10, 0));
        line->pieces[0]->dashStyle = style;
        const std::wstring xml = WriteFreeformShape(f.slide, *line, 2);
        if (names[style]) {
            EXPECT_TRUE(Has(xml, std::wstring(L"<a:prstDash val=\"") + names[style] + L"\" />"));
        } else {
            EXPECT_FALSE(Has(xml, L"prstDash")) << style;
        }
    }
}

TEST(PptxFreeform, LinksTakeTheNextRelationships) {
    SlideFixture f;
    std::unique_ptr<PageGraphicGroup> a(MakeLinePath(0, 0, 10, 0));
    a->linkKind = kLinkPage;
    a->linkTarget = L"4";
    std::unique_ptr<PageGraphicGroup> b(MakeLinePath(0, 0, 10, 0));
    b->linkKind = kLinkWeb;
    b->linkTarget = L"http://example.org";
    // The first link on a slide gets rId2, so an id is the link's index in relationships plus 2. A
    // page link also carries the slide jump action, which a web link lacks.
    EXPECT_TRUE(Has(WriteFreeformShape(f.slide, *a, 2),
                    L"<a:hlinkClick r:id=\"rId2\" action=\"ppaction://hlinksldjump\"/>"));
    EXPECT_TRUE(Has(WriteFreeformShape(f.slide, *b, 3), L"<a:hlinkClick r:id=\"rId3\"/>"));
    ASSERT_EQ(f.slide.relationships.size(), 2u);
    // The target is kept as the page number's text, just as the path held it; it is not yet the
    // name of a slide part.
    EXPECT_EQ(f.slide.relationships[0].target, L"4");
}

TEST(PptxFreeform, EmptyPathWritesNothing) {
    SlideFixture f;
    PageGraphicGroup path;
    path.linkKind = kLinkWeb;
    path.linkTarget = L"x";
    // A path without pieces must return before its link is registered, or the slide would keep a
    // relationship that no shape refers to.
    EXPECT_EQ(WriteFreeformShape(f.slide, path, 2), L"");
    EXPECT_TRUE(f.slide.relationships.empty());
}

// A horizontal line has no height: its guides divide by 1, never by 0.
TEST(PptxFreeform, FlatPathGuidesDivideByOne) {
    SlideFixture f;
    std::unique_ptr<PageGraphicGroup> line(Straight(MakeLinePath(0, 5, 10, 5)));
    line->x = 0;
    line->y = 5;
    line->w = 10;
    line->h = 0;
    const std::wstring xml = WriteFreeformShape(f.slide, *line, 2);
    // The line's y of 5 less the box's y of 5 gives 0, and the zero height is replaced by 1 as the
    // divisor. The replacement is confined to the guides: the path element below still states its
    // true height of 0.
    EXPECT_TRUE(Has(xml, L"fmla=\"*/ 0 h 1\"/>"));
    EXPECT_FALSE(Has(xml, L" h 0\""));
    EXPECT_TRUE(Has(xml, L"<a:path w=\"127000\" h=\"0\">"));
}

TEST(PptxFreeform, OpacityAndColourStayInRange) {
    SlideFixture f;
    std::unique_ptr<PageGraphicGroup> rect(MakeFilledRect(0, 0, 10, 10, {300, -5, 16}));
    // Opacity counts up to 255: 1 / 255 of 100000 is 392.2, cut to 392, while 999 is held at 255
    // and gives 100000. Colour channels are held to 0..255 too, so 300, -5 and 16 become ff, 00
    // and 10.
    rect->lineValue = 1.0;
    rect->pieces[0]->lineValue = 999;
    const std::wstring xml = WriteFreeformShape(f.slide, *rect, 2);
    EXPECT_TRUE(Has(xml, L"<a:srgbClr val=\"ff0010\">"));
    EXPECT_TRUE(Has(xml, L"<a:alpha val=\"392\" />"));
    EXPECT_TRUE(Has(xml, L"<a:alpha val=\"100000\" />"));
}

}  // namespace
