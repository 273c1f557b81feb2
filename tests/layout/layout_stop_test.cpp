// The long passes of layout stop for a cancel: a job asked to stop leaves its page as the pass
// found it, where the same page without a stop is changed by the pass.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "layout/block_merging.h"
#include "layout/column_sections.h"
#include "layout/flow_layout.h"
#include "layout/formula_rows.h"
#include "layout/line_merging.h"
#include "layout/paragraphs.h"
#include "layout/table_detection.h"
#include "layout_test_util.h"
#include "table_test_pages.h"
#include "util/job_signals.h"

namespace {

using namespace layouttest;

// The page's tree: each container with its members and children, each word by its text; and
// the detected tables.
std::string Shape(const CTextBase* item) {
    if (const auto* word = dynamic_cast<const CTextWord*>(item)) {
        return std::string(word->text.begin(), word->text.end());
    }
    const CTextLine* line = AsLine(item);
    if (!line) return "?";
    std::string shape = "(" + std::to_string(line->kind);
    for (const CTextBase* member : line->members) shape += " " + Shape(member);
    for (const CTextBase* child : line->children) shape += " " + Shape(child);
    return shape + ")";
}

std::string Shape(const CTextPage& page) {
    std::string shape;
    for (const CTextBase* item : page.items) shape += Shape(item) + "\n";
    return shape + "tables " + std::to_string(page.tableAreas.size()) + ", text boxes " +
           std::to_string(page.textBoxes.size());
}

CTextLine* ParaAt(const std::wstring& text, float left, float right, float y, int key) {
    return MakeContainer(kKindParagraph, {BoxLine(text, left, y, right - left, 14.4f, key)});
}

CTextLine* Band(std::initializer_list<CTextBase*> paras) {
    return MakeContainer(kKindBlock, paras);
}

// Two collected lines, the second drawn again over the first.
void ShadowedLine(PageBuilder& b) {
    AddCollectedLine(b, L"Hello world", 100, 100, {}, 0);
    AddCollectedLine(b, L"Hello world", 100.5f, 100.5f, {}, 2);
}

// A block of two paragraphs that overlap across.
void OverlappingParagraphs(PageBuilder& b) {
    b.AddItem(Band({ParaAt(L"left", 100, 200, 100, 0), ParaAt(L"right", 150, 250, 130, 1)}));
}

// A paragraph of two lines on one band, side by side.
void LinesOnOneBand(PageBuilder& b) {
    b.AddItem(Band({MakeContainer(
        kKindParagraph, {MakeTextLine(L"left", 100, 100), MakeTextLine(L"right", 120, 102.16f)})}));
}

// A display formula read as lines across its baselines: "x = 1" ending in a numerator, "2 + 3"
// from its denominator to the next numerator, "4 + ...".
void FormulaLines(PageBuilder& b) {
    struct Placed {
        const wchar_t* text;
        float x;
        float baseline;
    };
    const std::vector<std::vector<Placed>> lines = {
        {{L"x", 150, 130}, {L"=", 157, 130}, {L"1", 168, 123.2f}},
        {{L"2", 168, 136.8f}, {L"+", 176, 130}, {L"3", 186, 123.2f}},
        {{L"4", 186, 136.8f}, {L"+", 194, 130}, {L"...", 202, 130}}};
    int key = 0;
    for (const auto& placed : lines) {
        CTextLine* line = MakeLine({});
        for (const Placed& p : placed) {
            CTextWord* word =
                MakeWord(p.text, p.x, p.baseline - 9.0f, 5.0f, 14.0f, SizedFont(10), {}, key++);
            word->baseline = p.baseline;
            line->children.push_back(word);
        }
        FitBoxToChildren(*line);
        b.AddItem(Collected(line));
    }
}

struct StopCase {
    const char* pass;
    std::function<void(PageBuilder&)> build;
    std::function<void(CTextPage&)> run;
};

const StopCase kCases[] = {
    {"line merging", ShadowedLine, [](CTextPage& page) { MergeOverlappingLines(page); }},
    {"line merging for reflow", ShadowedLine,
     [](CTextPage& page) { MergeOverlappingLinesForReflow(page); }},
    {"block merging",
     [](PageBuilder& b) {
         AddCollectedLine(b, L"upper", 100, 100, {}, 0);
         AddCollectedLine(b, L"lower", 300, 105, {}, 1);
     },
     [](CTextPage& page) { MergeOverlappingBlocks(page); }},
    {"paragraph merging of a block", OverlappingParagraphs,
     [](CTextPage& page) { MergeBlockLines(*AsLine(page.items.front()), page.stop); }},
    {"paragraph merging of a reflowed block", OverlappingParagraphs,
     [](CTextPage& page) { MergeReflowParagraphs(*AsLine(page.items.front()), page.stop); }},
    {"paragraphs", LinesOnOneBand, [](CTextPage& page) { BuildParagraphs(page); }},
    {"reflowed paragraphs", LinesOnOneBand, [](CTextPage& page) { BuildReflowParagraphs(page); }},
    {"column sections",
     [](PageBuilder& b) {
         for (int i = 0; i < 3; ++i) {
             const float y = 100.0f + 20.0f * static_cast<float>(i);
             b.AddItem(Band({ParaAt(L"L" + std::to_wstring(i), 50, 250, y, i),
                             ParaAt(L"R" + std::to_wstring(i), 300, 500, y, 10 + i)}));
         }
     },
     [](CTextPage& page) { BuildColumnSections(page); }},
    {"blocks by columns",
     [](PageBuilder& b) {
         b.AddItem(Band({ParaAt(L"L0", 50, 250, 100, 0), ParaAt(L"R0", 300, 500, 100, 1)}));
         b.AddItem(Band({ParaAt(L"L1", 60, 240, 120, 2), ParaAt(L"R1", 310, 490, 120, 3)}));
     },
     [](CTextPage& page) { MergeBlocksByColumns(page); }},
    {"flow layout",
     [](PageBuilder& b) {
         b.page().measureText = &FakeMeasure;
         for (int i = 0; i < 3; ++i) {
             CTextLine* line = SizedTextLine(kFullLine, 100, 72.0f + 40.0f * static_cast<float>(i));
             CTextLine* para = MakeContainer(kKindParagraph, {line});
             SetRect(*para, RectOf(*line));
             b.AddItem(MakeContainer(kKindBlock, {para}));
         }
     },
     [](CTextPage& page) { AnalyzeFlowLayout(page); }},
    {"formula rows", FormulaLines, [](CTextPage& page) { SplitFormulaRows(page); }},
    {"table detection",
     [](PageBuilder& b) {
         tabletest::AddRuledGrid(b, {100, 130, 160}, {100, 200, 300});
         tabletest::AddTextBlock(b, L"one", 110, 105, 0);
         tabletest::AddTextBlock(b, L"two", 210, 135, 1);
     },
     [](CTextPage& page) {
         GroupList none;
         DetectTables(page, none, false, false);
     }},
};

// The page after the pass, run with the job's stop request (which the page carries) raised or
// not.
std::string ShapeAfter(const StopCase& c, bool stop, std::string& before) {
    PageBuilder builder;
    c.build(builder);
    before = Shape(builder.page());
    std::atomic<bool> request{stop};
    builder.page().stop = StopToken(&request);
    c.run(builder.page());
    return Shape(builder.page());
}

TEST(LayoutStop, AStoppedPassLeavesThePageAsItWas) {
    for (const StopCase& c : kCases) {
        SCOPED_TRACE(c.pass);
        std::string before;
        const std::string done = ShapeAfter(c, false, before);
        // Else the case would show nothing: the pass must change its page when not stopped.
        ASSERT_NE(done, before);
        EXPECT_EQ(ShapeAfter(c, true, before), before);
    }
}

}  // namespace
