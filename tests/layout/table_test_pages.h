#pragma once

// Pages with ruled tables and text for the table tests.

#include <string>
#include <vector>

#include "support/page_builder.h"

namespace tabletest {

using namespace nsPDFData;
using testkit::Color;
using testkit::PageBuilder;

// A stroked rule from (x1, y1) to (x2, y2).
PageGraphicGroup* AddRule(PageBuilder& page, float x1, float y1, float x2, float y2,
                          float width = 1, Color color = {}, int stamp = 0);

// Full-length rules at every row and column edge.
void AddRuledGrid(PageBuilder& page, const std::vector<float>& rowEdges,
                  const std::vector<float>& columnEdges);

// A one-line block (block, paragraph, line) of words cut at blanks, as text collection
// leaves it; keys run on from `firstKey`.
CTextLine* AddTextBlock(PageBuilder& page, const std::wstring& text, float x, float y,
                        int firstKey = 0);
CTextLine* MakeTextBlock(const std::wstring& text, float x, float y, int firstKey = 0);

// The cell's text: the words of each content line joined by blanks, lines by " / ".
std::wstring CellText(const LogicTableCell& cell);
// The cell whose top-left slot is (row, column), or null.
LogicTableCell* CellAt(const CLogicTable& table, int row, int column);
// "r1c1-r2c2" spans of every cell, in order.
std::vector<std::string> CellSpans(const CLogicTable& table);
// Every word text of the page's items, in item order.
std::vector<std::wstring> PageWords(const CTextPage& page);
// Every word text of one item, in order.
std::vector<std::wstring> ItemWords(const CTextBase& item);

// A line of an area's lists by its working box.
PageGraphic* AreaLine(float x, float y, float w, float h);

}  // namespace tabletest
