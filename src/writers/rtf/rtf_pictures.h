#pragma once

// A page's JPEG picture as an RTF picture group with its bytes in hexadecimal.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/page_records.h"
#include "writers/rtf/rtf_writer_state.h"

std::string WriteRtfPicture(RtfVariant variant, const nsPDFData::PageImage& image);
std::string WriteRtfPictureHeader(RtfVariant variant, float width, float height);
std::string WriteRtfPictureProperties();

// `target` becomes two lower-case hex digits per byte, high nibble first.
void BytesToHexText(size_t count, const uint8_t* bytes, std::string& target);
