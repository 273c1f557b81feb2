#pragma once

// Cell grids found from the positions of the words alone: page lines are cut at wide gaps into
// pieces, the pieces clustered into rows by vertical overlap and into columns by position.

#include <memory>
#include <vector>

#include "model/page_model.h"
#include "writers/xlsx/cell_model.h"
#include "writers/xlsx/piece_line.h"

namespace nsPDFData {

using PieceGroup = std::vector<CSortCell>;
using PieceLines = std::vector<std::unique_ptr<CPieceLine>>;

// Cuts the text lines of the page (and of its tables and text boxes) into pieces, each filed
// into the group of every region that covers it: at wide gaps, and at the narrower column
// boundaries the lines around show (see AddColumnCuts). New piece lines go to `pieceLines`.
void CollectPagePieces(const CTextPage& page, const std::vector<RectF>& regions,
                       std::vector<PieceGroup>& groups, PieceLines& pieceLines);

// One line: cut before every word that starts more than 0.8 of its font size after the
// previous word's end; an uncut line is its own piece.
void CutLineIntoPieces(CTextLine& line, const std::vector<RectF>& regions,
                       std::vector<PieceGroup>& groups, PieceLines& pieceLines);

// More than 60 percent of the box lies in the region.
bool CoversPiece(const RectF& region, const RectF& box);

// The boxes share at least 30 percent of the narrower width.
bool OverlapsHorizontally(const RectF& a, const RectF& b);
bool OverlapsRowMember(const std::vector<const CSortCell*>& row, const CSortCell& piece);

// Fills the empty table from the group, sorting and numbering the pieces in place.
void BuildCellTable(PieceGroup& group, CTable& table);

// Stacks the tables into the empty table, an empty row between two tables.
void CombineTables(const std::vector<const CTable*>& tables, CTable& table);

}  // namespace nsPDFData
