#pragma once

// A page's JPEG picture as an RTF picture shape with its bytes in hexadecimal.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/page_records.h"
#include "writers/rtf/rtf_shapes.h"
#include "writers/rtf/rtf_writer_state.h"

// A page's picture as a drawing of its own at its box: a reader stacks it among the page's other
// drawings, where it stacks a picture inside a text frame apart from them.
std::string WriteRtfPictureShape(RtfVariant variant, RtfShapeIds& ids,
                                 const nsPDFData::PageImage& image, RtfShapeAnchor place);
std::string WriteRtfPictureHeader(RtfVariant variant, float width, float height);

// `target` becomes two lower-case hex digits per byte, high nibble first.
void BytesToHexText(size_t count, const uint8_t* bytes, std::string& target);
