// Slide parts: the empty slide, the draw order, pictures, relationships and link targets.

#include <gtest/gtest.h>

#include "support/page_builder.h"
#include "support/sample_jpeg.h"
#include "writers/pptx/pptx_test_util.h"
#include "writers/pptx/slide_part.h"
#include "writers/pptx/slide_relationships.h"
#include "writers/pptx/text_paragraphs.h"
#include "zip/zip_test_files.h"

using namespace testkit;
using namespace pptxtest;

namespace {

// Builds small pages, turns them into slide XML and checks the text that comes out. Most tests
// pair a SlideFixture, which carries the slide's relationships and the shape id counter, with a
// SlideRun, which carries the media folder, the picture counter and the success flag; the page
// goes through Shapes, and the relationships are read afterwards because writing the shapes is
// what adds them. Both objects are made anew for each case, so ids and file numbers start over.
// The last tests call the link functions directly.
struct SlideRun {
    ziptest::ScratchFolder scratch;
    int32_t pictures = 0;
    bool written = true;

    // The call updates both pictures and written, so a test reads them only after Shapes has
    // returned.
    std::wstring Shapes(SlideFixture& f, const CTextPage& page) {
        return WriteSlideShapes(f.slide, page, pictures, scratch.Path(), written);
    }
};

// With no shapes the slide still has its root group, which takes shape id 1, and its layout, which
// takes rId1. That is why drawn shapes and added relationships are numbered from 2 in the tests
// below.
TEST(PptxSlide, EmptySlide) {
    SlideFixture f;
    SlideRun run;
    PageBuilder page;
    const std::wstring shapes = run.Shapes(f, page.page());
    EXPECT_EQ(shapes, L"");
    EXPECT_EQ(
        SlideXml(shapes),
        L"<p:sld xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        L"xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
        L"xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\">\n\t<p:cSld>"
        L"\n\t\t<p:spTree>\n\t\t\t<p:nvGrpSpPr>\n\t\t\t\t<p:cNvPr id=\"1\" name=\"\"/>"
        L"\n\t\t\t\t<p:cNvGrpSpPr/>\n\t\t\t\t<p:nvPr/>\n\t\t\t</p:nvGrpSpPr>\n\t\t\t"
        L"<p:grpSpPr>\n\t\t\t\t<a:xfrm>\n\t\t\t\t\t<a:off x=\"0\" y=\"0\"/>\n\t\t\t\t\t<a:ext "
        L"cx=\"0\" cy=\"0\"/>\n\t\t\t\t\t<a:chOff x=\"0\" y=\"0\"/>\n\t\t\t\t\t<a:chExt "
        L"cx=\"0\" cy=\"0\"/>\n\t\t\t\t</a:xfrm>\n\t\t\t</p:grpSpPr>\n\t\t</p:spTree>\n\t"
        L"</p:cSld>\n\t<p:clrMapOvr>\n\t\t<a:masterClrMapping/>\n\t</p:clrMapOvr>\n</p:sld>");
    EXPECT_EQ(SlideRelationshipsXml(f.slide.relationships),
              L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
              L"xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n\t"
              L"<Relationship Id=\"rId1\" "
              L"Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
              L"slideLayout\" Target=\"../slideLayouts/slideLayout1.xml\"/>\n</Relationships>");
}

TEST(PptxSlide, NearWhiteBackdropGoesToTheBack) {
    struct Case {
        double green;
        bool pathFirst;
    };
    // The rectangle is painted after the picture (40 against 10), so it comes first only if it is
    // moved to the back. Pure white is moved; with green at 250 the colour no longer counts as
    // near white and the painting order stands.
    for (const Case& c : {Case{255, true}, Case{250, false}}) {
        SlideFixture f;
        SlideRun run;
        PageBuilder page;
        page.AddGraphic(MakeFilledRect(0, 0, 100, 100, {255, c.green, 255}, 40));
        page.AddImage(MakeJpegImage(10, 10, 20, 20, 10));
        const std::wstring shapes = run.Shapes(f, page.page());
        EXPECT_EQ(shapes.find(L"Freeform") < shapes.find(L"Picture"), c.pathFirst) << c.green;
    }
}

// A white fill that lies on a drawing painted before it (an icon on a slide's coloured
// background, a crescent in a circle) keeps its place after it; one that lies on nothing, or
// only partly on what came before, is a backdrop and goes to the back.
TEST(PptxSlide, AWhiteFillOnAnEarlierDrawingKeepsItsPlace) {
    struct Case {
        const char* what;
        float x, y, w, h;
        // True when the white fill is expected earlier in the XML, which means behind the blue
        // one.
        bool whiteFirst;
    };
    // The blue rectangle covers 10 to 110 both ways. The crescent ends at 11 + 98 = 109, so it
    // lies inside by one point on each side; the half-off box runs from 80 to 140 and overhangs by
    // 30.
    const Case cases[] = {
        {"an icon on the background", 50, 50, 20, 20, false},
        {"a crescent just inside the circle", 11, 11, 98, 98, false},
        {"a backdrop over all of the drawing", 0, 0, 200, 200, true},
        {"a box half off the drawing", 80, 80, 60, 60, true},
        {"a box beside the drawing", 300, 300, 20, 20, true},
    };
    for (const Case& c : cases) {
        SlideFixture f;
        SlideRun run;
        PageBuilder page;
        page.AddGraphic(MakeFilledRect(10, 10, 100, 100, {46, 111, 180}, 5));
        page.AddGraphic(MakeFilledRect(c.x, c.y, c.w, c.h, {255, 255, 255}, 9));
        const std::wstring shapes = run.Shapes(f, page.page());
        // The fills are told apart by their hex colours: 46, 111, 180 is 2e, 6f, b4. Both must be
        // found before they are compared, since npos is larger than any real position.
        const size_t white = shapes.find(L"ffffff"), blue = shapes.find(L"2e6fb4");
        ASSERT_NE(white, std::wstring::npos) << c.what;
        ASSERT_NE(blue, std::wstring::npos) << c.what;
        EXPECT_EQ(white < blue, c.whiteFirst) << c.what;
    }
    // Many drawings before the icon: the background it lies on is still found.
    SlideFixture f;
    SlideRun run;
    PageBuilder page;
    page.AddGraphic(MakeFilledRect(0, 0, 600, 400, {46, 111, 180}, 1));
    // The small squares stand in 30 places along y = 300, from x = 0 to 585, and are painted
    // between the background and the icon. The icon covers 100 to 130 both ways and touches none
    // of them, so only the very first drawing can hold it in place.
    for (int i = 0; i < 600; ++i) {
        page.AddGraphic(
            MakeFilledRect(static_cast<float>(i % 30) * 20, 300, 5, 5, {200, 0, 0}, 2 + i));
    }
    page.AddGraphic(MakeFilledRect(100, 100, 30, 30, {255, 255, 255}, 900));
    const std::wstring shapes = run.Shapes(f, page.page());
    EXPECT_LT(shapes.find(L"2e6fb4"), shapes.find(L"ffffff"));
}

// Drawings lie behind the text, but a picture on a filled table cell comes after the table's
// frame, whose cell fill would cover it.
TEST(PptxSlide, APictureOnAFilledCellComesAfterTheTable) {
    SlideFixture f;
    SlideRun run;
    PageBuilder page;
    CLogicTable* table = MakeGridTable({100, 200}, {100, 400}, true);
    // A value other than 0 is what makes the cell's fill get written; without it nothing would
    // cover the picture.
    table->cells.front()->fillValue = 1;
    page.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {table})}));
    page.AddImage(MakeJpegImage(300, 120, 50, 50, 5));  // in the cell
    page.AddImage(MakeJpegImage(500, 500, 50, 50, 6));  // apart
    const std::wstring shapes = run.Shapes(f, page.page());
    const size_t frame = shapes.find(L"<p:graphicFrame>");
    ASSERT_NE(frame, std::wstring::npos);
    // With exactly two pictures, the first one before the frame and the last one after it means
    // one on each side. The picture in the cell comes later although it was painted earlier (5
    // against 6).
    EXPECT_LT(shapes.find(L"<p:pic>"), frame);
    EXPECT_GT(shapes.rfind(L"<p:pic>"), frame);
    EXPECT_EQ(Count(shapes, L"<p:pic>"), 2u);
}

