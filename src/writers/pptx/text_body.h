#pragma once

// What goes inside a text box or a table frame: the paragraphs of a run of text lines, with
// spacer paragraphs for the gaps between them, or one DrawingML table.

#include <string>
#include <vector>

#include "model/text_items.h"
#include "writers/pptx/slide_context.h"

// The lines and tables of a text item, in order: its members, or the item itself when it is a
// line of words.
std::vector<const nsPDFData::CTextBase*> TextItemEntries(const nsPDFData::CTextBase& item);

// Paragraphs of text lines below `top`, indented from `left`; never empty.
std::wstring WriteLinesBody(SlideContext& slide,
                            const std::vector<const nsPDFData::CTextLine*>& lines, float top,
                            float left);

// The paragraphs of one table cell, never empty; a table nested in the cell gives the
// paragraphs of its cells' texts.
std::wstring WriteCellText(SlideContext& slide, const nsPDFData::LogicTableCell& cell, float left,
                           float top);

// The `a:tbl` of a table with every cell's text; "" for a table that has no cell in its grid.
std::wstring WriteDrawingTable(SlideContext& slide, const nsPDFData::CLogicTable& table);
