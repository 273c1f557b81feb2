/*
 * Checks what copying, clearing and destroying do to the records behind a table: cell borders,
 * marked areas and table cells. The marked-area tests build a source, copy it with CopyFrom or
 * CopyToPage, and compare the two. A copy gets grid lines of its own and frame pointers that lead
 * into them, while the table comes along only with CopyToPage, and then without the content of its
 * cells.
 */
#include <gtest/gtest.h>

#include "support/page_builder.h"

using namespace testkit;

namespace {

TEST(CellBordersRecord, ClearAndCopy) {
    CellBorders borders;
    borders.sides[kSideBottom] = {1, 2, 3, 255};
    borders.styles[kSideLeft] = kDashDashed;
    borders.widths[kSideRight] = 2;
    CellBorders copy;
    EXPECT_EQ(&CopyCellBorders(copy, borders), &copy);
    EXPECT_EQ(copy.sides[kSideBottom].blue, 3);
    EXPECT_EQ(copy.sides[kSideBottom].lineValue, 255);
    EXPECT_EQ(copy.styles[kSideLeft], kDashDashed);
    EXPECT_EQ(copy.widths[kSideRight], 2);

    // The copy still holds the values set above, so this tests the reset of used borders, not of
    // fresh ones.
    ClearCellBorders(copy);
    for (int side = 0; side < 4; ++side) {
        EXPECT_EQ(copy.styles[side], kDashSolid);
        EXPECT_EQ(copy.widths[side], 0);
        EXPECT_EQ(copy.sides[side].red + copy.sides[side].lineValue, 0);
    }
}

// The copy needs lines in both directions, since front() and back() on an empty vector are
// undefined. The last two checks are needed because a copy that took over the source's pointers
// would pass the first four.
void ExpectFramePointsInto(const CMarkedArea& copy, const CMarkedArea& src) {
    EXPECT_EQ(copy.topLine, copy.horizontalLines.front());
    EXPECT_EQ(copy.bottomLine, copy.horizontalLines.back());
    EXPECT_EQ(copy.leftLine, copy.verticalLines.front());
    EXPECT_EQ(copy.rightLine, copy.verticalLines.back());
    EXPECT_NE(copy.topLine, src.topLine);
    EXPECT_NE(copy.leftLine, src.leftLine);
}

TEST(MarkedArea, CopyFromCopiesGridLinesAndFramesIntoTheCopy) {
    // Row edges come first, then column edges, then the page. So x is 100, h is 50 - 10 = 40, and
    // the top ruling lies at y 10 with width 300 - 100 = 200.
    std::unique_ptr<CMarkedArea> src(MakeTableArea({10, 30, 50}, {100, 200, 300}, 3));
    src->kind = kAreaTable;
    src->horizontalLines.front()->red = 90;
    src->horizontalLines.front()->stamp = 7;
    src->table = MakeGridTable({10, 30, 50}, {100, 200, 300});
    std::unique_ptr<PageGraphic> pagePiece(MakeLinePiece(0, 10, 400, 10));
    // The area only borrows this piece. pagePiece is declared after src and so destroyed before
    // it, which means an area must not follow its near lists when it goes.
    src->nearHorizontal.push_back(pagePiece.get());

    std::unique_ptr<CMarkedArea> copy(CMarkedArea::CopyFrom(*src));
    EXPECT_EQ(copy->page, 3);
    EXPECT_EQ(copy->x, 100);
    EXPECT_EQ(copy->h, 40);
    ASSERT_EQ(copy->horizontalLines.size(), 3u);
    ASSERT_EQ(copy->verticalLines.size(), 3u);
    ExpectFramePointsInto(*copy, *src);
    const PageGraphic& top = *copy->horizontalLines.front();
    EXPECT_EQ(top.red, 90);
    EXPECT_EQ(top.ruling.y, 10);
    EXPECT_EQ(top.ruling.w, 200);
    EXPECT_EQ(top.lineValue, 255);
    EXPECT_EQ(top.stamp, 0);  // not part of a grid line's copy
    EXPECT_EQ(top.w, 0);
    EXPECT_TRUE(copy->nearHorizontal.empty());
    EXPECT_EQ(copy->table, nullptr);
}

TEST(MarkedArea, WithoutHorizontalLinesNothingOfTheGridIsCopied) {
    std::unique_ptr<CMarkedArea> src(MakeTableArea({10, 50}, {100, 300}));
    // Deleted before the clear, which drops the pointers without freeing anything. The frame
    // pointers are reset next because they would dangle.
    for (PageGraphic* line : src->horizontalLines) delete line;
    src->horizontalLines.clear();
    src->topLine = src->bottomLine = nullptr;
    std::unique_ptr<CMarkedArea> copy(CMarkedArea::CopyFrom(*src));
    EXPECT_TRUE(copy->horizontalLines.empty());
    EXPECT_TRUE(copy->verticalLines.empty());
    EXPECT_EQ(copy->leftLine, nullptr);
}

TEST(MarkedArea, CopyToPageCopiesTheTableWithoutContent) {
    std::unique_ptr<CMarkedArea> src(MakeTableArea({0, 20, 40}, {0, 30, 60, 90}, 1));
    src->table = MakeGridTable({0, 20, 40}, {0, 30, 60, 90}, true);
    std::unique_ptr<CMarkedArea> copy(CMarkedArea::CopyToPage(*src, 5));
    EXPECT_EQ(copy->page, 5);
    ExpectFramePointsInto(*copy, *src);
    ASSERT_NE(copy->table, nullptr);
    // Three row edges bound two rows, and four column edges bound three columns.
    EXPECT_EQ(copy->table->RowCount(), 2);
    EXPECT_EQ(copy->table->ColumnCount(), 3);
    ASSERT_EQ(copy->table->cells.size(), src->table->cells.size());
    for (const LogicTableCell* cell : copy->table->cells) EXPECT_EQ(cell->content, nullptr);

    std::unique_ptr<CMarkedArea> noTable(MakeTableArea({0, 20}, {0, 30}, 1));
    std::unique_ptr<CMarkedArea> plain(CMarkedArea::CopyToPage(*noTable, 2));
    EXPECT_EQ(plain->table, nullptr);
}

TEST(MarkedArea, DestroyingFreesOwnLinesAndTableButNotPagePieces) {
    std::unique_ptr<PageGraphic> pagePiece(MakeLinePiece(0, 10, 400, 10));
    auto* area = MakeTableArea({0, 20}, {0, 30});
    area->table = MakeGridTable({0, 20}, {0, 30}, true);
    area->nearHorizontal.push_back(pagePiece.get());
    area->nearVertical.push_back(pagePiece.get());
    // pagePiece still belongs to its unique_ptr, so an area that deleted its near pieces would
    // cause a second delete at the end of the test.
    DeleteMarkedArea(area);
    EXPECT_EQ(pagePiece->w, 400);
}

TEST(LogicTableCellRecord, NewCellIsEmptyAndCopyDropsContent) {
    LogicTableCell cell;
    EXPECT_EQ(cell.content, nullptr);
    EXPECT_EQ(cell.firstRow + cell.lastColumn, 0);
    EXPECT_EQ(cell.fillValue, 0);
    cell.content = MakeTextLine(L"x", 0, 0);
    cell.firstRow = 2;
    cell.lastRow = 3;
    LogicTableCell copy(cell);
    EXPECT_EQ(copy.content, nullptr);
    EXPECT_EQ(copy.firstRow, 2);
    EXPECT_EQ(copy.lastRow, 3);
}

}  // namespace
