#pragma once

// The text of a table's cells, taken from copies of the page's blocks.

#include "layout/cell_borders.h"
#include "layout/ruling_lines.h"
#include "model/page_model.h"

namespace nsPDFData {

// Order keys that mark what happened to a page word during table filling.
inline constexpr int32_t kWordTakenIntoCell = -1;
inline constexpr int32_t kWordDropped = -2;

// Gives every cell its content, borders and fill.
void FillTableCells(CLogicTable& table, ItemList& areaText, const CMarkedArea& area,
                    const GroupList& boxCandidates, const FillBitmap* bitmap,
                    const ColourTable& colours);
// Moves (or splits off) the area-text blocks lying in the cell into cellBlocks.
void GatherCellBlocks(const LogicTableCell& cell, const CLogicTable& table, RectF& cellRect,
                      ItemList& areaText, ItemList& cellBlocks);
bool BlockReachesIntoCell(const CTextLine& block, const RectF& cellRect);
bool BlockReachesBeyondCell(const CTextLine& block, const RectF& cellRect);
// The words of the block's first paragraph whose centres lie between the cell's left and right
// edges, as a new block.
CTextLine* SplitBlockAtCellRight(const RectF& cellRect, CTextLine& block);
// Joins the blocks of one cell that are one text, dropping duplicates.
void MergeCellBlocks(ItemList& cellBlocks);
// Marks every word of the block dropped and deletes the block.
void DropBlockWords(CTextBase* block);
// Turns the blocks into the cell's content, one line per row of blocks; deletes them.
void BuildCellContent(LogicTableCell& cell, ItemList& cellBlocks);
// Deletes the area-text copies and takes the words marked by filling out of the page.
void RemoveTakenWords(ItemList& areaText, ItemList& pageItems);
float FirstLineHeight(const CTextLine& block);

}  // namespace nsPDFData
