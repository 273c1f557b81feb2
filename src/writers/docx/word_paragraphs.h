#pragma once

// Paragraphs of text pages: one w:p per paragraph item with the spacing, indents and tab stops
// that layout analysis measured, empty spacer paragraphs, and the paragraphs of text boxes.
// Paragraphs and runs are appended to the body being written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/text_items.h"
#include "writers/docx/docx_links.h"

// A paragraph item of a column (or the table it holds alone). `firstOfSeveral`: the first item
// of a column of a multi-column block; with !firstColumn it starts with a column break.
// `cellLeft`: set inside a table cell, whose left edge a nested table is indented from.
void WriteParagraph(std::wstring& out, const nsPDFData::CTextLine& item, bool firstOfSeveral,
                    bool firstColumn, int n, bool inTextBox, DocxLinks& links,
                    std::optional<float> cellLeft = std::nullopt);

// The paragraphs of a table cell; an empty paragraph for a cell without content.
std::wstring WriteCellContent(const nsPDFData::LogicTableCell& cell, float cellLeft, int n,
                              DocxLinks& links);

// An empty paragraph of exact height `lineHeight`, indented by `leftIndent`.
std::wstring WriteSpacerParagraph(float lineHeight, float leftIndent, bool columnBreak);

// A paragraph item of a vertical text box: as WriteParagraph, without tables or breaks.
void WriteTextBoxParagraph(std::wstring& out, const nsPDFData::CTextLine& item, DocxLinks& links);

// The w:tabs element of left-aligned stops at the given twips; nothing without stops.
std::wstring WriteTabStops(const std::vector<int32_t>& stops);

// The runs of one line; every tab after a word adds its stop (twips from the page's left edge).
void WriteLineRuns(std::wstring& out, const nsPDFData::CTextLine& line, DocxLinks& links,
                   std::vector<int32_t>& tabStops);
