#include "layout/table_detection.h"

#include <cmath>
#include <memory>
#include <vector>

#include "layout/cell_borders.h"
#include "layout/cell_text.h"
#include "layout/consumed_rulings.h"
#include "layout/rect_ops.h"
#include "layout/structure_tables.h"
#include "layout/table_grid.h"
#include "model/geometry.h"

namespace nsPDFData {

namespace {

// Owns the area text of one table for the time of a step.
struct AreaText {
    ItemList items;
    AreaText() = default;
    AreaText(const AreaText&) = delete;
    AreaText& operator=(const AreaText&) = delete;
    ~AreaText() { DeleteItemList(items); }
};

// The builder the flags choose: individual data wins over data structure, rulings come last.
CLogicTable* BuildAreaTable(CMarkedArea& area, ItemList& areaText, CTextPage& page,
                            bool structureFlag, bool individualFlag) {
    if (individualFlag) return BuildTableFromIndividualData(areaText, area, page);
    if (structureFlag) return BuildTableFromStructure(areaText, area, page);
    return BuildTableFromGrid(area);
}

// A table is kept when it has two rows and two columns, no cell covering most of it and at
// least two cells with text.
bool TableLooksReal(const CLogicTable& table, ItemList& areaText) {
    if (table.columnEdges.size() < 3 || table.rowEdges.size() < 3) return false;
    areaText.sort(LessByTop);
    if (table.cells.empty()) return false;
    int sum = 0;
    for (const LogicTableCell* cell : table.cells) {
        const int holds = CellHoldsText(*cell, table, areaText);
        if (holds < 0) return false;
        sum += holds;
        if (sum >= 2) return true;
    }
    return false;
}

struct PageFill {
    ColourTable colours;
    std::unique_ptr<FillBitmap> bitmap;