TEST(PptxSlide, ShapeIdsAreUniqueAcrossLayers) {
    SlideFixture f;
    SlideRun run;
    PageBuilder page;
    page.AddGraphic(MakeLinePath(0, 0, 10, 0, 1, {}, 1));
    page.AddImage(MakeJpegImage(0, 0, 5, 5, 2));
    page.AddGraphic(MakeLinePath(0, 5, 10, 5, 1, {}, 3));
    page.AddTextBox(MakeTextBox(MakeTextLine(L"side", 0, 50), 90));
    page.AddItem(MakeContainer(
        kKindBlock, {MakeContainer(kKindParagraph, {MakeGridTable({0, 10}, {0, 10}, true)}),
                     MakeContainer(kKindParagraph, {MakeTextLine(L"t", 0, 60)})}));
    const std::wstring shapes = run.Shapes(f, page.page());
    // Two paths, a picture, a text box, a table frame and the text make six shapes, ids 2 to 7,
    // and leave the counter at 8. The closing quote in the pattern keeps id 2 from matching 20.
    for (int id = 2; id <= 7; ++id) {
        EXPECT_EQ(Count(shapes, L" id=\"" + std::to_wstring(id) + L"\""), 1u) << id;
    }
    EXPECT_FALSE(Has(shapes, L" id=\"8\""));
    EXPECT_EQ(f.nextId, 8);
}

