#pragma once

// Area text for the text-structure builder tests: pages of one-line blocks built with the test
// kit, copied the way table detection copies them.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "layout/ruling_lines.h"
#include "layout/table_detection.h"
#include "support/fake_measure.h"
#include "table_test_pages.h"

namespace structuretest {

using namespace tabletest;

// Owns a page measured with the fake measure and checks that its words are freed once.
class StructureTest : public ::testing::Test {
protected:
    void SetUp() override {
        wordsBefore_ = CTextWord::LiveCount();
        builder_->page().measureText = &testkit::FakeMeasure;
    }
    void TearDown() override {
        DeleteItemList(text_);
        builder_.reset();
        EXPECT_EQ(CTextWord::LiveCount(), wordsBefore_);
    }

    CTextPage& page() { return builder_->page(); }
    CTextLine* Block(const std::wstring& words, float x, float y, int key) {
        return AddTextBlock(*builder_, words, x, y, key);
    }
    // A block of several lines, one paragraph, `step` apart; keys start at `key` and jump by
    // `keyGap` between lines (0: each line continues the one before).
    CTextLine* Paragraph(const std::vector<std::wstring>& lines, float x, float y, float step,
                         int key, int keyGap = 10);
    // The copies of the page's blocks lying in the rectangle, as table detection takes them.
    ItemList& Collect(const RectF& rect) {
        CollectAreaText(page(), rect, text_);
        return text_;
    }
    ItemList& Collect() { return Collect(RectF{0, 0, page().w, page().h}); }

    std::unique_ptr<PageBuilder> builder_ = std::make_unique<PageBuilder>();
    ItemList text_;
    int64_t wordsBefore_ = 0;
};

// Boxes of the top-level items (bands), in list order.
std::vector<RectF> BandBoxes(const ItemList& list);
// Number of columns (members) of each band, in list order.
std::vector<size_t> ColumnCounts(const ItemList& list);
// The words of each band, joined by blanks, columns by " | ".
std::vector<std::wstring> BandTexts(const ItemList& list);

}  // namespace structuretest
