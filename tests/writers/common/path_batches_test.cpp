#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/page_builder.h"
#include "writers/common/path_batches.h"

namespace {

using namespace testkit;
using Batches = std::vector<std::vector<size_t>>;

// A page's drawings in order; a null path with a box stands for a picture.
struct Page {
    std::vector<std::unique_ptr<PageGraphicGroup>> owned;
    std::vector<PathBatchEntry> entries;

    void Add(PageGraphicGroup* path) {
        owned.emplace_back(path);
        entries.push_back({path, {path->x, path->y, path->w, path->h}});
    }
    void AddPicture(float x, float y, float w, float h) {
        entries.push_back({nullptr, {x, y, w, h}});
    }
    Batches Run() const { return BatchPaths(entries); }
};

const Color kGrey{241, 241, 241};
const Color kRed{255, 0, 0};

// Rules of one stroke join wherever they stand on the page; any difference of stroke keeps
// them apart.
TEST(PathBatches, RulesOfOneStrokeShareAShape) {
    Page page;
    page.Add(MakeLinePath(50, 50, 550, 50, 0.5f));
    page.Add(MakeLinePath(50, 790, 550, 790, 0.5f));
    page.Add(MakeLinePath(50, 400, 50, 500, 0.5f));
    page.Add(MakeLinePath(50, 60, 550, 60, 1.0f));  // wider
    page.Add(MakeLinePath(50, 70, 550, 70, 0.5f, kRed));
    page.Add(MakeLinePath(50, 80, 550, 80, 0.5f));
    page.owned.back()->pieces.front()->dashStyle = nsPDFData::kDashDashed;
    EXPECT_EQ(page.Run(), (Batches{{0, 1, 2}, {3}, {4}, {5}}));
}

// A listing's shading: per line a left rule, a filled band and a right rule of one grey.
// Rules move under the bands of their own colour, bands touch but never overlap: one shape
// for the rules, one for the bands.
TEST(PathBatches, ShadedListingIsAShapeForEachPaint) {
    Page page;
    for (int line = 0; line < 5; ++line) {
        const float top = 80 + 11 * line;
        page.Add(MakeLinePath(55, top, 55, top + 11, 3, kGrey));
        page.Add(MakeFilledRect(56.5f, top, 510, 11, kGrey));
        page.Add(MakeLinePath(568, top, 568, top + 11, 3, kGrey));
    }
    EXPECT_EQ(page.Run(), (Batches{{0, 2, 3, 5, 6, 8, 9, 11, 12, 14}, {1, 4, 7, 10, 13}}));
}

// A path joins an earlier one only if nothing drawn between that covers it paints another
// colour: else it would slip under that drawing.
TEST(PathBatches, APathDoesNotSlipUnderAnotherColour) {
    const struct {
        const char* name;
        bool picture;
        float x;  // left of the drawing between, 20 wide, across the second rule
        Color colour;
        bool joins;
    } cases[] = {{"red box over the rule", false, 100, kRed, false},
                 {"red box beside the rule", false, 400, kRed, true},
                 {"black box over the rule", false, 100, {}, true},
                 {"picture over the rule", true, 100, {}, false},
                 {"picture beside the rule", true, 400, {}, true}};
    for (const auto& c : cases) {
        Page page;
        page.Add(MakeLinePath(50, 100, 300, 100));
        if (c.picture)
            page.AddPicture(c.x, 190, 20, 20);
        else
            page.Add(MakeFilledRect(c.x, 190, 20, 20, c.colour));
        page.Add(MakeLinePath(50, 200, 300, 200));
        const Batches want = c.joins ? Batches{{0, 2}, {1}} : Batches{{0}, {1}, {2}};
        EXPECT_EQ(page.Run(), want) << c.name;
    }
}

// Fills of one shape must not overlap: a reader may leave their common part empty.
TEST(PathBatches, OverlappingFillsKeepApart) {
    Page page;
    page.Add(MakeFilledRect(0, 0, 100, 10, kGrey));
    page.Add(MakeFilledRect(0, 10, 100, 10, kGrey));  // touches the first
    page.Add(MakeFilledRect(50, 5, 100, 10, kGrey));  // overlaps both
    page.Add(MakeFilledRect(0, 20, 100, 10, kGrey));
    EXPECT_EQ(page.Run(), (Batches{{0, 1}, {2, 3}}));
}

// Only straight strokes without fill and closed fills without stroke share a shape.
TEST(PathBatches, OtherPathsStandAlone) {
    const auto curved = [] {
        PageGraphicGroup* path = MakeLinePath(0, 0, 100, 0);
        path->pieces.front()->points[2] = {30, 40};
        path->pieces.front()->points[3] = {70, 40};
        path->pieces.front()->curve = true;
        return path;
    };
    const auto besideText = [] {
        PageGraphicGroup* path = MakeFilledRect(0, 0, 8, 8);
        path->besideText = true;
        return path;
    };
    const auto strokedFill = [] {
        PageGraphicGroup* path = MakeFilledRect(0, 0, 8, 8);
        path->pieces.back()->stroked = true;
        return path;
    };
    const auto openFill = [] {
        PageGraphicGroup* path = MakeLinePath(0, 0, 100, 0);
        path->filled = true;
        return path;
    };
    PageGraphicGroup* (*const makers[])() = {+curved, +besideText, +strokedFill, +openFill};
    for (auto make : makers) {
        Page page;
        page.Add(make());
        page.Add(make());
        EXPECT_FALSE(IsBatchablePath(*page.owned.front()));
        EXPECT_EQ(page.Run(), (Batches{{0}, {1}}));
    }
    Page empty;
    empty.Add(new PageGraphicGroup);
    EXPECT_FALSE(IsBatchablePath(*empty.owned.front()));
}

// A page of many thousand rules still ends in shapes of bounded size, fast.
TEST(PathBatches, ManyRulesMakeBoundedShapes) {
    Page page;
    for (int i = 0; i < 20000; ++i) page.Add(MakeLinePath(0, i * 0.04f, 100, i * 0.04f, 0.01f));
    const Batches batches = page.Run();
    EXPECT_LE(batches.size(), 60u);
    size_t total = 0;
    for (const auto& batch : batches) {
        EXPECT_LE(batch.size(), 500u);
        total += batch.size();
    }
    EXPECT_EQ(total, 20000u);
}

}  // namespace