// Whatever shape the layout gives the page's text, every word reaches a slide.
TEST(PptxSlide, TextOutsideParagraphsIsKept) {
    SlideFixture f;
    SlideRun run;
    PageBuilder page;
    // Text is put where no paragraph directly in a block holds it: a line and a table straight on
    // the page, a line straight in a block, and a paragraph inside a paragraph.
    page.AddItem(MakeTextLine(L"lonely line", 0, 0));
    page.AddItem(MakeGridTable({0, 10}, {0, 10}, true));
    page.AddItem(MakeContainer(
        kKindBlock,
        {MakeTextLine(L"direct member", 0, 20),
         MakeContainer(kKindParagraph,
                       {MakeContainer(kKindParagraph, {MakeTextLine(L"nested", 0, 40)})})}));
    const std::wstring shapes = run.Shapes(f, page.page());
    for (const wchar_t* word : {L">lonely<", L">r1c1<", L">direct<", L">nested<"}) {
        EXPECT_TRUE(Has(shapes, word)) << word;
    }
    EXPECT_EQ(Count(shapes, L"<p:graphicFrame>"), 1u);
}

TEST(PptxSlide, PicturesAndLinkedPicture) {
    SlideFixture f;
    SlideRun run;
    PageBuilder page;
    PageImage* linked = page.AddImage(MakeJpegImage(1, 2, 3, 4, 5));
    linked->linkKind = kLinkWeb;
    linked->linkTarget = L"http://example.org/a b";
    page.AddImage(MakeJpegImage(0, 0, 1, 1, 6));
    // It is skipped without counting as a failure: written stays true, and the picture counter
    // stops at 2.
    auto* broken = page.AddImage(new PageImage);  // no JPEG bytes: no picture
    broken->stamp = 7;
    const std::wstring shapes = run.Shapes(f, page.page());
    EXPECT_TRUE(run.written);
    EXPECT_EQ(Count(shapes, L"<p:pic>"), 2u);
    EXPECT_TRUE(Has(shapes,
                    L"<p:cNvPr id=\"2\" name=\"Picture 2\">\n\t\t\t\t\t\t<a:hlinkClick "
                    L"r:id=\"rId2\"/>\n\t\t\t\t\t</p:cNvPr>"));
    // The link was added before its picture's media, so the first picture uses rId2 and rId3 and
    // the second, without a link, rId4.
    EXPECT_TRUE(Has(shapes, L"<a:blip r:embed=\"rId3\" />"));
    EXPECT_TRUE(Has(shapes, L"<a:blip r:embed=\"rId4\" />"));
    // One point is 12700 units, so the position 1, 2 becomes 12700, 25400.
    EXPECT_TRUE(Has(shapes, L"<a:off x=\"12700\" y=\"25400\" />"));
    EXPECT_EQ(run.pictures, 2);
    EXPECT_EQ(ziptest::ReadText(run.scratch / "image2.jpeg").size(), SampleJpeg().size());
    const std::wstring rels = SlideRelationshipsXml(f.slide.relationships);
    EXPECT_TRUE(Has(rels,
                    L"Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                    L"2006/relationships/hyperlink\" Target=\"http://example.org/a%20b\" "
                    L"TargetMode=\"External\"/>"));
    EXPECT_TRUE(Has(rels,
                    L"Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                    L"2006/relationships/image\" Target=\"../media/image1.jpeg\"/>"));
    EXPECT_TRUE(Has(rels, L"Target=\"../media/image2.jpeg\"/>"));
}

