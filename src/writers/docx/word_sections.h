#pragma once

// Section properties of the Word body: every page gets its own page size and zero margins,
// multi-column blocks real columns. The first section of a page starts a new page, the later
// ones continue it; the job's last section is the bare w:sectPr that closes the body.

#include <string>

#include "model/text_items.h"

// The section that closes a block of text pages: continuous once something was written on
// the page, with the block's columns; inside an empty paragraph unless it is the last one.
std::wstring WriteColumnSection(const nsPDFData::CTextLine& block, bool blockSeen,
                                bool notLastOfDocument, float pageWidth, float pageHeight);

// A spacer item between blocks of a text page: a spacer paragraph of the item's height, then a
// section break indented by the item's left indent.
std::wstring WriteContinuousSection(float lineValue, float leftIndent, bool blockSeen,
                                    float pageWidth, float pageHeight);

// A page written without blocks: its bookmark paragraph, then its section.
std::wstring WritePageSection(int n, float pageWidth, float pageHeight, bool notLastPage);

// The paragraph that carries the bookmark "PageMark<n>" of the page at job position n.
std::wstring WritePageBookmarkParagraph(int n);

// OCR pages: the section that closes a block; its columns fill the page from edge to edge,
// each starting where the PDF's column starts.
std::wstring WriteOcrColumnSection(const nsPDFData::CTextLine& block, bool keep,
                                   bool notLastOfDocument, float pageWidth, float pageHeight);

// OCR pages: before a multi-column block that starts below what came before, spacer paragraphs
// down to it and a section break, so the spacers stay out of its columns.
struct OcrSectionBreak {
    std::wstring text;
    bool written = false;
    float offset = 0;  // how far the block's top is taken to lie below where the text resumes
};
OcrSectionBreak WriteOcrContinuousSection(float gapBase, const nsPDFData::CTextLine& block,
                                          bool keep, bool firstItem, int n, float pageWidth,
                                          float pageHeight);

// An OCR page written without blocks.
std::wstring WriteOcrPageSection(int n, float pageWidth, float pageHeight, bool notLastPage);

// How far tables move right for a wide left margin (0..84 points); set once per text page.
float LeftMarginExcess();
void UpdateMarginExcess(float left, float top, float right, float bottom);
