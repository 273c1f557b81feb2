// The table passes with the text-structure builders over seeded random pages: every word owned
// once, every cell's words inside the cell, every table a sound grid, and the laid-out page
// still sound afterwards.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "layout/layout_pipelines.h"
#include "layout/table_detection.h"
#include "layout/table_grid.h"
#include "page_invariants.h"
#include "random_page.h"
#include "support/page_builder.h"

namespace {

using namespace nsPDFData;
using layouttest::PageOptions;
using layouttest::RandomPage;
using layouttest::SeededEntropy;

// Also rejects huge values and negative sizes, so that `CellWords` can leave out boxes whose
// arithmetic would mean nothing.
bool Finite(const RectF& r) {
    for (float v : {r.x, r.y, r.w, r.h}) {
        if (!std::isfinite(v) || std::fabs(v) > 1e6f) return false;
    }
    return r.w >= 0 && r.h >= 0;
}

// A frame of rules around part of the page, sometimes with inner rules.
void AddRules(CTextPage& page, layouttest::Entropy& e) {
    // The upper limits depend on the corner drawn first, so the frame ends at 560 across and 740
    // down at the latest: with x at 300 the width is at most 260.
    const float x = e.Between(20, 300), y = e.Between(30, 400);
    const float w = e.Between(60, 560 - x), h = e.Between(40, 740 - y);
    const auto rule = [&](float x1, float y1, float x2, float y2) {
        page.graphics.push_back(testkit::MakeLinePath(x1, y1, x2, y2));
    };
    rule(x, y, x + w, y);
    rule(x, y + h, x + w, y + h);
    rule(x, y, x, y + h);
    rule(x + w, y, x + w, y + h);
    for (uint32_t k = e.Below(3); k > 0; --k) {
        const float at = e.Between(y, y + h);
        rule(x, at, x + w, at);
    }
    if (e.Chance(30)) {
        const float at = e.Between(x, x + w);
        rule(at, y, at, y + h);
    }
}

// Collects problems as text in the caller's list instead of asserting at once, so that the test
// can report them together with the seed. It keeps a reference, so the list must outlive the
// checker.
class Checker {
public:
    explicit Checker(std::vector<std::string>& problems) : problems_(problems) {}

    // A sound grid has edges that never decrease (equal ones pass) and cells that cover each slot
    // exactly once. Rows and columns count from 1: in a 2 by 2 table, a cell over r1c1 to r1c2
    // plus one each for r2c1 and r2c2 passes.
    void Grid(const CLogicTable& table, const std::string& where) {
        for (size_t k = 1; k < table.rowEdges.size(); ++k) {
            if (table.rowEdges[k] < table.rowEdges[k - 1]) Problem(where + ": row edges unsorted");
        }
        for (size_t k = 1; k < table.columnEdges.size(); ++k) {
            if (table.columnEdges[k] < table.columnEdges[k - 1])
                Problem(where + ": column edges unsorted");
        }
        std::map<std::pair<int, int>, int> covered;
        for (const LogicTableCell* cell : table.cells) {
            // Such a cell is left out of the count, as its span could name slots that do not
            // exist.
            if (!CellInGrid(table, *cell)) {
                Problem(where + ": cell outside the grid");
                continue;
            }
            for (int r = cell->firstRow; r <= cell->lastRow; ++r)
                for (int c = cell->firstColumn; c <= cell->lastColumn; ++c) ++covered[{r, c}];
        }
        for (int r = 1; r <= table.RowCount(); ++r) {
            for (int c = 1; c <= table.ColumnCount(); ++c) {
                // Looking up a slot no cell touched creates it with 0, so holes and overlaps (2 or
                // more) both fail here.
                if (covered[{r, c}] != 1) Problem(where + ": slot not covered exactly once");
            }
        }
    }

    // Words of filled cells lie inside their cell (to a point, the text's own rounding).
    void CellWords(const CLogicTable& table) {
        for (const LogicTableCell* cell : table.cells) {
            // `Grid` reports these cells; their indices name no usable edges for a box.
            if (!CellInGrid(table, *cell)) continue;
            const RectF box = CellRect(table, *cell);
            Words(cell->content, [&](const CTextWord& word) {
                const RectF w = RectOf(word);
                if (!Finite(w) || !Finite(box)) return;
                // Only the centre counts, with one unit of tolerance. For a cell from 100 to 150,
                // a word 20 wide at x 140 has its centre at 150 and passes; at x 142 the centre is
                // 152 and it is reported.
                const float cx = w.x + 0.5f * w.w, cy = w.y + 0.5f * w.h;
                if (cx < box.x - 1 || cx > box.x + box.w + 1 || cy < box.y - 1 ||
                    cy > box.y + box.h + 1) {
                    std::ostringstream s;
                    s << "word at (" << w.x << "," << w.y << "," << w.w << "," << w.h
                      << ") outside its cell (" << box.x << "," << box.y << "," << box.w << ","
                      << box.h << ")";
                    Problem(s.str());
                }
            });
        }
    }

