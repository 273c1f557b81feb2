#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "support/page_builder.h"
#include "writers/common/drawing_layers.h"

namespace {

using namespace testkit;

// A line of words across (100..300, 100..112), painted before the drawings of stamp 10 on and
// after those below.
void AddText(PageBuilder& b, int32_t paintStamp = 10) {
    CTextWord* word = MakeWord(L"words", 100, 100, 200, 12);
    word->paintStamp = paintStamp;
    b.AddItem(MakeLine({word}));
}

std::vector<bool> Front(const CTextPage& page, std::vector<LayeredDrawing> drawings) {
    PlaceDrawings(page, drawings);
    std::vector<bool> out;
    for (const LayeredDrawing& d : drawings) out.push_back(d.front);
    return out;
}

// One drawing against the text: under the words painted after it it goes behind whatever the
// writer prefers; painted after them, or beside them, it goes where the writer prefers.
TEST(DrawingLayers, ADrawingUnderTextPaintedAfterItGoesBehind) {
    struct Case {
        const char* name;
        RectF box;
        int32_t stamp;
        bool preferFront;
        bool front;
    };
    const Case cases[] = {
        {"box under the words", {90, 95, 250, 30}, 5, true, false},
        {"box under the words, behind preferred", {90, 95, 250, 30}, 5, false, false},
        {"box painted over the words", {90, 95, 250, 30}, 12, true, true},
        {"box painted over the words, behind preferred", {90, 95, 250, 30}, 12, false, false},
        {"box beside the words", {90, 200, 250, 30}, 5, true, true},
        {"rule touching the words' bottom", {100, 112, 200, 2}, 5, true, true},
    };
    for (const Case& c : cases) {
        PageBuilder b;
        AddText(b);
        EXPECT_EQ(Front(b.page(), {{c.box, c.stamp, c.preferFront}}), std::vector<bool>{c.front})
            << c.name;
    }
}

// Words no page painted (OCR) count as painted after every drawing.
TEST(DrawingLayers, WordsOfNoPaintLieOverEveryDrawing) {
    PageBuilder b;
    b.AddItem(MakeLine({MakeWord(L"read", 100, 100, 200, 12)}));
    EXPECT_EQ(Front(b.page(), {{{90, 95, 250, 30}, 1000000, true}}), std::vector<bool>{false});
}

// A table fills a cell in the text's own layer: a picture on it goes in front, or the fill
// would cover it; a backdrop larger than the cell does not.
TEST(DrawingLayers, APictureOnAFilledCellGoesInFront) {
    PageBuilder b;
    CLogicTable* table = MakeGridTable({200, 250, 300}, {100, 200, 400});
    table->cells.front()->fillValue = 1;  // row 1, column 1: (100..200, 200..250)
    b.AddItem(table);
    EXPECT_EQ(Front(b.page(), {{{50, 150, 500, 300}, 1, false},    // the page's backdrop
                               {{110, 205, 30, 30}, 20, false},    // in the filled cell
                               {{210, 205, 30, 30}, 21, false}}),  // in a cell without fill
              (std::vector<bool>{false, true, false}));
}

// Paint order between drawings: what lies under a drawing that goes behind goes behind too,
// what lies over a drawing in front goes in front too; drawings apart keep their place.
TEST(DrawingLayers, OverlappingDrawingsKeepTheirPaintOrder) {
    PageBuilder b;
    AddText(b);
    CLogicTable* table = MakeGridTable({400, 500}, {100, 300});
    table->cells.front()->fillValue = 1;
    b.AddItem(table);
    const std::vector<LayeredDrawing> drawings = {
        {{80, 60, 300, 38}, 2, true},     // under the listing box, clear of the words: behind
        {{90, 95, 250, 30}, 5, true},     // the listing box, under the words: behind
        {{500, 60, 50, 50}, 6, true},     // apart: where preferred
        {{120, 410, 40, 40}, 20, false},  // picture on the filled cell: in front
        {{20, 420, 500, 5}, 21, false},   // a rule drawn across the picture: in front too
        {{320, 470, 30, 30}, 22, false},  // apart: where preferred
    };
    EXPECT_EQ(Front(b.page(), drawings),
              (std::vector<bool>{false, false, true, true, true, false}));
}

// A writer whose reader draws a layer's pictures under its paths asks that a path under a picture
// painted after it go behind; the picture stays where the writer prefers, and a path painted
// over a picture, or apart from it, stays in front.
TEST(DrawingLayers, APathUnderALaterPictureGoesBehindWhereAsked) {
    struct Case {
        const char* name;
        std::vector<LayeredDrawing> drawings;  // in paint order
        std::vector<bool> front;
    };
    const RectF block{50, 300, 200, 160}, over{150, 330, 200, 100}, apart{400, 600, 50, 50};
    const Case cases[] = {
        {"picture over the path",
         {{block, 1, true, false, false, true}, {over, 2, true, false, true, true}},
         {false, true}},
        {"picture over the path, not asked",
         {{block, 1, true, false, false, false}, {over, 2, true, false, true, false}},
         {true, true}},
        {"path over the picture",
         {{over, 2, true, false, true, true}, {block, 3, true, false, false, true}},
         {true, true}},
        {"picture apart",
         {{block, 1, true, false, false, true}, {apart, 2, true, false, true, true}},
         {true, true}},
    };
    for (const Case& c : cases) {
        PageBuilder b;
        AddText(b);
        EXPECT_EQ(Front(b.page(), c.drawings), c.front) << c.name;
    }
}

// Text painted after a drawing wins over a filled cell under it: the words stay visible.
TEST(DrawingLayers, TextOnADrawingOnAFilledCellKeepsItBehind) {
    PageBuilder b;
    CLogicTable* table = MakeGridTable({90, 130}, {90, 400});
    table->cells.front()->fillValue = 1;
    b.AddItem(table);
    AddText(b);
    EXPECT_EQ(Front(b.page(), {{{95, 96, 220, 20}, 5, true}}), std::vector<bool>{false});
}

// Each word is found in every cell of the page's grid its box covers, wherever on the page
// it lies: a drawing under it painted before it goes behind, one painted after it stays where
// the writer prefers.
TEST(DrawingLayers, EveryWordIsFoundWhereverItLies) {
    struct Spot {
        const char* name;
        RectF box;
    };
    const Spot spots[] = {
        {"top left corner", {0, 0, 15, 10}},
        {"bottom right corner", {595, 780, 15, 10}},
        {"across many cells", {100, 300, 300, 60}},
        {"from a cell's edge", {19.125f * 7, 24.75f * 9, 10, 10}},
        {"in the middle", {300, 400, 12, 8}},
        {"past the page", {600, 100, 40, 10}},
    };
    PageBuilder b;
    for (size_t i = 0; i < std::size(spots); ++i) {
        const RectF& box = spots[i].box;
        CTextWord* word = MakeWord(L"w", box.x, box.y, box.w, box.h);
        word->paintStamp = static_cast<int32_t>(100 + 10 * i);
        b.AddItem(MakeLine({word}));
    }
    for (size_t i = 0; i < std::size(spots); ++i) {
        const int32_t stamp = static_cast<int32_t>(100 + 10 * i);
        EXPECT_EQ(Front(b.page(), {{spots[i].box, stamp - 1, true}}), std::vector<bool>{false})
            << spots[i].name;
        EXPECT_EQ(Front(b.page(), {{spots[i].box, stamp, true}}), std::vector<bool>{true})
            << spots[i].name;
    }
}

// A page of many thousand drawings and words is placed in bounded work per drawing.
TEST(DrawingLayers, ManyDrawingsOnManyWords) {
    PageBuilder b;
    for (int row = 0; row < 60; ++row) {
        for (int column = 0; column < 10; ++column) {
            CTextWord* word = MakeWord(L"w", 20.0f + 55 * column, 20.0f + 12 * row, 40, 10);
            word->paintStamp = 20000;
            b.AddItem(MakeLine({word}));
        }
    }
    std::vector<LayeredDrawing> drawings;
    for (int i = 0; i < 20000; ++i)
        drawings.push_back(
            {{static_cast<float>(i % 550), static_cast<float>(i % 750), 30, 8}, i, true});
    const std::vector<bool> front = Front(b.page(), drawings);
    EXPECT_FALSE(front[0]);
    EXPECT_EQ(front.size(), drawings.size());
}

}  // namespace
