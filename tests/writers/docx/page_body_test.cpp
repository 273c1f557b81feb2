/*
 * Checks the text that WriteDocxPageBody appends for one page: its sections, bookmark, column
 * breaks and text boxes. Each test builds a small page, passes it through Body and looks for exact
 * substrings, their number and their order, so a change of whitespace in the output can fail a
 * test as well. Body starts every call with fresh links and an empty string, which keeps one
 * result from affecting the next.
 */
#include <gtest/gtest.h>

#include "docx_text_checks.h"
#include "support/page_builder.h"
#include "writers/docx/page_body.h"

namespace {

using namespace testkit;

using docxtest::Count;

// The direct members of a block are its columns, so a block that holds one paragraph container has
// one column. The nesting has to be block, paragraph, line.
CTextLine* OneColumnBlock(const std::wstring& text, float y) {
    auto* column = MakeContainer(kKindParagraph, {MakeTextLine(text, 72, y)});
    return MakeContainer(kKindBlock, {column});
}

std::wstring Body(const CTextPage& page, int n, bool last, int mode = 1) {
    DocxLinks links;
    const std::string folder = "/nonexistent";
    std::wstring body;
    WriteDocxPageBody(body, links, page, {folder, last, n, mode});
    return body;
}

TEST(PageBody, LayoutModeTwoWritesNothing) {
    PageBuilder b;
    b.AddItem(OneColumnBlock(L"text", 72));
    // The page does hold text, so the empty result can only come from the mode.
    EXPECT_EQ(Body(b.page(), 1, true, 2), L"");
}

TEST(PageBody, PageWithoutItemsGetsItsSection) {
    PageBuilder b;
    const std::wstring body = Body(b.page(), 4, false);
    // Position 0 means that the body opens with this paragraph, with nothing before it.
    EXPECT_EQ(body.find(L"\n\t<w:p>\n\t\t<w:pPr>\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" "
                        L"w:line=\"240\" w:lineRule=\"exact\"/>"),
              0u);
    EXPECT_EQ(Count(body, L"w:name=\"PageMark4\""), 1u);
    EXPECT_EQ(Count(body, L"<w:sectPr>"), 1u);
    // The page is not the last, so its section properties sit inside a paragraph's properties.
    // WordprocessingML takes them there for every section but the final one.
    EXPECT_EQ(body.substr(body.size() - 16), L"</w:pPr>\n\t</w:p>");
}

TEST(PageBody, PageWithBlocksIsBookmarkedOnceAndClosedByItsLastBlock) {
    PageBuilder b;
    b.AddItem(OneColumnBlock(L"first block", 72));
    b.AddItem(OneColumnBlock(L"second block", 120));
    const std::wstring body = Body(b.page(), 2, true);
    EXPECT_EQ(Count(body, L"<w:bookmarkStart w:id=\"1\" w:name=\"PageMark2\"/>"), 1u);
    EXPECT_EQ(Count(body, L"<w:sectPr>"), 2u);
    // the first block opens the page, the second continues it and ends the document bare
    EXPECT_LT(body.find(L"<w:t>first</w:t>"), body.find(L"<w:sectPr>"));
    EXPECT_EQ(Count(body, L"<w:type w:val=\"continuous\"/>"), 1u);
    // The final section's properties stand directly in the document body, with no paragraph around
    // them, so the text ends with their closing tag.
    EXPECT_EQ(body.substr(body.size() - 15), L"\n\t\t\t</w:sectPr>");
}

TEST(PageBody, TopLevelSpacerIsASectionBreakInAParagraph) {
    PageBuilder b;
    b.AddItem(OneColumnBlock(L"text", 72));
    auto* spacer = b.AddItem(new CTextLine(kKindGroup));
    spacer->paragraphFormat = true;
    // Rule 2 comes out as an exact line height, and the spacing of 20 points as 20 x 20 = 400
    // twentieths.
    spacer->lineSpacingRule = 2;
    spacer->lineSpacing = 20;
    const std::wstring body = Body(b.page(), 1, true);
    EXPECT_NE(body.find(L"w:line=\"400\" w:lineRule=\"exact\"/>"), std::wstring::npos);
    // Though the page is the last one, the text ends with a closed paragraph here, because the
    // spacer's section break stays inside its paragraph.
    EXPECT_EQ(body.substr(body.size() - 16), L"</w:pPr>\n\t</w:p>");
}

TEST(PageBody, SecondColumnStartsWithAColumnBreak) {
    PageBuilder b;
    auto* left = MakeContainer(kKindParagraph, {MakeTextLine(L"left", 72, 72)});
    auto* right = MakeContainer(kKindParagraph, {MakeTextLine(L"right", 320, 72)});
    b.AddItem(MakeContainer(kKindBlock, {left, right}));
    const std::wstring body = Body(b.page(), 1, true);
    // This writer puts no blank before the slash of the break, whereas the OCR page writer does,
    // so the two search strings are not interchangeable.
    EXPECT_EQ(Count(body, L"<w:br w:type=\"column\"/>"), 1u);
    EXPECT_LT(body.find(L"<w:t>left</w:t>"), body.find(L"<w:br w:type=\"column\"/>"));
    EXPECT_LT(body.find(L"<w:br w:type=\"column\"/>"), body.find(L"<w:t>right</w:t>"));
    EXPECT_NE(body.find(L"<w:cols w:num=\"2\""), std::wstring::npos);
}

TEST(PageBody, TextBoxesSitInARunOfTheFirstParagraph) {
    PageBuilder b;
    b.AddItem(OneColumnBlock(L"flow", 72));
    b.AddTextBox(MakeTextBox(MakeContainer(kKindParagraph, {MakeTextLine(L"aside", 400, 300)})));
    const std::wstring body = Body(b.page(), 1, true);
    const size_t pict = body.find(L"<w:pict>");
    // The position is used as a search limit below, so the test has to stop if there is no
    // picture.
    ASSERT_NE(pict, std::wstring::npos);
    EXPECT_LT(body.find(L"PageMark1"), pict);
    // The nearest run that opens before the picture is also the first run of the whole body, so no
    // other run comes between the bookmark and the boxes.
    EXPECT_EQ(body.rfind(L"\n\t\t<w:r>", pict), body.find(L"\n\t\t<w:r>"));
    EXPECT_LT(pict, body.find(L"<w:t>flow</w:t>"));
}

TEST(PageBody, LayoutModeThreeBoxesEveryColumn) {
    PageBuilder b;
    b.AddItem(OneColumnBlock(L"boxed", 72));
    const std::wstring body = Body(b.page(), 1, true, 3);
    EXPECT_EQ(Count(body, L"<w:pict>"), 1u);
    EXPECT_EQ(Count(body, L"w:name=\"PageMark1\""), 1u);
    EXPECT_NE(body.find(L"<w:txbxContent>"), std::wstring::npos);
}

TEST(PageBody, OverlapNeedsPositiveArea) {
    const std::vector<RectF> boxes = {{0, 0, 10, 10}};
    // The two boxes share the square from 5 to 10 in both directions, an area of 25. A shared edge
    // has no area, and an empty list has nothing to overlap.
    EXPECT_TRUE(OverlapsAnyBox({5, 5, 10, 10}, boxes));
    EXPECT_FALSE(OverlapsAnyBox({10, 0, 10, 10}, boxes));  // touching edge
    EXPECT_FALSE(OverlapsAnyBox({5, 5, 10, 10}, {}));
}

}  // namespace