TEST(PptxSlide, UnwritableMediaIsReported) {
    SlideFixture f;
    SlideRun run;
    PageBuilder page;
    page.AddImage(MakeJpegImage(0, 0, 1, 1, 1));
    // Calls the writer directly because Shapes passes the scratch folder itself; the subfolder
    // named here was never created, so the image file cannot be opened.
    WriteSlideShapes(f.slide, page.page(), run.pictures, run.scratch / "missing", run.written);
    EXPECT_FALSE(run.written);
}

TEST(PptxSlide, LinkTargets) {
    struct Case {
        int kind;
        const wchar_t* target;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {kLinkWeb, L"example.org", L"http://example.org"},
        {kLinkWeb, L"http://example.org", L"http://example.org"},
        {kLinkWeb, L"https://example.org/?a=1&b=2", L"https://example.org/?a=1&amp;b=2"},
        {kLinkWeb, L"ftp://files.example.org", L"ftp://files.example.org"},
        {kLinkWeb, L"http://", L"http://"},
        {kLinkWeb, L"example.org:8080/x", L"http://example.org:8080/x"},
        {kLinkWeb, L"http://ex.org/caf\u00e9 \"q\"<>", L"http://ex.org/caf%C3%A9%20%22q%22%3C%3E"},
        {kLinkWeb, L"http://ex.org/%41%zz", L"http://ex.org/%41%25zz"},
        {kLinkMail, L"me@example.org", L"mailto:me@example.org"},
        {kLinkMail, L"mailto:me@example.org", L"mailto:me@example.org"},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkTargetText(c.kind, c.target), c.expected) << c.target;
}

// Page links jump to the slide of the page's place in the job; other pages lose the link only.
TEST(PptxSlide, PageLinksFollowTheJobsPageList) {
    int32_t next = 2;
    const std::vector<int32_t> pages{3, 5};
    SlideContext slide(next, pages, FakeMeasure);
    // The result is the relationship number, or 0 for no link. Page 5 is second in the job's list,
    // so it leads to slide2.xml under rId2. A page outside the job, a target that is no number and
    // an unknown kind each give 0 and add no relationship, so the size below stays 1.
    EXPECT_EQ(slide.AddLink(kLinkPage, L"5"), 2);
    EXPECT_EQ(slide.AddLink(kLinkPage, L"4"), 0);
    EXPECT_EQ(slide.AddLink(kLinkPage, L"x"), 0);
    EXPECT_EQ(slide.AddLink(0, L"http://example.org"), 0);
    EXPECT_EQ(slide.AddLink(7, L"http://example.org"), 0);
    ASSERT_EQ(slide.relationships.size(), 1u);
    EXPECT_TRUE(Has(SlideRelationshipsXml(slide.relationships),
                    L"Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                    L"relationships/slide\" Target=\"slide2.xml\"/>"));

    std::unique_ptr<CTextLine> line(MakeTextLine(L"see page", 0, 0));
    // The cast relies on the line's children all being words, as MakeTextLine builds them here.
    // Page 4 is not in the job, so each word carries a link that has to be dropped while its text
    // stays.
    for (CTextBase* child : line->children) {
        static_cast<CTextWord*>(child)->linkKind = kLinkPage;
        static_cast<CTextWord*>(child)->linkTarget = L"4";
    }
    const std::wstring p = WriteLineParagraph(slide, *line, 0, 12);
    EXPECT_TRUE(Has(p, L"<a:t>see</a:t>"));
    EXPECT_FALSE(Has(p, L"hlinkClick"));
}

}  // namespace
