#include <gtest/gtest.h>

#include <memory>

#include "support/page_builder.h"
#include "writers/docx/word_paragraphs.h"

namespace {

using namespace testkit;

// A paragraph item of two lines, "a b" and "c", as flow analysis leaves it.
std::unique_ptr<CTextLine> TwoLineParagraph() {
    auto item = std::make_unique<CTextLine>(kKindGroup);
    item->members.push_back(
        MakeLine({MakeWord(L"a", 10, 10, 6, 12), MakeWord(L"b", 20, 10, 6, 12)}));
    item->members.push_back(MakeLine({MakeWord(L"c", 10, 24, 6, 12)}));
    return item;
}

std::wstring Write(const CTextLine& item, bool firstOfSeveral = false, bool firstColumn = true) {
    DocxLinks links;
    std::wstring out;
    WriteParagraph(out, item, firstOfSeveral, firstColumn, 1, false, links);
    return out;
}

TEST(WordParagraphs, ParagraphWithoutLinesWritesNothing) {
    CTextLine empty(kKindGroup);
    DocxLinks links;
    EXPECT_EQ(Write(empty), L"");
    std::wstring out;
    WriteTextBoxParagraph(out, empty, links);
    EXPECT_EQ(out, L"");
}

TEST(WordParagraphs, SpacingByLineRule) {
    const struct {
        int rule;
        float before, value;
        const wchar_t* spacing;  // null: no w:spacing
    } cases[] = {
        {1, 3, 99,
         L"<w:spacing w:before=\"60\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"},
        {2, 0, 14,
         L"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"280\" w:lineRule=\"exact\"/>"},
        {2, -1, 14,
         L"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"280\" w:lineRule=\"exact\"/>"},
        {3, 2, 18,
         L"<w:spacing w:before=\"40\" w:after=\"0\" w:line=\"360\" w:lineRule=\"auto\"/>"},
        // w:before is unsigned: a negative space before is written as none
        {3, -2, 12,
         L"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"},
        {0, 5, 12, nullptr},
    };
    for (const auto& c : cases) {
        auto item = TwoLineParagraph();
        item->lineSpacingRule = c.rule;
        item->spaceBefore = c.before;
        item->lineSpacing = c.value;
        const std::wstring text = Write(*item);
        if (c.spacing) {
            EXPECT_NE(text.find(c.spacing), std::wstring::npos) << c.rule;
        } else {
            EXPECT_EQ(text.find(L"<w:spacing"), std::wstring::npos);
        }
        EXPECT_NE(text.find(L"<w:ind "), std::wstring::npos);
    }
}

TEST(WordParagraphs, LinesJoinThroughTheirGapRunsOnly) {
    auto item = TwoLineParagraph();
    item->lineSpacingRule = 1;
    item->leftIndent = 10;
    item->rightIndent = 5;
    item->firstLineIndent = 12;
    // "a" and "b" are followed by one blank each (the line end included), "c" by nothing
    static_cast<CTextWord*>(static_cast<CTextLine*>(item->members.back())->children.front())
        ->blankCount = 0;
    const std::wstring text = Write(*item);
    EXPECT_EQ(text.find(L"\n\t<w:p>\n\t\t<w:pPr>"
                        L"\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" "
                        L"w:lineRule=\"auto\"/>"
                        L"\n\t\t\t<w:ind w:left=\"200\" w:right=\"100\" w:firstLine=\"240\"/> "
                        L"\n\t\t</w:pPr>\n\t\t<w:r>"),
              0u);
    size_t runs = 0;
    for (size_t at = text.find(L"<w:r>"); at != std::wstring::npos;
         at = text.find(L"<w:r>", at + 1))
        ++runs;
    EXPECT_EQ(runs, 5u);  // a, gap, b, gap, c
    EXPECT_EQ(text.substr(text.size() - 8), L"\n\t</w:p>");
}

TEST(WordParagraphs, NegativeFirstLineIsAHangingIndent) {
    auto item = TwoLineParagraph();
    item->firstLineIndent = -18;
    EXPECT_NE(Write(*item).find(L"w:left=\"0\" w:right=\"0\" w:hanging=\"360\"/> "),
              std::wstring::npos);
}

TEST(WordParagraphs, TabStopsInWordOrderWithRepeats) {
    auto item = std::make_unique<CTextLine>(kKindGroup);
    CTextWord* a = MakeWord(L"a", 10, 10, 6, 12);
    CTextWord* b = MakeWord(L"b", 90, 10, 6, 12);
    CTextWord* c = MakeWord(L"c", 190, 10, 6, 12);
    a->blankCount = -1;
    a->tabPosition = 90;
    b->blankCount = -1;
    b->tabPosition = 90;
    c->blankCount = 0;
    item->members.push_back(MakeLine({a, b, c}));
    const std::wstring text = Write(*item);
    EXPECT_NE(text.find(L"\n\t\t<w:pPr>\n\t\t\t<w:tabs>"
                        L"\n\t\t\t\t<w:tab w:val=\"left\" w:pos=\"1800\"/>"
                        L"\n\t\t\t\t<w:tab w:val=\"left\" w:pos=\"1800\"/>\n\t\t\t</w:tabs>"),
              std::wstring::npos);
    EXPECT_NE(text.find(L"<w:t>a</w:t>\n\t\t</w:r>\n\t\t<w:r>\n\t\t\t<w:tab/>"),
              std::wstring::npos);
}

TEST(WordParagraphs, ColumnBreakOnlyForTheFirstItemOfLaterColumns) {
    auto item = TwoLineParagraph();
    const wchar_t* brk = L"</w:pPr>\n\t\t<w:r><w:br w:type=\"column\"/></w:r>";
    EXPECT_NE(Write(*item, true, false).find(brk), std::wstring::npos);
    EXPECT_EQ(Write(*item, true, true).find(L"w:br"), std::wstring::npos);
    EXPECT_EQ(Write(*item, false, false).find(L"w:br"), std::wstring::npos);
}

TEST(WordParagraphs, SpacerParagraph) {
    EXPECT_EQ(
        WriteSpacerParagraph(7.3f, 36, false),
        L"\n\t<w:p>\n\t\t<w:pPr>"
        L"\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"146\" w:lineRule=\"exact\"/>"
        L"\n\t\t\t<w:ind w:left=\"720\" w:right=\"0\"/>\n\t\t</w:pPr>\n\t</w:p>");
    EXPECT_NE(WriteSpacerParagraph(10, 0, true)
                  .find(L"</w:pPr>\n\t\t<w:r><w:br w:type=\"column\"/></w:r>\n\t</w:p>"),
              std::wstring::npos);
}

TEST(WordParagraphs, BareLineIsAParagraphOfItsOwn) {
    std::unique_ptr<CTextLine> line(MakeLine({MakeWord(L"alone", 10, 10, 30, 12)}));
    EXPECT_NE(Write(*line).find(L"<w:t>alone</w:t>"), std::wstring::npos);
}

}  // namespace