    PageFill(const CTextPage& page, GroupList& boxCandidates)
        : bitmap(BuildFillBitmap(colours, boxCandidates, page.w, page.h)) {}
};

// Cell text, borders and fills of an accepted area; the cells' words leave the page and the
// rules near the table are marked as consumed.
void FillAcceptedArea(CMarkedArea& area, CTextPage& page, const LineList& horizontal,
                      const LineList& vertical, const GroupList& boxCandidates,
                      const PageFill& fill) {
    ItemList areaText;
    CollectAreaText(page, RectOf(area), areaText);
    CollectAreaPageLines(area, horizontal, vertical);
    FillTableCells(*area.table, areaText, area, boxCandidates, fill.bitmap.get(), fill.colours);
    RemoveTakenWords(areaText, page.items);
    for (PageGraphic* line : area.nearHorizontal) MarkLineUsedByTable(*line, area);
    for (PageGraphic* line : area.nearVertical) MarkLineUsedByTable(*line, area);
}

void SortAreaLines(CMarkedArea& area) {
    SortLinesByTop(area.horizontalLines);
    SortLinesByLeft(area.verticalLines);
}

void BuildRulingCache(CTextPage& page) {
    if (page.graphics.empty() || page.rulingsReady) return;
    SplitRulingLines(page.graphics, page.horizontalRulings, page.verticalRulings, page.w, page.h);
    page.rulingsReady = true;
}

void DeleteLines(LineList& lines) {
    for (PageGraphic* line : lines) delete line;
    lines.clear();
}

}  // namespace

void DeleteItemList(ItemList& list) {
    for (CTextBase* item : list) delete item;
    list.clear();
}

int CellHoldsText(const LogicTableCell& cell, const CLogicTable& table, const ItemList& areaText) {
    if (!CellInGrid(table, cell)) return 0;
    const RectF rect = CellRect(table, cell);
    if (rect.w > 0.7f * table.w && rect.h > 0.7f * table.h) return -1;
    for (const CTextBase* item : areaText) {
        if (rect.y > item->y + item->h) continue;
        if (item->y > rect.y + rect.h) break;
        const RectF inside = RectIntersection(RectOf(*item), rect);
        if (inside.w > 0.5f * item->w && inside.h > 0.5f * item->h) return 1;
    }
    return 0;
}

// A stroked path crossing a grid in this many slanted or curved steps is a plotted curve.
constexpr size_t kPlotSteps = 8;

bool IsSlanted(const PageGraphic& piece) {
    return piece.curve || (std::fabs(piece.points[1].x - piece.points[0].x) > 1 &&
                           std::fabs(piece.points[1].y - piece.points[0].y) > 1);
}

// A chart's grid is no table: a curve plotted across at least half of it, in many slanted steps,
// makes its cells a drawing's (a table's cell may hold a small diagram, never one that runs
// over half the table).
bool CrossedByAPlot(const CMarkedArea& area, const std::vector<PageGraphicGroup*>& graphics) {
    const RectF box = RectOf(area);
    for (const PageGraphicGroup* group : graphics) {
        if (group->filled || group->pieces.size() < kPlotSteps) continue;
        if (group->w < 0.5f * box.w || !IsNearlyInside(RectOf(*group), box)) continue;
        size_t slanted = 0;
        for (const PageGraphic* piece : group->pieces) slanted += IsSlanted(*piece) ? 1 : 0;
        if (slanted >= kPlotSteps) return true;
    }
    return false;
}

void DetectTables(CTextPage& page, GroupList& boxCandidates, bool structureFlag,
                  bool individualFlag) {
    LineList horizontal, vertical;
    SplitRulingLines(page.graphics, horizontal, vertical, page.w, page.h);
    if (horizontal.empty() || vertical.empty()) return;
    AreaList grids;
    FindCandidateGrids(grids, horizontal, vertical, page.graphics);
    if (grids.empty()) return;
    const PageFill fill(page, boxCandidates);
    while (!grids.empty()) {
        std::unique_ptr<CMarkedArea> area(grids.front());
        grids.pop_front();
        // A stopped job looks at no more grids (each may take long on a crowded page).
        if (page.stop.Requested()) continue;
        std::unique_ptr<CLogicTable> table;
        {
            AreaText text;
            CollectAreaText(page, RectOf(*area), text.items);
            if (text.items.empty() || CrossedByAPlot(*area, page.graphics)) continue;
            table.reset(BuildAreaTable(*area, text.items, page, structureFlag, individualFlag));
            if (!table) continue;
            // The text-structure builders merge the copies into row bands, which no cell
            // holds: the table is judged on fresh copies of the page's blocks.
            DeleteItemList(text.items);
            CollectAreaText(page, RectOf(*area), text.items);
            if (!TableLooksReal(*table, text.items)) continue;
        }
        area->table = table.release();
        page.tableAreas.push_back(area.get());
        FillAcceptedArea(*area.release(), page, horizontal, vertical, boxCandidates, fill);
    }
}

void DetectTablesInAreas(const std::vector<CMarkedArea*>& userAreas, CTextPage& page,
                         GroupList& boxCandidates, int angle) {
    if (userAreas.empty()) return;
    LineList horizontal, vertical;
    SplitRulingLines(page.graphics, horizontal, vertical, page.w, page.h);
    std::vector<std::unique_ptr<CMarkedArea>> copies;
    for (const CMarkedArea* userArea : userAreas) {
        copies.emplace_back(CMarkedArea::CopyFrom(*userArea));
        if (angle != 0) TurnMarkedArea(*copies.back(), RectOf(page), angle);
    }
    const PageFill fill(page, boxCandidates);
    for (auto& copy : copies) {
        // An area without lines has no grid; it is skipped.
        CLogicTable* table = CreateLogicTable(*copy);
        if (!table) continue;
        BuildTableCells(*table, *copy);
        copy->table = table;
        page.tableAreas.push_back(copy.get());
        FillAcceptedArea(*copy.release(), page, horizontal, vertical, boxCandidates, fill);
    }
}

void DetectTableAreas(CTextPage& page) {
    if (page.graphics.empty()) return;
    BuildRulingCache(page);
    if (page.horizontalRulings.empty() || page.verticalRulings.empty()) return;
    AreaList grids;
    FindCandidateGrids(grids, page.horizontalRulings, page.verticalRulings, page.graphics);
    while (!grids.empty()) {
        std::unique_ptr<CMarkedArea> area(grids.front());
        grids.pop_front();
        AreaText text;
        CollectAreaText(page, RectOf(*area), text.items);
        if (text.items.empty() || CrossedByAPlot(*area, page.graphics)) continue;
        std::unique_ptr<CLogicTable> table(BuildTableFromGrid(*area));
        if (!table || !TableLooksReal(*table, text.items)) continue;
        area->page = page.pageNumber;
        area->table = table.release();
        SortAreaLines(*area);
        page.tableAreas.push_back(area.release());
    }
}

void DetectTableInArea(CMarkedArea& area, CTextPage& page, bool structureFlag,
                       bool individualFlag) {
    delete area.table;
    area.table = nullptr;
    BuildRulingCache(page);
    DeleteLines(area.horizontalLines);
    DeleteLines(area.verticalLines);
    area.leftLine = area.topLine = area.rightLine = area.bottomLine = nullptr;
    TakeAreaLines(area, page.horizontalRulings, page.verticalRulings);
    AreaText text;
    CollectAreaText(page, RectOf(area), text.items);
    area.table = BuildAreaTable(area, text.items, page, structureFlag, individualFlag);
    if (area.table) SortAreaLines(area);
}

}  // namespace nsPDFData
