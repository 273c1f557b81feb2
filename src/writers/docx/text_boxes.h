#pragma once

// Text boxes of text and OCR pages: VML boxes placed on the page in points, without fill or stroke,
// whose content is ordinary paragraphs; text at a right angle flows vertically.

#include <string>

#include "model/rect.h"
#include "model/text_items.h"
#include "writers/docx/docx_links.h"

// One entry of the page's text-box list.
std::wstring WriteTextBoxItem(const nsPDFData::PageTextBox& entry, int n, DocxLinks& links);

// A horizontal box at `box` holding the content item's paragraphs.
std::wstring WriteVmlTextBox(const nsPDFData::RectF& box, const nsPDFData::CTextLine& content,
                             int n, DocxLinks& links);

// OCR pages: one entry of the page's text-box list. A horizontal box is first shrunk to its
// measured text, in the entry and its content item.
std::wstring WriteOcrTextBoxItem(nsPDFData::PageTextBox& entry, int n, DocxLinks& links);

// OCR pages: a horizontal box at `box` holding the content's lines placed inside it.
std::wstring WriteOcrVmlTextBox(const nsPDFData::RectF& box, nsPDFData::CTextLine& content, int n,
                                DocxLinks& links);
