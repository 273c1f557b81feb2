#pragma once

// Slanted text (a watermark across a page) as a group turned about its centre around a level
// text box, so the words stay text. LibreOffice turns a lone shape about its corner and cannot
// turn a text frame at all, but turns a group about its centre, as the format says. The group is
// square so that a reader that swaps the sides of a box turned near a quarter turn finds the
// same box.

#include <string>

#include "model/text_items.h"
#include "writers/rtf/rtf_writer_state.h"

// `inFooter`: the group is written in a footer (or header) rather than the body.
std::string WriteRtfSlantedText(RtfVariant variant, RtfShapeIds& ids,
                                const nsPDFData::PageTextBox& box, const std::string& inner,
                                int zOrder, bool inFooter);

// The box's turn as the format counts it: clockwise, in (-180, 180] degrees (LibreOffice
// misreads turns past about 327 degrees: it counts hundredths of a degree in 32 bits).
int RtfClockwiseTurn(int32_t rotation);
