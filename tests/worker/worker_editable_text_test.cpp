// Whether a converted page carries editable text.

#include <gtest/gtest.h>

#include "support/page_builder.h"
#include "worker/editable_text.h"

namespace {

using namespace testkit;

// A page whose only block holds one paragraph with the given third-level item.
std::unique_ptr<CTextPage> PageWith(CTextBase* item) {
    PageBuilder builder;
    builder.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {item})}));
    return builder.Release();
}

// The table itself is not in a group; the cases that need one wrap it themselves.
CLogicTable* GroupedTable(bool withText) {
    return MakeGridTable({0, 10, 20}, {0, 30}, withText);
}

TEST(HasNoEditableText, FindsTextOnlyInLinesAndFilledCells) {
    // Each case holds a function, so its item is made only when its own page is built. The casts
    // are needed because a lambda converts to this pointer type only if it returns exactly
    // CTextBase*.
    const struct {
        const char* name;
        CTextBase* (*make)();
        bool noText;
    } cases[] = {
        {"line", [] { return static_cast<CTextBase*>(MakeTextLine(L"a b", 0, 0)); }, false},
        {"empty table", [] { return static_cast<CTextBase*>(GroupedTable(false)); }, true},
        {"table with text", [] { return static_cast<CTextBase*>(GroupedTable(true)); }, false},
        {"group of an empty table",
         [] { return static_cast<CTextBase*>(MakeContainer(kKindGroup, {GroupedTable(false)})); },
         true},
        {"group of a filled table",
         [] { return static_cast<CTextBase*>(MakeContainer(kKindGroup, {GroupedTable(true)})); },
         false},
        {"group of a line",
         [] {
             // A group is opened: the line inside it lies one level below the paragraph's items
             // and still counts as text.
             return static_cast<CTextBase*>(MakeContainer(kKindGroup, {MakeTextLine(L"x", 0, 0)}));
         },
         false},
        {"empty group", [] { return static_cast<CTextBase*>(MakeContainer(kKindGroup, {})); },
         true},
    };
    for (const auto& c : cases) {
        auto page = PageWith(c.make());
        EXPECT_EQ(HasNoEditableText(page->items), c.noText) << c.name;
    }
}

TEST(HasNoEditableText, LooksOnlyThreeLevelsDown) {
    PageBuilder empty;
    // A page without items has no editable text, so the answer is true rather than an error.
    EXPECT_TRUE(HasNoEditableText(empty.page().items));

    // A line at the top level or directly in a block is not looked at.
    PageBuilder shallow;
    shallow.AddItem(MakeTextLine(L"top", 0, 0));
    shallow.AddItem(MakeContainer(kKindBlock, {MakeTextLine(L"second", 0, 20)}));
    // Both lines hold text, yet the answer is true, because neither sits inside a paragraph within
    // a block.
    EXPECT_TRUE(HasNoEditableText(shallow.page().items));
}

}  // namespace
