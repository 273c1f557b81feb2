/*
 * Turns the text of an area into a table in two ways that share one arranging step. Either way the
 * area's lines are cleaned first, an area without text goes straight to the grid, and cells are
 * built only when a grid came out.
 */
#include "layout/structure_tables.h"

#include "layout/individual_grid.h"
#include "layout/structure_rulings.h"
#include "layout/table_grid.h"

namespace nsPDFData {

namespace {

void ArrangeText(ItemList& textList, MeasureTextFn measure, bool keepFlowingLines) {
    MergeOverlappingBands(textList);
    MergeBandColumns(textList);
    SplitBandsIntoRows(textList, measure, keepFlowingLines);
}

}  // namespace

CLogicTable* BuildTableFromStructure(ItemList& textList, CMarkedArea& area, CTextPage& page) {
    CleanGridLines(area);
    if (!textList.empty()) {
        ArrangeText(textList, page.measureText, true);
        // The rulings are written into the area's lines, so this has to run before
        // CreateLogicTable reads them.
        BuildStructureRulings(textList, area);
    }
    CLogicTable* table = CreateLogicTable(area);
    if (table) BuildTableCells(*table, area);
    return table;
}

CLogicTable* BuildTableFromIndividualData(ItemList& textList, CMarkedArea& area, CTextPage& page) {
    CleanGridLines(area);
    RowPairList rowPairs;
    GapList commonGaps;
    if (!textList.empty()) {
        ArrangeText(textList, page.measureText, false);
        CollectGapsAndRowPairs(textList, area, rowPairs, commonGaps);
    }
    CLogicTable* table = BuildIndividualDataGrid(textList, area, rowPairs, commonGaps);
    if (table) BuildTableCells(*table, area);
    return table;
}

}  // namespace nsPDFData