    // Walks the tree depth first and hands each word to `visit`. A null item fails both casts and
    // ends the walk, so a cell without content needs no check by the caller.
    template <typename Visit>
    static void Words(const CTextBase* item, const Visit& visit) {
        if (const auto* word = dynamic_cast<const CTextWord*>(item)) return visit(*word);
        const auto* line = dynamic_cast<const CTextLine*>(item);
        if (!line) return;
        for (const CTextBase* child : line->children) Words(child, visit);
        for (const CTextBase* member : line->members) Words(member, visit);
    }

    void Problem(const std::string& text) {
        // The cap keeps a failure readable; a single entry is enough to fail the test.
        if (problems_.size() < 20) problems_.push_back(text);
    }

private:
    std::vector<std::string>& problems_;
};

// One entropy stream feeds the text and then the rules, so a seed always gives the same page.
// Changing the number or order of draws changes the pages of all seeds.
RandomPage MakePage(uint32_t seed, const PageOptions& options) {
    SeededEntropy entropy(seed);
    RandomPage random = layouttest::MakeRandomPage(entropy, options);
    AddRules(*random.page, entropy);
    return random;
}

// The two options never meet: multiples of 4 are even, seeds ending in 3 are odd. Seed 4 has
// duplicates, seed 13 extremes, seed 5 neither.
PageOptions OptionsFor(uint32_t seed) {
    PageOptions options;
    options.duplicates = seed % 4 == 0;
    options.extremes = seed % 10 == 3;
    return options;
}

// Automatic detection with the builder the flags choose, then the text-box layout.
std::vector<std::string> DetectAndLayOut(uint32_t seed, bool structure, bool individual) {
    const PageOptions options = OptionsFor(seed);
    RandomPage random = MakePage(seed, options);
    CTextPage& page = *random.page;
    std::vector<std::string> problems;
    Checker check(problems);
    GroupList none;
    DetectTables(page, none, structure, individual);
    // The tables are checked before the layout runs, so a problem found here comes from detection
    // alone.
    for (const CMarkedArea* area : page.tableAreas) {
        check.Grid(*area->table, "detected table");
        check.CellWords(*area->table);
    }
    LayoutTextBoxPage(page);
    layouttest::InvariantOptions invariants;
    // The options that made the page decide what can be demanded of it: the check for all words is
    // dropped with duplicates, the box check with extreme values.
    invariants.allWords = !options.duplicates;
    invariants.checkBoxes = !options.extremes;
    for (const std::string& p : layouttest::CheckLaidOutPage(page, random.tags, invariants)) {
        problems.push_back(p);
    }
    return problems;
}

// The preview's analysis of random areas by each method.
std::vector<std::string> AnalyzeAreas(uint32_t seed) {
    RandomPage random = MakePage(seed, OptionsFor(seed));
    CTextPage& page = *random.page;
    // A stream of its own keeps the areas independent of how many draws the page took.
    SeededEntropy e(seed * 7919u);
    std::vector<std::string> problems;
    Checker check(problems);
    // The flags give a different method each round: 0 uses the borders, 1 the text structure, 2
    // individual data, which wins when both flags are set.
    for (int k = 0; k < 3; ++k) {
        CMarkedArea area;
        area.x = e.Between(0, 500);
        area.y = e.Between(0, 700);
        // The size is limited by the position, which keeps the area within 612 by 792. It may come
        // out as zero, and an area may end up without a table, hence the test below.
        area.w = e.Between(0, 612 - area.x);
        area.h = e.Between(0, 792 - area.y);
        DetectTableInArea(area, page, k >= 1, k == 2);
        if (area.table) check.Grid(*area.table, "analysed area");
    }
    return problems;
}

std::string Join(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += "\n  " + p;
    return text;
}

TEST(StructureInvariants, SeededPagesThroughDetection) {
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        // 0 sets neither flag, 1 structure, 2 individual. Each run builds its page anew from the
        // seed, because detection moves words from the page into tables.
        for (int flags = 0; flags <= 2; ++flags) {
            const auto problems = DetectAndLayOut(seed, flags == 1, flags == 2);
            ASSERT_TRUE(problems.empty())
                << "seed " << seed << " flags " << flags << Join(problems);
        }
    }
}

TEST(StructureInvariants, SeededPagesThroughAreaAnalysis) {
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        const auto problems = AnalyzeAreas(seed);
        ASSERT_TRUE(problems.empty()) << "seed " << seed << Join(problems);
    }
}

}  // namespace
