// Words that begin a text run of the page and stand apart from the word before them.

#include "layout/run_gaps.h"

#include <gtest/gtest.h>

#include "support/page_builder.h"

namespace nsPDFData {
namespace {

using testkit::FontSpec;
using testkit::MakeContainer;
using testkit::MakeLine;
using testkit::MakeWord;

// "of" then "1" a gap apart at 10 pt, "1" beginning a run or not.
TEST(RunGaps, RunsSetApartByAnyGapFollowABlank) {
    const struct {
        float gap;
        bool startsRun;
        bool followsSpace;  // before
        bool blank;         // after
    } cases[] = {
        {0.43f, true, false, true},    // a cell's text right after the cell before
        {0.2f, true, false, false},    // kerning-sized: one word
        {0.0f, true, false, false},    // touching runs (a bold first letter)
        {-0.5f, true, false, false},   // set back over the word before
        {0.43f, false, false, false},  // glyphs of one run
        {0.0f, false, true, true},     // a blank the page drew stays
    };
    for (const auto& c : cases) {
        FontSpec font;
        font.size = 10;
        CTextWord* of = MakeWord(L"of", 100, 50, 8.4f, 11, font);
        CTextWord* one = MakeWord(L"1", 108.4f + c.gap, 50, 5.6f, 11, font);
        one->startsRun = c.startsRun;
        one->followsSpace = c.followsSpace;
        of->startsRun = true;
        CTextPage page;
        page.items.push_back(
            MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {MakeLine({of, one})})}));
        PartRunsSetApart(page);
        EXPECT_EQ(one->followsSpace, c.blank) << c.gap << " " << c.startsRun;
        EXPECT_FALSE(of->followsSpace);
    }
}

}  // namespace
}  // namespace nsPDFData
