#pragma once

// Tables and pages built by hand for the spreadsheet tests.

#include <memory>
#include <string>
#include <vector>

#include "writers/xlsx/cell_model.h"

namespace xlsxtest {

using namespace nsPDFData;

// A table whose cells are given slot by slot; the table owns nothing but its cells, the
// lines live in `lines`.
class TableMaker {
public:
    // Edges of the table; the grid gets their rows and columns, all slots empty.
    TableMaker(std::vector<float> rowEdges, std::vector<float> columnEdges);

    // A one-line cell of words cut from `text` at blanks, its box as given.
    CTextLine* Cell(int row, int column, const std::wstring& text, float x, float y, float w,
                    float h);
    void Cover(int row, int column);

    CTable& table() { return table_; }

private:
    CTable table_;
    std::vector<std::unique_ptr<CTextLine>> lines_;
};

}  // namespace xlsxtest
