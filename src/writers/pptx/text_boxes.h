#pragma once

// Text boxes (`p:sp` with txBox="1") and table frames (`p:graphicFrame`) of a slide.

#include <cstdint>
#include <string>

#include "model/text_items.h"
#include "writers/pptx/slide_context.h"

// A text item of the page: one text box per run of lines and one frame per table, in order;
// each shape takes the next shape id.
std::wstring WriteTextItem(SlideContext& slide, const nsPDFData::CTextBase& item);

// A text holder placed on its own: a line is written turned by its angle (snapped to 0, 90,
// 180 or 270 within 2 degrees), a table as a frame, other items as WriteTextItem.
std::wstring WriteRotatedTextBox(SlideContext& slide, const nsPDFData::PageTextBox& holder);

// The angle a holder is written at.
int32_t SnapHolderAngle(int32_t angle);

// A text box with the given body at the box x, y, w, h (points), turned by `angle` degrees.
std::wstring WriteTextBox(SlideContext& slide, int32_t angle, const std::wstring& body,
                          int32_t shapeId, float x, float y, float w, float h);

// A frame holding the table at its grid; "" for a table with no cell in its grid.
std::wstring WriteTableFrame(SlideContext& slide, const nsPDFData::CLogicTable& table,
                             int32_t shapeId);
