#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "rtf_check.h"
#include "support/page_builder.h"
#include "writers/rtf/rtf_pictures.h"
#include "writers/rtf/rtf_shapes.h"

namespace {

using namespace testkit;

// A straight piece as the engine records one: both control points at the start.
PageGraphic* Straight(float x1, float y1, float x2, float y2, bool stroked) {
    auto* piece = new PageGraphic;
    piece->points = {PointF{x1, y1}, PointF{x2, y2}, PointF{x1, y1}, PointF{x1, y1}};
    piece->stroked = stroked;
    piece->width = 1;
    return piece;
}

PageGraphicGroup* Rectangle(float x, float y, float w, float h) {
    auto* path = new PageGraphicGroup;
    const float r = x + w, b = y + h;
    path->pieces = {Straight(x, y, r, y, false), Straight(r, y, r, b, false),
                    Straight(r, b, x, b, false), Straight(x, b, x, y, false)};
    path->red = 255;
    path->filled = true;
    path->x = x;
    path->y = y;
    path->w = w;
    path->h = h;
    return path;
}

PageGraphicGroup* OpenPath() {
    auto* path = new PageGraphicGroup;
    path->pieces = {Straight(0, 0, 10, 0, true), Straight(10, 0, 0, 0, true)};
    path->pieces[0]->blue = 255;
    path->filled = false;
    path->w = 10;
    return path;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct Paths {
    std::vector<PageGraphicGroup*> list;
    ~Paths() {
        for (PageGraphicGroup* p : list) delete p;
    }
};

TEST(RtfShapes, FilledRectangleIsOneShapeOfItsFourCorners) {
    RtfShapeIds ids;
    Paths paths;
    paths.list.push_back(Rectangle(10, 20, 30, 40));
    const std::string got = WriteRtfShapes(RtfVariant::kText, ids, paths.list);
    EXPECT_RTF_OK(got);
    EXPECT_EQ(Count(got, "{\\shp "), 1u);
    EXPECT_NE(got.find("\n{\\sp{\\sn pSegmentInfo}{\\sv 2;12;16384;45824;1;45824;1;45824;1;"
                       "45824;1;45824;24577;32768}}"),
              std::string::npos)
        << got;
    EXPECT_NE(got.find("{\\sp{\\sn pVerticies}{\\sv 8;5;(0,0);(600,0);(600,800);(0,800);(0,0);}}"),
              std::string::npos);
    EXPECT_NE(got.find("\\shpleft200\\shptop400\\shpright800\\shpbottom1200\n"), std::string::npos);
    EXPECT_NE(got.find("{\\sn fFilled}{\\sv 1}}\n{\\sp{\\sn fillColor}{\\sv 255}}"),
              std::string::npos);
    EXPECT_NE(got.find("{\\sn fLine}{\\sv 0}}\n{\\sp{\\sn lineType}{\\sv 0}}\n{\\sp{\\sn lineColor}"
                       "{\\sv 0}}"),
              std::string::npos);
    EXPECT_NE(got.find("{\\sn shapeType}{\\sv 0}}"), std::string::npos);
    EXPECT_EQ(got.find("shapetype"), std::string::npos);
    EXPECT_NE(got.find("\\shpz0\n"), std::string::npos);
}

TEST(RtfShapes, OpenPathGivesOneLineShapePerPiece) {
    RtfShapeIds ids;
    Paths paths;
    paths.list.push_back(OpenPath());
    const std::string got = WriteRtfShapes(RtfVariant::kText, ids, paths.list);
    EXPECT_RTF_OK(got);
    EXPECT_EQ(Count(got, "{\\shp "), 2u);
    EXPECT_NE(got.find("{\\sn pVerticies}{\\sv 8;2;(0,0);(200,0);}}\n{\\sp{\\sn pSegmentInfo}"
                       "{\\sv 2;5;16384;45824;1;45824;32768}}"),
              std::string::npos);
    EXPECT_NE(got.find("{\\sv 8;2;(200,0);(0,0);}}"), std::string::npos);
    EXPECT_NE(got.find("{\\sn fLine}{\\sv 1}}\n{\\sp{\\sn lineType}{\\sv 0}}\n{\\sp{\\sn lineColor}"
                       "{\\sv 16711680}}"),
              std::string::npos);
    EXPECT_NE(got.find("{\\sn fFilled}{\\sv 0}}\n{\\sp{\\sn fLine}"), std::string::npos);
}

// A blank standing as text in a shape instance makes word processors draw the shape over the
// text: the instance holds none.
TEST(RtfShapes, ShapeInstancesHoldNoBlankText) {
    RtfShapeIds ids;
    Paths paths;
    paths.list.push_back(Rectangle(10, 20, 30, 40));
    paths.list.push_back(OpenPath());
    std::string all = WriteRtfShapes(RtfVariant::kText, ids, paths.list);
    all += WriteRtfTextBoxShape(RtfVariant::kText, ids, 0, 0, 10, 10, "", false, 0, 2);
    EXPECT_EQ(Count(all, "{\\shp {\\*\\shpinst\n\\shpleft"), 3u);
    EXPECT_EQ(Count(all, "{\\shp{\\*\\shpinst\\shpleft"), 1u);
    EXPECT_EQ(Count(all, "\\shpbxpage\\shpbypage \n{\\sp{\\sn "), 4u);
    EXPECT_EQ(Count(all, "  "), 0u);
    EXPECT_EQ(Count(all, "\n "), 0u);
}

// LibreOffice strokes the vertices of a closed outline without its closing segment: every
// outline, alone or in a batch, starts at its first point and runs back to it.
TEST(RtfShapes, ClosedOutlinesRunFromTheirFirstPointBackToIt) {
    auto triangle = [] {
        auto* path = new PageGraphicGroup;
        path->pieces = {Straight(0, 10, 10, 0, true), Straight(10, 0, 20, 10, true),
                        Straight(20, 10, 0, 10, true)};
        path->filled = false;
        path->y = 0;
        path->w = 20;
        path->h = 10;
        return path;
    };
    RtfShapeIds ids;
    Paths one;
    one.list.push_back(triangle());
    const std::string alone = WriteRtfShapes(RtfVariant::kText, ids, one.list);
    EXPECT_RTF_OK(alone);
    EXPECT_NE(alone.find("{\\sv 8;4;(0,200);(200,0);(400,200);(0,200);}}"), std::string::npos)
        << alone;

    Paths two;  // one paint: a batch of subpaths in one shape
    two.list.push_back(triangle());
    two.list.push_back(triangle());
    for (PageGraphic* piece : two.list[1]->pieces)
        for (PointF& p : piece->points) p.x += 100;
    two.list[1]->x = 100;
    const std::string batch = WriteRtfShapes(RtfVariant::kText, ids, two.list);
    EXPECT_RTF_OK(batch);
    EXPECT_EQ(Count(batch, "{\\shp "), 1u) << batch;
    EXPECT_NE(batch.find("8;8;(0,200);(200,0);(400,200);(0,200);(2000,200);(2200,0);(2400,200);"
                         "(2000,200);"),
              std::string::npos)
        << batch;
}

TEST(RtfShapes, ClosedTestNeedsThreePiecesEndingAtAnotherStart) {
    std::vector<PageGraphic*> two = {Straight(0, 0, 10, 0, true), Straight(10, 0, 0, 0, true)};
    EXPECT_FALSE(IsClosedPath(two));
    std::vector<PageGraphic*> three = {Straight(0, 0, 10, 0, true), Straight(10, 0, 10, 10, true),
                                       Straight(10, 10, 0, 0, true)};
    EXPECT_TRUE(IsClosedPath(three));
    three[2]->points[1] = {0, 0.001f};
    EXPECT_FALSE(IsClosedPath(three));
    for (auto* p : two) delete p;
    for (auto* p : three) delete p;
}

// Every path stacks by its place in the page's list: a four-piece backdrop drawn second is at
// level 1, below pictures and text boxes that follow at the path count and above.
TEST(RtfShapes, ClosedShapesStackByTheirIndex) {
    RtfShapeIds ids;
    Paths paths;
    paths.list.push_back(OpenPath());
    paths.list.push_back(Rectangle(0, 0, 100, 100));
    const std::string got = WriteRtfShapes(RtfVariant::kText, ids, paths.list);
    EXPECT_EQ(Count(got, "\\shpz0\n"), 2u);
    EXPECT_EQ(Count(got, "\\shpz1\n"), 1u);
    EXPECT_EQ(Count(got, "\\shpz3"), 0u);
}

// Rules of one stroke are one shape, each rule a moveto and its line, standing at the first
// rule's place; a fill between them that covers neither keeps its own shape and place.
TEST(RtfShapes, RulesOfOneStrokeAreOneShape) {
    RtfShapeIds ids;
    Paths paths;
    paths.list.push_back(MakeLinePath(50, 10, 550, 10));
    paths.list.push_back(Rectangle(100, 100, 30, 40));
    paths.list.push_back(MakeLinePath(50, 500, 550, 500));
    const std::string got = WriteRtfShapes(RtfVariant::kText, ids, paths.list);
    EXPECT_RTF_OK(got);
    EXPECT_EQ(Count(got, "{\\shp "), 2u);
    EXPECT_NE(got.find("\\shpleft990\\shptop190\\shpright11000\\shpbottom10000\n"
                       "\\shpfhdr0\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid1\\shpz0\n"),
              std::string::npos)
        << got;
    EXPECT_NE(got.find("{\\sn pSegmentInfo}{\\sv "
                       "2;9;16384;45824;1;45824;16384;45824;1;45824;32768}}"),
              std::string::npos);
    EXPECT_NE(got.find("{\\sn pVerticies}{\\sv 8;4;(10,10);(10010,10);(10,9810);(10010,9810);}}"),
              std::string::npos);
    EXPECT_EQ(Count(got, "\\shpz1\n"), 1u);
    EXPECT_EQ(Count(got, "\\shpz2"), 0u);
}

// LibreOffice reads no line dashing of an RTF shape: a dashed stroke is written as its dashes,
// one subpath each, with the pattern running on across the path's corners, and no dashing of
// its own. A fill under a dashed stroke keeps a shape of its own, without line.
TEST(RtfShapes, DashedStrokesAreDrawnAsTheirDashes) {
    const struct {
        int style;
        size_t dashes;  // along the 40-point corner below, width 1
    } cases[] = {{1, 4}, {2, 10}, {3, 5}, {4, 7}};
    for (const auto& c : cases) {
        RtfShapeIds ids;
        Paths paths;
        PageGraphicGroup* corner = OpenPath();
        corner->pieces[1]->points = {PointF{10, 0}, PointF{10, 30}, PointF{10, 0}, PointF{10, 0}};
        corner->h = 30;
        for (PageGraphic* piece : corner->pieces) piece->dashStyle = c.style;
        paths.list.push_back(corner);
        const std::string got = WriteRtfShapes(RtfVariant::kText, ids, paths.list);
        EXPECT_RTF_OK(got);
        EXPECT_EQ(Count(got, "{\\shp "), 1u) << c.style;
        EXPECT_EQ(Count(got, "16384;"), c.dashes) << c.style;
        EXPECT_EQ(Count(got, "{\\sn lineDashing}{\\sv 0}}"), 1u) << c.style;
        EXPECT_NE(got.find("{\\sn fFilled}{\\sv 0}}"), std::string::npos) << c.style;
        EXPECT_NE(got.find("{\\sn fLine}{\\sv 1}}"), std::string::npos) << c.style;
    }

    RtfShapeIds ids;
    Paths paths;
    PageGraphicGroup* box = Rectangle(10, 20, 30, 40);
    for (PageGraphic* piece : box->pieces) {
        piece->stroked = true;
        piece->dashStyle = 2;
    }
    paths.list.push_back(box);
    const std::string got = WriteRtfShapes(RtfVariant::kText, ids, paths.list);
    EXPECT_RTF_OK(got);
    ASSERT_EQ(Count(got, "{\\shp "), 2u);
    const size_t second = got.find("{\\shp ", got.find("{\\shp ") + 1);
    const std::string fill = got.substr(0, second), dashes = got.substr(second);
    EXPECT_NE(fill.find("{\\sn fFilled}{\\sv 1}}"), std::string::npos);
    EXPECT_NE(fill.find("{\\sn fLine}{\\sv 0}}"), std::string::npos);
    EXPECT_NE(dashes.find("{\\sn fFilled}{\\sv 0}}"), std::string::npos);
    EXPECT_EQ(Count(dashes, "16384;"), 35u);  // dots 4 apart around 140 points
    EXPECT_NE(dashes.find("\\shpz0\n"), std::string::npos);

    // Dashed rules of one stroke stay one shape.
    RtfShapeIds ruleIds;
    Paths rules;
    for (float y : {10.0f, 500.0f}) {
        rules.list.push_back(MakeLinePath(50, y, 550, y));
        rules.list.back()->pieces[0]->dashStyle = 1;
    }
    const std::string ruled = WriteRtfShapes(RtfVariant::kText, ruleIds, rules.list);
    EXPECT_RTF_OK(ruled);
    EXPECT_EQ(Count(ruled, "{\\shp "), 1u);
    EXPECT_EQ(Count(ruled, "16384;"), 2u * 46u);  // 11 a dash along 500
}

TEST(RtfShapes, Colours) {
    EXPECT_EQ(RtfShapeColor(255, 0, 0), 255);
    EXPECT_EQ(RtfShapeColor(0, 0, 255), 16711680);
    EXPECT_EQ(RtfShapeColor(1, 2, 3), 1 + 512 + 196608);
    // Paint blended over white by its opacity keeps each channel in its byte: white at 80 %
    // and grey #b0b0b0 at 30 % stay light greys.
    EXPECT_EQ(RtfShapeColor(254.2, 254.2, 254.2), 0xFEFEFE);
    EXPECT_EQ(RtfShapeColor(231.16, 231.16, 231.16), 0xE7E7E7);
    EXPECT_EQ(RtfShapeColor(300, -4, 12.9), 255 + 12 * 65536);
}

// The numbers after a keyword, in order.
std::vector<long> Numbers(const std::string& text, const std::string& keyword) {
    std::vector<long> out;
    for (size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + 1))
        out.push_back(std::strtol(text.c_str() + at + keyword.size(), nullptr, 10));
    return out;
}

// Every shape and frame of a document takes its own ids, and a second document written with
// its own counter gets the same ids whatever was written in between.
TEST(RtfShapes, IdsAreUniqueInADocumentAndRepeatAcrossDocuments) {
    const auto document = [](RtfShapeIds& ids) {
        Paths paths;
        paths.list.push_back(Rectangle(10, 20, 30, 40));
        paths.list.push_back(OpenPath());
        std::string all;
        for (int page = 0; page < 40; ++page) {
            all += WriteRtfShapes(RtfVariant::kText, ids, paths.list);
            all += WriteRtfTextBoxShape(RtfVariant::kText, ids, 0, 0, 10, 10, "", false, 0, 2);
        }
        return all;
    };
    RtfShapeIds first;
    const std::string once = document(first);
    std::vector<long> ids = Numbers(once, "\\shplid");
    const std::vector<long> texts = Numbers(once, "{\\sn lTxid}{\\sv ");
    EXPECT_EQ(ids.size(), 40u * 4u);
    EXPECT_EQ(texts.size(), 40u);
    ids.insert(ids.end(), texts.begin(), texts.end());
    EXPECT_EQ(std::set<long>(ids.begin(), ids.end()).size(), ids.size());
    RtfShapeIds other;
    document(other);
    RtfShapeIds again;
    EXPECT_EQ(document(again), once);
}

// A frame has room past its text's end, where LibreOffice's lines run longer than the page's:
// below level text and text read downwards, above text read upwards, which LibreOffice sets from
// the frame's foot (a chart's turned axis title stays where the page has it); level text has a
// tenth of its width more on its right, where a substitute font sets its line longer.
TEST(RtfFrames, TextFlowByAngleAndFrameSize) {
    RtfShapeIds ids;
    struct Case {
        int angle;
        const char* flow;
        const char* box;
    };
    const char* const below = "\\shpleft200\\shptop400\\shpright2260\\shpbottom1520\n";
    const char* const above = "\\shpleft200\\shptop280\\shpright2260\\shpbottom1400\n";
    const char* const level = "\\shpleft200\\shptop400\\shpright2400\\shpbottom1520\n";
    for (const Case c :
         {Case{90, "txflTextFlow}{\\sv 2}", above}, Case{270, "txflTextFlow}{\\sv 3}", below},
          Case{0, nullptr, level}, Case{400, nullptr, below}}) {
        const std::string got = WriteRtfTextBoxShape(RtfVariant::kText, ids, 10, 20, 110, 70, "x",
                                                     c.angle > 0, c.angle, 4);
        EXPECT_RTF_OK(got);
        if (c.flow) {
            EXPECT_NE(got.find(c.flow), std::string::npos) << c.angle;
        } else {
            EXPECT_EQ(got.find("txflTextFlow"), std::string::npos) << c.angle;
        }
        EXPECT_EQ(got.rfind(c.box, 50), 17u) << c.angle;
        EXPECT_NE(got.find("\\shpz4\n"), std::string::npos);
        EXPECT_NE(
            got.find("{\\shptxt\\pard\\plain\\ql\\li0\\ri0\\widctlpar\\slmult0\\sl1000"
                     "\\pvpara\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 x}}}\n"),
            std::string::npos);
    }
}

// A picture is a drawing of its own at its box, stacked where it is placed, its JPEG bytes in
// hex inside the shape's picture property.
TEST(RtfPictures, AShapeOfItsBoxWithItsBytesInHex) {
    PageImage image;
    image.x = 10;
    image.y = 20;
    image.w = 100;
    image.h = 50;
    image.byteCount = 3;
    image.pixels.reset(new uint8_t[3]{0x00, 0xAB, 0xFF});
    const std::string head =
        "\n{\\shp{\\*\\shpinst\\shpleft200\\shptop400\\shpright2200\\shpbottom1400\n"
        "\\shpfhdr1\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid1\\shpz4\n\\shpbxpage\\shpbypage \n"
        "{\\sp{\\sn shapeType}{\\sv 75}}\n{\\sp{\\sn fLine}{\\sv 0}}\n"
        "{\\sp{\\sn fBehindDocument}{\\sv 1}}\n{\\sp{\\sn pib}{\\sv {\\pict\\picscalex100"
        "\\picscaley100\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picwgoal2000\\pichgoal1000"
        "\\jpegblip\n";
    RtfShapeIds ids;
    EXPECT_EQ(WriteRtfPictureShape(RtfVariant::kText, ids, image, {4, true}), head + "00abff}}}}}");
    std::string hex = "old";
    BytesToHexText(3, image.pixels.get(), hex);
    EXPECT_EQ(hex, "00abff");
    image.byteCount = 0;
    ids = {};
    EXPECT_EQ(WriteRtfPictureShape(RtfVariant::kText, ids, image, {4, true}), head + "}}}}}");
    image.w = 100.2f;
    EXPECT_NE(WriteRtfPictureShape(RtfVariant::kOcr, ids, image, {}).find("\\picwgoal2003\\"),
              std::string::npos);
    EXPECT_NE(WriteRtfPictureShape(RtfVariant::kText, ids, image, {}).find("\\picwgoal2004\\"),
              std::string::npos);
}

}  // namespace
