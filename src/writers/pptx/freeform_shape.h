#pragma once

// One captured vector path as a DrawingML freeform shape (`p:sp` with custom geometry).

#include <cstdint>
#include <string>

#include "model/page_records.h"
#include "writers/pptx/slide_context.h"

// The shape with id `shapeId`; "" for a path without pieces. A linked path registers its link.
std::wstring WriteFreeformShape(SlideContext& slide, const nsPDFData::PageGraphicGroup& path,
                                int32_t shapeId);
