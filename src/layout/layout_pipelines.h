#pragma once

// The layout pipelines: each turns a page of collected one-line blocks (plus the tables waiting
// in its table areas) into blocks top to bottom, paragraphs (columns) left to right, lines and
// tables top to bottom and words left to right, plus the page's text boxes.

#include "model/text_items.h"

namespace nsPDFData {

// Flowing output (plain text; Word and RTF in the flowing layout modes).
void LayoutFlowPage(CTextPage& page);

// Plain text: the flowing layout, a big initial read at the start of the line it begins.
void LayoutPlainTextPage(CTextPage& page);

// Positioned output (Excel, CSV).
void LayoutTextBoxPage(CTextPage& page);

// Slides: positioned output whose contents lines keep their far page numbers.
void LayoutSlidePage(CTextPage& page);

// Positioned output of OCR pages, with font-size levelling.
void LayoutOcrTextBoxPage(CTextPage& page);

// Flowing output of OCR pages (Word, RTF, DOC): the passes in the order page conversion runs
// them for such pages, tables levelled, ending with font-size levelling.
void LayoutOcrFlowPage(CTextPage& page);

// Splits the paragraphs of a block (sorted left to right) so that every table of a paragraph
// with more than one member ends up alone in a paragraph of its own.
void SplitParagraphsAroundTables(CTextLine& block);

}  // namespace nsPDFData
