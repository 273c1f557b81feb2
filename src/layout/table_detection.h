#pragma once

// Table detection on a page: automatic, in user areas, for the detection dialog and for one
// area edited in the preview. Found areas go to the page's tableAreas, which owns them.

#include <cstdint>

#include "layout/ruling_lines.h"
#include "model/page_model.h"

namespace nsPDFData {

// Automatic detection during a conversion: tables get their text, borders and fills; their
// words leave the page text and their rules are marked for removal.
void DetectTables(CTextPage& page, GroupList& boxCandidates, bool structureFlag,
                  bool individualFlag);
// Detection inside the user's areas (not changed: working copies go to the page), turned by
// `angle` degrees (0, 90, 180 or 270) first.
void DetectTablesInAreas(const std::vector<CMarkedArea*>& userAreas, CTextPage& page,
                         GroupList& boxCandidates, int angle);
// The dialog's search: areas with tables, text and drawings untouched.
void DetectTableAreas(CTextPage& page);
// Rebuilds one area's lines from the page and its table from them.
void DetectTableInArea(CMarkedArea& area, CTextPage& page, bool structureFlag, bool individualFlag);

// -1 for a cell covering most of the table both ways, 1 when some text lies in it, else 0.
int CellHoldsText(const LogicTableCell& cell, const CLogicTable& table, const ItemList& areaText);
void DeleteItemList(ItemList& list);

// An integer box x0, y0, x1, y1.
struct IntBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

// The box (truncated to integers) turned by the page rotation `angle` on pageBox.
IntBox TurnRect(const RectF& pageBox, int angle, float x, float y, float width, float height);
// Turns an area drawn on a page turned by `angle` back onto the page.
void TurnMarkedArea(CMarkedArea& area, const RectF& pageBox, int angle);

}  // namespace nsPDFData
