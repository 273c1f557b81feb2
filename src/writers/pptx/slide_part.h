#pragma once

// One page as one slide: pictures and freeforms in the page's draw order, then the text
// holders placed on their own, then the text items as text boxes and table frames.

#include <cstdint>
#include <string>

#include "model/text_items.h"
#include "writers/pptx/slide_context.h"
#include "writers/pptx/text_pieces.h"

class CPartOutput;

// The slide part around its shapes.
std::wstring SlideXml(const std::wstring& shapes);
// The same, streamed piece by piece: a slide of many shapes is written without copying it whole.
void WriteSlideXml(CPartOutput& out, const CTextPieces& shapes);

// The shapes of the page in slide order. Pictures are numbered on from `pictureCounter` and
// their files written into `mediaFolder`; `written` turns false when one cannot be written.
CTextPieces SlideShapePieces(SlideContext& slide, const nsPDFData::CTextPage& page,
                             int32_t& pictureCounter, const std::string& mediaFolder,
                             bool& written);
// The same joined.
std::wstring WriteSlideShapes(SlideContext& slide, const nsPDFData::CTextPage& page,
                              int32_t& pictureCounter, const std::string& mediaFolder,
                              bool& written);

// Whether the bytes are a JPEG file (they start with its start-of-image marker).
bool IsJpegData(const nsPDFData::PageImage& picture);