// An answer box beside the first line of a later column's paragraph: its run follows the
// column break and the paragraph's first run, and it is placed from the paragraph's top, which
// an exact line taller than its text moves up by four fifths of the difference (LibreOffice sets
// such a line's baseline at four fifths of its height).
TEST(WordParagraphs, MarksBesideTheLinesArePlacedFromTheParagraph) {
    const struct {
        int rule;
        float spacing;
        const wchar_t* top;
    } cases[] = {
        {nsPDFData::kSpacingMultiple, 16, L"margin-top:-2.000pt;"},
        {nsPDFData::kSpacingExact, 17, L"margin-top:2.000pt;"},
        {nsPDFData::kSpacingExact, 22, L"margin-top:6.000pt;"},
        {nsPDFData::kSpacingExact, 10, L"margin-top:-2.000pt;"},
    };
    for (const auto& c : cases) {
        auto item = TwoLineParagraph();
        item->lineSpacingRule = c.rule;
        item->lineSpacing = c.spacing;
        static_cast<CTextLine*>(item->members.front())->naturalHeight = 12;
        std::unique_ptr<PageGraphicGroup> box(MakeFilledRect(2, 8, 6, 6));
        item->besideGraphics.push_back(box.get());
        const std::wstring text = Write(*item, true, false);
        const size_t mark = text.find(L"<w:pict>");
        ASSERT_NE(mark, std::wstring::npos) << c.rule;
        EXPECT_LT(text.find(L"<w:t>a</w:t>"), mark);
        EXPECT_LT(text.find(L"w:type=\"column\""), mark);
        EXPECT_NE(text.find(L"mso-position-vertical-relative:text;", mark), std::wstring::npos);
        EXPECT_NE(text.find(c.top, mark), std::wstring::npos) << c.rule << " " << c.spacing;
    }
}

