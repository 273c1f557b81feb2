#pragma once

// Text boxes of text pages: VML boxes placed on the page in points, without fill or stroke,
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
