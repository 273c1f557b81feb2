#pragma once

// One picture of a page as a `p:pic` and its media file.

#include <cstdint>
#include <string>

#include "model/page_records.h"
#include "writers/pptx/slide_context.h"

// The element of picture `number` with id `shapeId`. Registers the picture's link (first) and
// its media; the JPEG bytes go to `mediaPath`. `written` turns false when that write fails.
std::wstring WritePicture(SlideContext& slide, const nsPDFData::PageImage& picture, int32_t shapeId,
                          int32_t number, const std::string& mediaPath, bool& written);