// A first word that is a link keeps the marks out of its hyperlink.
TEST(WordParagraphs, MarksFollowTheFirstWordsLink) {
    auto item = TwoLineParagraph();
    item->lineSpacingRule = nsPDFData::kSpacingSingle;
    auto* first =
        static_cast<CTextWord*>(static_cast<CTextLine*>(item->members.front())->children.front());
    first->linkKind = nsPDFData::kLinkWeb;
    first->linkTarget = L"https://example.org/";
    std::unique_ptr<PageGraphicGroup> box(MakeFilledRect(2, 8, 6, 6));
    item->besideGraphics.push_back(box.get());
    const std::wstring text = Write(*item);
    const size_t mark = text.find(L"<w:pict>");
    ASSERT_NE(mark, std::wstring::npos);
    EXPECT_LT(text.find(L"</w:hyperlink>"), mark);
    EXPECT_LT(mark, text.find(L"<w:t>b</w:t>"));
}

namespace {

size_t Occurrences(const std::wstring& text, const std::wstring& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// LibreOffice sets a line after a Word paragraph's first at its whole height where the line holds
// a tab and the spacing is under one line: such lines are paragraphs of their own, the later
// ones without the space before or the first line's indent.
TEST(WordParagraphs, ShrunkLinesHoldingATabAfterTheFirstStandAlone) {
    const struct {
        int rule;
        float spacing;
        bool tabFirst, tabSecond;
        size_t paragraphs;
    } cases[] = {
        {3, 6, false, true, 2},   // half a line, a tab on the second line
        {3, 6, true, false, 1},   // a tab on the first line only
        {3, 6, false, false, 1},  // no tab
        {3, 12, false, true, 1},  // a whole line
        {3, 18, false, true, 1},  // more
        {2, 6, false, true, 1},   // exact
    };
    for (const auto& c : cases) {
        auto item = TwoLineParagraph();
        item->lineSpacingRule = c.rule;
        item->lineSpacing = c.spacing;
        item->spaceBefore = 2;
        item->leftIndent = 10;
        item->firstLineIndent = 12;
        auto* first = static_cast<CTextLine*>(item->members.front());
        auto* second = static_cast<CTextLine*>(item->members.back());
        auto* a = static_cast<CTextWord*>(first->children.front());
        auto* c2 = static_cast<CTextWord*>(second->children.front());
        if (c.tabFirst) {
            a->blankCount = -1;
            a->tabPosition = 20;
        }
        if (c.tabSecond) {
            c2->blankCount = -1;
            c2->tabPosition = 40;
        }
        const std::wstring text = Write(*item);
        EXPECT_EQ(Occurrences(text, L"<w:p>"), c.paragraphs) << c.rule << " " << c.spacing;
        // Every word is written once.
        for (const wchar_t* word : {L"<w:t>a</w:t>", L"<w:t>b</w:t>", L"<w:t>c</w:t>"})
            EXPECT_EQ(Occurrences(text, word), 1u) << word;
        if (c.paragraphs == 2) {
            EXPECT_EQ(Occurrences(text, L"w:before=\"40\""), 1u);
            EXPECT_EQ(Occurrences(text, L"w:firstLine=\"240\""), 1u);
            EXPECT_EQ(Occurrences(text, L"w:firstLine=\"0\""), 1u);
            EXPECT_LT(text.find(L"<w:t>b</w:t>"), text.find(L"</w:p>"));
            EXPECT_GT(text.find(L"<w:t>c</w:t>"), text.find(L"</w:p>"));
        }
    }
}

}  // namespace
