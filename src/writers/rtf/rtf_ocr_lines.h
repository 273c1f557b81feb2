#pragma once

// OCR pages: every line of a column is a paragraph placed where it stood. Its line spacing is
// the distance to the next line, spacer paragraphs fill larger gaps, a tab sets the first word,
// blanks or tabs reproduce the gaps between words, and a scale squeezes a line into its width.

#include <string>

#include "model/text_items.h"
#include "writers/rtf/rtf_ocr_spacers.h"
#include "writers/rtf/rtf_writer_state.h"

// Where a column's lines are measured from.
struct OcrColumnPlace {
    float topOrigin = 0;
    float horizontalOrigin = 0;
    float spaceAfter = 0;
    int columnNumber = 1;  // 0 for a text box
    bool inTable = false;
    float bottomLimit = 0;
};

struct OcrLineSpacing {
    float value = 0;
    bool multiple = false;
};

struct OcrWordGap {
    std::string text;
    float advance = 0;
};

std::string WriteOcrRtfColumn(RtfWriterState& w, const nsPDFData::CTextLine& container,
                              const nsPDFData::CTextBase* following, int itemCount, int blockIndex,
                              const OcrColumnPlace& place);

// A text box's single line as one paragraph.
std::string WriteOcrRtfTextBoxLine(RtfWriterState& w, const nsPDFData::CTextLine& line,
                                   const nsPDFData::PageTextBox& box);

OcrLineSpacing OcrRtfLineSpacing(float gap, float tallest, float tallestSize);

std::string FormatOcrRtfParagraphProps(RtfRunState& run, bool multiple, float lineSpacing,
                                       float indentX, int scale, float origin, bool inTable);

OcrWordGap FormatOcrRtfWordGap(RtfRunState& run, float wordX, float wordWidth, float spaceWidth);
