#pragma once

// Tables as RTF rows: rows defined with exact heights, cells with borders, shading, vertical
// merges and their right boundaries; cells arrive by their top-left slot and are joined row by
// row at the end.

#include <string>
#include <vector>

#include "model/text_items.h"
#include "writers/rtf/rtf_writer_state.h"

// The working state of one table.
struct RtfTableState {
    std::vector<std::string> cellSlots;  // rows x columns, row-major
    std::vector<std::string> rowHeaders;
    int rows = 0;
    int columns = 0;
};

struct RtfCellColors {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int fill = 0;
};

void BeginRtfTableRows(RtfTableState& state, const nsPDFData::CLogicTable& table, float originY,
                       bool inTextBox);
std::string WriteRtfRowHeader(float height, int row, float tableX, bool inTextBox);
void PlaceRtfCell(RtfTableState& state, RtfVariant variant, const std::vector<float>& rowEdges,
                  const std::vector<float>& columnEdges, const std::string& cellText,
                  const RtfCellColors& colors, float originX,
                  const nsPDFData::LogicTableCell& cell);
std::string WriteRtfCell(RtfVariant variant, bool firstRow, const nsPDFData::LogicTableCell& cell,
                         float rightEdge, const std::string& cellText, bool verticalMerge,
                         const RtfCellColors& colors);
std::string JoinRtfTableRows(RtfTableState& state, int columns);

// One table of either variant: colours, cell texts, rows, then "\pard". `topBorder` receives
// the last cell's top border width (OCR pages measure spacing below the table with it).
std::string WriteRtfTable(RtfWriterState& w, const nsPDFData::CLogicTable& table, bool usePosition,
                          float x, float y, int* topBorder = nullptr);
