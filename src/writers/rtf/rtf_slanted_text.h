#pragma once

// Slanted text (a watermark across a page) as a text-path shape: the words stretch over the
// level box and the shape turns about its centre, behind the page's text. A text frame cannot
// turn in every reader; a text path can.

#include <string>

#include "model/text_items.h"
#include "writers/rtf/rtf_writer_state.h"

std::string WriteRtfSlantedText(RtfVariant variant, RtfShapeIds& ids,
                                const nsPDFData::PageTextBox& box, int zOrder);
