// The page walk: everything the writers read, in their order, nothing twice, nothing changed.

#include "model/page_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/page_builder.h"

namespace {

using namespace nsPDFData;

// A page with a block of two paragraphs (a line, then a table of two cells, one of them
// holding a line), a second block, and a text box holding a line.
std::unique_ptr<CTextPage> SamplePage() {
    auto page = std::make_unique<CTextPage>();
    CLogicTable* table = testkit::MakeGridTable({0, 10}, {0, 10, 20});
    table->cells[1]->content = testkit::MakeLine({testkit::MakeWord(L"cell", 10, 0, 10, 10)});
    CTextLine* first = testkit::MakeContainer(
        kKindParagraph, {testkit::MakeLine({testkit::MakeWord(L"one", 0, 0, 10, 10),
                                            testkit::MakeWord(L"two", 12, 0, 10, 10)})});
    CTextLine* second = testkit::MakeContainer(kKindParagraph, {table});
    page->items.push_back(testkit::MakeContainer(kKindBlock, {first, second}));
    page->items.push_back(testkit::MakeContainer(
        kKindBlock,
        {testkit::MakeContainer(
            kKindParagraph, {testkit::MakeLine({testkit::MakeWord(L"three", 0, 50, 10, 10)})})}));
    page->textBoxes.push_back(
        testkit::MakeTextBox(testkit::MakeLine({testkit::MakeWord(L"boxed", 0, 90, 10, 10)})));
    return page;
}

TEST(PageWalk, ReadsEveryLevelInTheWritersOrder) {
    const std::unique_ptr<CTextPage> page = SamplePage();
    std::vector<std::wstring> seen;
    PageWalker walker;
    walker.enter = [&](const CTextLine& l) { seen.push_back(L"<" + std::to_wstring(l.kind)); };
    walker.leave = [&](const CTextLine& l) { seen.push_back(std::to_wstring(l.kind) + L">"); };
    walker.word = [&](const CTextWord& w) { seen.push_back(w.text); };
    walker.table = [&](const CLogicTable&) { seen.push_back(L"<table"); };
    walker.leaveTable = [&](const CLogicTable&) { seen.push_back(L"table>"); };
    walker.cell = [&](const LogicTableCell&) { seen.push_back(L"cell"); };
    walker.textBox = [&](const PageTextBox&) { seen.push_back(L"box"); };
    WalkPage(*page, walker);
    const std::wstring block = std::to_wstring(kKindBlock);
    const std::wstring para = std::to_wstring(kKindParagraph);
    const std::wstring line = std::to_wstring(kKindLine);
    const std::vector<std::wstring> expected = {
        L"<" + block, L"<" + para, L"<" + line, L"one",      L"two",       line + L">",
        para + L">",  L"<" + para, L"<table",   L"cell",     L"cell",      L"<" + line,
        L"cell",      line + L">", L"table>",   para + L">", block + L">", L"<" + block,
        L"<" + para,  L"<" + line, L"three",    line + L">", para + L">",  block + L">",
        L"box",       L"<" + line, L"boxed",    line + L">"};
    EXPECT_EQ(seen, expected);
}

TEST(PageWalk, WordsComeInReadingOrderAndEmptyCellsAreSkipped) {
    const std::unique_ptr<CTextPage> page = SamplePage();
    std::vector<std::wstring> words;
    ForEachWord(*page, [&](const CTextWord& w) { words.push_back(w.text); });
    EXPECT_EQ(words, (std::vector<std::wstring>{L"one", L"two", L"cell", L"three", L"boxed"}));
    // A re-flowed copy of a block is read like the block, by its class: its table is a copy
    // without content, read as a container of that kind rather than as a table.
    CTextLineCopy copy(static_cast<const CTextLine&>(*page->items.front()));
    std::vector<std::wstring> copied;
    PageWalker walker;
    walker.word = [&](const CTextWord& w) { copied.push_back(w.text); };
    walker.table = [&](const CLogicTable&) { copied.push_back(L"table"); };
    WalkItem(&copy, walker);
    EXPECT_EQ(copied, (std::vector<std::wstring>{L"one", L"two"}));
    // An empty walker walks without calling anything.
    WalkPage(*page, PageWalker{});
    WalkItem(nullptr, PageWalker{});
}

}  // namespace
