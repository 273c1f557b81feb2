#pragma once

// The body text of one page of an OCR DOCX: its drawings and text boxes, then its blocks, each
// block's lines placed where they stood through spacer paragraphs and line spacing.

#include <string>

#include "model/text_items.h"
#include "writers/docx/docx_links.h"
#include "writers/docx/page_body.h"

// Lines and boxes of the page are moved to where they are written.
std::wstring WriteOcrDocxPageBody(DocxLinks& links, nsPDFData::CTextPage& page,
                                  const DocxPageCall& call, bool isFirstPage);

// Where one block goes: its top, the top of what follows it and the lowest y reached so far.
struct OcrBlockPlace {
    float top = 0;
    float nextTop = 0;
    float* prevBottom = nullptr;  // in/out
    bool firstItem = false;
    bool keep = false;
    bool notLastOfDocument = true;
};

std::wstring WriteOcrDocxBlock(nsPDFData::CTextLine& block, const OcrBlockPlace& place, int n,
                               DocxLinks& links, float pageWidth, float pageHeight);

// The indent of the column-break paragraph that ends column j - 1 (j > 0): the previous
// column's last paragraph keeps its place when it fits left of column j.
float CarriedColumnIndent(const nsPDFData::CTextLine& block, size_t j, float pageWidth);
