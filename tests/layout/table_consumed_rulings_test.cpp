/*
 * Checks what remains of a page's rules once tables have used them. Consume splits the rules into
 * horizontal and vertical lines, marks on each the stretch that an area covers and then removes
 * those stretches from the page's graphics. Stretches reads back what is still drawn, so a test
 * can compare plain intervals. The last tests exercise the single steps: dropping marked graphics,
 * merging cut intervals and recomputing a group's box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "layout/consumed_rulings.h"
#include "table_test_pages.h"

using namespace tabletest;

namespace {

// The areas are handed out as owning pointers, so a test keeps them alive while Consume works with
// bare ones.
std::unique_ptr<CMarkedArea> Area(float x, float y, float w, float h) {
    auto area = std::make_unique<CMarkedArea>();
    area->x = x;
    area->y = y;
    area->w = w;
    area->h = h;
    return area;
}

// Splits the page's rules, marks those near each area and removes what the tables consumed.
void Consume(CTextPage& page, const std::vector<CMarkedArea*>& areas) {
    LineList horizontal, vertical;
    SplitRulingLines(page.graphics, horizontal, vertical, page.w, page.h);
    // Every area leaves its marks before anything is removed, so a rule shared by two tables
    // collects the cuts of both and is divided once.
    for (CMarkedArea* area : areas) {
        CollectAreaPageLines(*area, horizontal, vertical);
        for (PageGraphic* line : area->nearHorizontal) MarkLineUsedByTable(*line, *area);
        for (PageGraphic* line : area->nearVertical) MarkLineUsedByTable(*line, *area);
    }
    RemoveConsumedGraphics(page.graphics);
}

// Compared exactly, without tolerance; the ends used in these tests are whole numbers, which a
// float holds exactly.
struct Stretch {
    float start, end;
    bool operator==(const Stretch& o) const { return start == o.start && end == o.end; }
};

// Lets GoogleTest print the intervals when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Stretch& s) {
    return out << "[" << s.start << ", " << s.end << "]";
}

// The stretches the page still draws along x (horizontal pieces) or y (vertical ones), in
// graphics order, from the pieces' points and their boxes, which must agree.
std::vector<Stretch> Stretches(const CTextPage& page, bool horizontal) {
    std::vector<Stretch> out;
    for (const PageGraphicGroup* group : page.graphics) {
        for (const PageGraphic* piece : group->pieces) {
            // The limits start far outside any page, so the first point replaces both. Taking the
            // minimum and maximum makes the result independent of the direction in which a rule
            // was drawn.
            float lo = 1e9f, hi = -1e9f;
            for (const PointF& p : piece->points) {
                lo = std::min(lo, horizontal ? p.x : p.y);
                hi = std::max(hi, horizontal ? p.x : p.y);
            }
            EXPECT_FLOAT_EQ(lo, horizontal ? piece->x : piece->y);
            EXPECT_FLOAT_EQ(hi - lo, horizontal ? piece->w : piece->h);
            out.push_back({lo, hi});
        }
    }
    return out;
}

TEST(ConsumedRulings, LinesWithinTheTableGoLinesBesideItStay) {
    PageBuilder page;
    // The rule sticks out by 3 on the left and 2 on the right and lies 2 above the table, all
    // within the slack, so it disappears whole and leaves no stubs.
    AddRule(page, 97, 98, 302, 98);    // 4 units of slack at each end
    AddRule(page, 306, 50, 306, 250);  // 5 right of the table
    auto area = Area(100, 100, 200, 100);
    Consume(page.page(), {area.get()});
    ASSERT_EQ(page.page().graphics.size(), 1u);
    // The box begins half the line width left of the rule: 306 - 0.5.
    EXPECT_FLOAT_EQ(page.page().graphics[0]->x, 305.5f);  // untouched, box and all
}

TEST(ConsumedRulings, LineAcrossTheTableLeavesBothOuterParts) {
    PageBuilder page;
    PageGraphicGroup* rule = AddRule(page, 50, 150, 450, 150, 1, {10, 20, 30}, 4);
    auto area = Area(100, 100, 200, 100);
    Consume(page.page(), {area.get()});
    const auto& graphics = page.page().graphics;
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_EQ(graphics[0], rule);  // shortened in place
    // The rule covers 50 to 450 and the table takes 100 to 300. The last remaining stretch stays
    // in the original piece, and the one before it is appended to the graphics as a new group,
    // hence the order.
    EXPECT_EQ(Stretches(page.page(), true), (std::vector<Stretch>{{300, 450}, {50, 100}}));
    EXPECT_FLOAT_EQ(rule->x, 300);
    EXPECT_FLOAT_EQ(rule->w, 150);
    const PageGraphicGroup& before = *graphics[1];
    EXPECT_FLOAT_EQ(before.x, 50);
    EXPECT_FLOAT_EQ(before.w, 50);
    EXPECT_FALSE(before.filled);
    EXPECT_EQ(before.stamp, 4);
    EXPECT_EQ(before.red, 10);  // drawn in the colour of the rule it was cut from
    EXPECT_EQ(before.blue, 30);
}

TEST(ConsumedRulings, LinesRunningOutOfTheTableKeepTheirOuterPart) {
    PageBuilder page;
    AddRule(page, 150, 150, 500, 150);  // starts inside, runs out right
    AddRule(page, 200, 20, 200, 150);   // comes in from above
    auto area = Area(100, 100, 200, 100);
    Consume(page.page(), {area.get()});
    ASSERT_EQ(page.page().graphics.size(), 2u);
    // Each rule has only one part left and is shortened in place, so the graphics keep their
    // order: index 0 is the horizontal rule, index 1 the vertical one. The other entry of each
    // list is measured along the wrong axis and is ignored.
    EXPECT_EQ(Stretches(page.page(), true)[0], (Stretch{300, 500}));
    EXPECT_EQ(Stretches(page.page(), false)[1], (Stretch{20, 100}));
}

TEST(ConsumedRulings, TwoTablesOnOneRuleLeaveThreeStretches) {
    PageBuilder page;
    AddRule(page, 50, 150, 450, 150);
    auto left = Area(100, 100, 100, 100);
    auto right = Area(300, 100, 100, 100);
    Consume(page.page(), {left.get(), right.get()});
    // The tables take 100 to 200 and 300 to 400. The last stretch again keeps the original piece,
    // and the earlier ones follow as new groups from left to right.
    EXPECT_EQ(Stretches(page.page(), true),
              (std::vector<Stretch>{{400, 450}, {50, 100}, {200, 300}}));
}

TEST(ConsumedRulings, RuleDrawnRightToLeftKeepsItsUncoveredParts) {
    PageBuilder page;
    // The same rule as in the test with one table across it, with its end points swapped; the
    // outcome must be the same, including the order.
    AddRule(page, 450, 150, 50, 150);
    auto area = Area(100, 100, 200, 100);
    Consume(page.page(), {area.get()});
    EXPECT_EQ(Stretches(page.page(), true), (std::vector<Stretch>{{300, 450}, {50, 100}}));
}

// The two rules touch at 200 and are joined for detection, but each keeps its own group on the
// page. The table covers 100 to 300: the first piece vanishes with its group, and the second is
// cut back to 300 to 400.
TEST(ConsumedRulings, JoinedPiecesAreConsumedOneByOne) {
    PageBuilder page;
    AddRule(page, 100, 150, 200, 150, 0);
    AddRule(page, 200, 150, 400, 150, 0);
    auto area = Area(100, 100, 200, 100);
    Consume(page.page(), {area.get()});
    ASSERT_EQ(page.page().graphics.size(), 1u);
    EXPECT_EQ(Stretches(page.page(), true), (std::vector<Stretch>{{300, 400}}));
}

// No area is involved: the decoration flag alone removes a group, whether it is a fill or a rule,
// and a fill without the flag stays.
TEST(ConsumedRulings, UsedFillsAndDecorationsDisappear) {
    PageBuilder page;
    page.AddGraphic(testkit::MakeFilledRect(100, 100, 50, 20, {200, 200, 200}))->decoration = true;
    AddRule(page, 10, 30, 60, 30)->decoration = true;  // became an underline
    PageGraphicGroup* kept = page.AddGraphic(testkit::MakeFilledRect(400, 400, 50, 20));
    RemoveConsumedGraphics(page.page().graphics);
    EXPECT_EQ(page.page().graphics, GroupList{kept});
}

TEST(AddCutInterval, KeepsStretchesSortedAndJoinsThoseWithinFour) {
    PageGraphic line;
    AddCutInterval(line, 300, 400);
    AddCutInterval(line, 100, 200);  // before
    AddCutInterval(line, 203, 210);  // within 4 of the first: joined
    AddCutInterval(line, 500, 600);  // after
    // The lambda refers to the line itself, so each call shows the cuts as they are at that
    // moment.
    auto list = [&line] {
        std::vector<Stretch> out;
        for (const CutPoint& cut : line.cutPoints) out.push_back({cut.start, cut.end});
        return out;
    };
    EXPECT_EQ(list(), (std::vector<Stretch>{{100, 210}, {300, 400}, {500, 600}}));
    // The new stretch overlaps 100 to 210 on one side and 300 to 400 on the other, so their outer
    // ends survive: 100 to 400. The stretch from 500 on is 100 away and stays separate.
    AddCutInterval(line, 150, 350);  // reaches the second stretch: the two become one
    EXPECT_EQ(list(), (std::vector<Stretch>{{100, 400}, {500, 600}}));
}

TEST(RecomputeGroupBox, UnitesThePiecesOwnBoxes) {
    std::unique_ptr<PageGraphicGroup> group(testkit::MakeFilledRect(10, 20, 30, 40));
    // The group's box is cleared first, so the values checked below can only come from its pieces.
    group->x = group->y = group->w = group->h = 0;
    RecomputeGroupBox(*group);
    EXPECT_FLOAT_EQ(group->x, 10);
    EXPECT_FLOAT_EQ(group->y, 20);
    EXPECT_FLOAT_EQ(group->w, 30);
    EXPECT_FLOAT_EQ(group->h, 40);
}

}  // namespace
