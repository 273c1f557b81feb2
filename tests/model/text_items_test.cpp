/*
 * Checks how text items are built, cast, copied and destroyed, with most of the weight on which
 * object deletes which. A CTextLineCopy points at the words of its source and leaves them alone
 * unless ownsWords is set; a test that sets it must also empty the source's children, or two
 * owners would delete the same words. Tables are copied with their grid but no content, and a page
 * frees what it owns while sparing what it borrows. Several of these checks show a mistake only
 * through a read after the delete or under a sanitizer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/page_builder.h"

using namespace testkit;

namespace {

TEST(TextItems, WordsHaveOneCharBoxPerCodePoint) {
    // U+1D400 is one code point: on Linux a wide string holds it in one element.
    std::unique_ptr<CTextWord> word(MakeWord(L"A\U0001D400b", 10, 20, 30, 12));
    // These sizes are asserted, not just expected, because the index below needs three boxes. The
    // word starts at x 10 and is 30 wide, so each box takes 10 and the third starts at 10 + 2 * 10
    // = 30.
    ASSERT_EQ(word->text.size(), 3u);
    ASSERT_EQ(word->charBoxes.size(), 3u);
    EXPECT_FLOAT_EQ(word->charBoxes[2].x, 30);
}

// A kind-1 copy shares its words; who deletes them depends on ownsWords.
TEST(TextLineCopy, LineCopySharesWordsUnlessItOwnsThem) {
    for (bool owns : {false, true}) {
        SCOPED_TRACE(owns);
        auto* line = MakeTextLine(L"one two three", 0, 0);
        auto* copy = new CTextLineCopy(*line);
        ASSERT_EQ(copy->children.size(), 3u);
        EXPECT_EQ(copy->children.front(), line->children.front());
        EXPECT_EQ(copy->kind, kKindLine);
        copy->ownsWords = owns;
        delete copy;
        if (owns) {
            // The source still lists the deleted words here, so the list must be emptied before
            // the line itself is deleted.
            line->children.clear();  // the copy took the words with it
        } else {
            // Reading the text after the copy is gone shows that the word outlived it.
            auto* word = dynamic_cast<CTextWord*>(line->children.front());
            ASSERT_NE(word, nullptr);
            EXPECT_EQ(word->text, L"one");
        }
        delete line;
    }
}

TEST(TextLineCopy, SourceMayGoFirstWhenTheCopyOwnsTheWords) {
    auto* line = MakeTextLine(L"alpha beta", 0, 0);
    auto* copy = new CTextLineCopy(*line);
    copy->ownsWords = true;
    // clear() only forgets the pointers. Without it, deleting the line would take the words that
    // the copy reads and deletes below.
    line->children.clear();  // hand the words to the copy
    delete line;
    EXPECT_EQ(dynamic_cast<CTextWord*>(copy->children.back())->text, L"beta");
    delete copy;
}

TEST(TextLineCopy, CopiesTheBoxAndFlagsButNotTheParagraphMeasures) {
    std::unique_ptr<CTextLine> line(MakeTextLine(L"x", 5, 6));
    line->firstWordIndex = 7;
    line->paragraphFormat = true;
    line->needsFit = true;
    // Set against the value the copy is expected to hold: the copy ends up with true, so this
    // flag, unlike the two above, is not taken from the source.
    line->uniformFont = false;
    line->spaceBefore = 3;
    line->lineSpacingRule = kSpacingExact;
    line->columnRects.push_back(new RectF{1, 2, 3, 4});
    CTextLineCopy copy(*line);
    EXPECT_EQ(copy.x, line->x);
    EXPECT_EQ(copy.w, line->w);
    EXPECT_EQ(copy.firstWordIndex, 7);
    EXPECT_TRUE(copy.paragraphFormat);
    EXPECT_TRUE(copy.needsFit);
    EXPECT_TRUE(copy.uniformFont);
    EXPECT_EQ(copy.spaceBefore, 0);
    EXPECT_EQ(copy.lineSpacingRule, 0);
    EXPECT_TRUE(copy.columnRects.empty());
    EXPECT_FALSE(copy.ownsWords);
}

// Builds a block of two paragraphs with three lines and six words in all. Containers hold their
// parts in members, while lines hold their words in children. The caller owns the root.
CTextLine* MakeBlockTree() {
    auto* para1 =
        MakeContainer(kKindParagraph, {MakeTextLine(L"a b", 0, 0), MakeTextLine(L"c", 0, 20)});
    auto* para2 = MakeContainer(kKindParagraph, {MakeTextLine(L"d e f", 200, 0)});
    return MakeContainer(kKindBlock, {para1, para2});
}

TEST(TextLineCopy, BlockCopyMirrorsTheTreeAndBorrowsTheWords) {
    std::unique_ptr<CTextLine> block(MakeBlockTree());
    auto* copy = new CTextLineCopy(*block);
    ASSERT_EQ(copy->members.size(), 2u);
    // The cast succeeds only if the nested node is itself a copy, so it also rules out a tree that
    // points back at the source's paragraphs.
    auto* para = dynamic_cast<CTextLineCopy*>(copy->members.front());
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(para->kind, kKindParagraph);
    ASSERT_EQ(para->members.size(), 2u);
    auto* line = dynamic_cast<CTextLineCopy*>(para->members.front());
    ASSERT_NE(line, nullptr);
    auto* sourceLine =
        dynamic_cast<CTextLine*>(dynamic_cast<CTextLine*>(block->members.front())->members.front());
    // Compares pointers, not text: the copied line must list the very same word objects in the
    // same order.
    EXPECT_EQ(line->children, sourceLine->children);
    delete copy;  // borrowed words survive in the source
    EXPECT_EQ(dynamic_cast<CTextWord*>(sourceLine->children.front())->text, L"a");
}

TEST(TextLineCopy, OwningBlockCopyDeletesEveryBorrowedWord) {
    CTextLine* block = MakeBlockTree();
    auto* copy = new CTextLineCopy(*block);
    // Set on the root alone, although the words hang two levels below it in the line copies, so
    // deleting the root has to reach them there.
    copy->ownsWords = true;
    // Take the words away from the source so each word has one owner: the copy.
    for (CTextBase* para : block->members) {
        for (CTextBase* line : dynamic_cast<CTextLine*>(para)->members) {
            dynamic_cast<CTextLine*>(line)->children.clear();
        }
    }
    delete block;
    delete copy;  // a leak or double free shows under the sanitizers
}

TEST(TextLineCopy, GroupsAndTablesCopyNoContent) {
    std::unique_ptr<CTextLine> group(MakeContainer(kKindGroup, {MakeTextLine(L"g", 0, 0)}));
    CTextLineCopy groupCopy(*group);
    EXPECT_TRUE(groupCopy.members.empty());
    EXPECT_TRUE(groupCopy.children.empty());

    std::unique_ptr<CLogicTable> table(MakeGridTable({0, 10}, {0, 10}, true));
    // A CLogicTable is also a CTextLine, so this constructor accepts it. The copy keeps the kind
    // but none of the cells' text.
    CTextLineCopy tableCopy(*table);
    EXPECT_EQ(tableCopy.kind, kKindTable);
    EXPECT_TRUE(tableCopy.members.empty());
    EXPECT_TRUE(tableCopy.children.empty());
}

// The checked casts answer by class, as a dynamic_cast does, never by kind: a copy of a table
// keeps the table's kind but is no table.
TEST(TextItems, CastsAnswerByClass) {
    CTextWord word;
    CTextLine line(kKindParagraph);
    std::unique_ptr<CLogicTable> table(MakeGridTable({0, 10}, {0, 10}, true));
    CTextLineCopy tableCopy(*table);
    CTextPage page;
    // One row per item, with the answer expected from each of the three casts. The table is the
    // one row with two hits, since its class derives from CTextLine, and the null row shows that
    // null may be passed in and comes back as null.
    struct Case {
        const char* name;
        CTextBase* item;
        bool word;
        bool line;
        bool table;
    };
    const Case cases[] = {
        {"word", &word, true, false, false},       {"line", &line, false, true, false},
        {"table", table.get(), false, true, true}, {"table copy", &tableCopy, false, true, false},
        {"page", &page, false, false, false},      {"null", nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        // Through a const pointer the const versions of the casts are called. They are compared
        // with dynamic_cast by pointer, not just by hit or miss.
        const CTextBase* constItem = c.item;
        EXPECT_EQ(AsWord(c.item) != nullptr, c.word) << c.name;
        EXPECT_EQ(AsLine(c.item) != nullptr, c.line) << c.name;
        EXPECT_EQ(AsTable(c.item) != nullptr, c.table) << c.name;
        EXPECT_EQ(AsWord(constItem), dynamic_cast<const CTextWord*>(constItem)) << c.name;
        EXPECT_EQ(AsLine(constItem), dynamic_cast<const CTextLine*>(constItem)) << c.name;
        EXPECT_EQ(AsTable(constItem), dynamic_cast<const CLogicTable*>(constItem)) << c.name;
    }
}

TEST(LogicTable, CopyKeepsGridSpansBordersAndFillsWithoutContent) {
    std::unique_ptr<CLogicTable> table(MakeGridTable({0, 20, 40}, {0, 30, 60, 90}, true));
    ASSERT_EQ(table->cells.size(), 6u);
    // One cell gets values that stand out, so that the checks at the end can tell copied fills and
    // borders from those of a fresh cell.
    table->cells[4]->fillRed = 200;
    table->cells[4]->fillValue = 1;
    table->cells[4]->borders.widths[kSideTop] = 1.5f;
    table->cells[4]->borders.sides[kSideTop].lineValue = 255;

    CLogicTable copy(*table);
    EXPECT_EQ(copy.RowCount(), 2);
    EXPECT_EQ(copy.ColumnCount(), 3);
    EXPECT_EQ(copy.rowEdges, table->rowEdges);
    EXPECT_EQ(copy.columnEdges, table->columnEdges);
    EXPECT_EQ(copy.x, table->x);
    EXPECT_EQ(copy.h, table->h);
    ASSERT_EQ(copy.cells.size(), 6u);
    for (size_t i = 0; i < copy.cells.size(); ++i) {
        EXPECT_EQ(copy.cells[i]->content, nullptr);
        // The copy must have cells of its own; shared ones would be deleted twice.
        EXPECT_NE(copy.cells[i], table->cells[i]);
        EXPECT_EQ(copy.cells[i]->firstRow, table->cells[i]->firstRow);
        EXPECT_EQ(copy.cells[i]->lastColumn, table->cells[i]->lastColumn);
    }
    EXPECT_EQ(copy.cells[4]->fillRed, 200);
    EXPECT_EQ(copy.cells[4]->fillValue, 1);
    EXPECT_EQ(copy.cells[4]->borders.widths[kSideTop], 1.5f);
    EXPECT_EQ(copy.cells[4]->borders.sides[kSideTop].lineValue, 255);
    EXPECT_TRUE(copy.children.empty());
    EXPECT_TRUE(copy.members.empty());
}

// Creates a small file and returns its path. The process id keeps test processes running side by
// side apart, but the same name used twice in one process gives the same file. The stream is a
// temporary, so the file is written and closed before the return. Removing it is up to the test.
std::filesystem::path TempFile(const char* name) {
    auto path = std::filesystem::temp_directory_path() /
                (std::string("paginor-model-") + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path) << "jpeg";
    return path;
}

TEST(TextPage, DestroyingThePageRemovesItsImageFileOnly) {
    auto imageFile = TempFile("page.jpg");
    auto bystander = TempFile("other.jpg");
    {
        // The inner block ends the builder's life, and the page's with it, before the files are
        // checked.
        PageBuilder builder;
        builder.page().imagePath = imageFile.string();
        builder.AddItem(MakeTextLine(L"text", 10, 10));
        builder.AddGraphic(MakeFilledRect(0, 0, 10, 10));
        builder.AddImage(MakeJpegImage(0, 0, 5, 5));
        builder.AddTextBox(MakeTextBox(MakeTextLine(L"box", 0, 100), 90));
    }
    EXPECT_FALSE(std::filesystem::exists(imageFile));
    EXPECT_TRUE(std::filesystem::exists(bystander));
    {
        PageBuilder builder;  // empty path: no file is touched
    }
    EXPECT_TRUE(std::filesystem::exists(bystander));
    std::filesystem::remove(bystander);
}

TEST(TextPage, DoesNotFreeBorrowedAreasRulingsOrLinks) {
    // Declared outside the inner block so that they outlive the page. If the page deleted one of
    // them, its unique_ptr would delete it again; for the ruling, which has no check below, that
    // is the only sign.
    auto area = std::make_unique<CMarkedArea>();
    auto link = std::make_unique<PageLink>();
    auto ruling = std::make_unique<PageGraphic>();
    {
        PageBuilder builder;
        builder.page().imageAreas.push_back(area.get());
        builder.page().links.push_back(link.get());
        builder.page().horizontalRulings.push_back(ruling.get());
    }
    EXPECT_EQ(area->page, -1);  // still alive; the sanitizer reports a use after free otherwise
    EXPECT_EQ(link->kind, 0);
}

TEST(TextPage, FreesItsDetectedTableAreasWithTheirTables) {
    // The count is compared with its value at the start, not with zero, so words alive elsewhere
    // do not matter.
    const int64_t wordsBefore = CTextWord::LiveCount();
    {
        PageBuilder builder;
        CMarkedArea* area = MakeTableArea({10, 30}, {10, 60});
        area->table = MakeGridTable({10, 30}, {10, 60}, true);
        builder.page().tableAreas.push_back(area);
        // Makes sure that words were really created; otherwise the equal counts at the end would
        // prove nothing.
        EXPECT_GT(CTextWord::LiveCount(), wordsBefore);
    }
    // The leak checker reports the area otherwise; the cell's words go with its table.
    EXPECT_EQ(CTextWord::LiveCount(), wordsBefore);
}

}  // namespace
