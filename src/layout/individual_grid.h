#pragma once

// The regular grid of the "individual data" builder: a full-width line between every two
// bands and a full-height line in every column gap common to all bands.

#include "layout/structure_tables.h"

namespace nsPDFData {

// The boundary of every two neighbouring bands and the column gaps running through all bands.
void CollectGapsAndRowPairs(const ItemList& textList, const CMarkedArea& area,
                            RowPairList& rowPairs, GapList& commonGaps);
// Straightens or adds the area's lines for the grid and returns the table with its edges and
// no cells; null when a direction has no edge.
CLogicTable* BuildIndividualDataGrid(ItemList& textList, CMarkedArea& area,
                                     const RowPairList& rowPairs, const GapList& commonGaps);

}  // namespace nsPDFData
