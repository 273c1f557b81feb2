#pragma once

// Paragraphs of OCR pages: one w:p per recognised line, with the line rule and value the line
// placement chose, empty spacer paragraphs that keep vertical distances, the paragraph that
// carries a column break, table cells and the paragraph of a vertical text box.

#include <string>

#include "model/text_items.h"
#include "writers/docx/docx_links.h"

enum OcrLineRule : int { kOcrExact = 2, kOcrProportional = 3 };

struct OcrLineSpacing {
    int rule = kOcrExact;
    float value = 0;      // points (exact) or twelfths of a line (proportional)
    float smallGap = -1;  // space before in points; -1 for none
};

// A line between `left` and `right`, or a table (followed by a spacer of 1 percent of its
// height outside multi-column blocks).
std::wstring WriteOcrParagraph(nsPDFData::CTextLine& line, float left, float right,
                               DocxLinks& links, int n, const OcrLineSpacing& spacing,
                               bool inTextBox, bool multiColumn, bool pageBookmark);

// `count` empty paragraphs of exact height `lineHeight`.
std::wstring WriteOcrSpacerParagraphs(float lineHeight, int count, float leftIndent,
                                      bool columnBreak, bool pageBookmark, int n);

// The short paragraph whose break moves the text after it into the next column.
std::wstring WriteOcrColumnBreakParagraph(float leftIndent, float lineHeight);

// A cell's lines placed inside its rectangle; an empty paragraph without content.
std::wstring WriteOcrCellContent(const nsPDFData::LogicTableCell& cell, float left, float top,
                                 float right, float bottom, int n, DocxLinks& links);

// The one paragraph of a vertical text box; `rotation` is 90 or 270.
std::wstring WriteOcrVerticalParagraph(nsPDFData::CTextLine& content, DocxLinks& links,
                                       int rotation);

// An exact or proportional w:spacing; the line never below 1 twip, the space before never
// below 0.
std::wstring OcrSpacingElement(float before, float line, bool exact);
