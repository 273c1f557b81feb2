#pragma once

// Line placement of OCR pages: the lines of a column, cell or text box become consecutive
// paragraphs whose spacing and spacer paragraphs put each line where it stood on the page.

#include <string>

#include "model/text_items.h"
#include "writers/docx/docx_links.h"
#include "writers/docx/ocr_paragraphs.h"

// The column, cell or box the lines are placed in: indents are measured from `left`, line
// text fitted up to `right`, placement starts at `top`; `bottom` stands for the top of the line
// after the last one.
struct OcrArea {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

struct OcrColumnStart {
    float breakIndent = 0;  // indent of the column-break paragraph of a later column
    bool firstColumn = true;
    bool pageBookmark = false;  // the first line carries the page bookmark
};

// Places the container's lines (the container itself when it has none) top to bottom. Boxes of
// the placed lines are moved and shrunk in the page model. `lowest` receives the running y after
// the last line.
std::wstring WriteOcrParagraphs(nsPDFData::CTextLine& container, const OcrArea& area, float& lowest,
                                const OcrColumnStart& start, DocxLinks& links, int n,
                                bool inTextBox, bool multiColumn);

// The line rule and value of one line given where the next line starts; returns the running y
// after the line. `h`: the line's measured height.
float ComputeOcrLineSpacing(const nsPDFData::CTextLine& line, float nextTop, float h,
                            bool multiColumn, OcrLineSpacing& spacing);

// The height of a column-break paragraph.
inline constexpr float kColumnBreakHeight = 0.95f;
