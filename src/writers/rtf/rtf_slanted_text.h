#pragma once

// Slanted text (a watermark across a page) as a text path (a word-art shape) in a square group
// turned about its centre, behind the page's text. LibreOffice turns a lone shape about its
// corner, but turns a group about its centre, as the format says; it draws a shape holding a
// text box in front of the page's text whatever it is marked, but puts a text path behind. The
// group is square so that a reader that swaps the sides of a box turned near a quarter turn
// finds the same box.

#include <string>

#include "model/text_items.h"
#include "writers/rtf/rtf_writer_state.h"

std::string WriteRtfSlantedText(RtfVariant variant, RtfShapeIds& ids,
                                const nsPDFData::PageTextBox& box, int zOrder);

// The box's turn as the format counts it: clockwise, in (-180, 180] degrees (LibreOffice
// misreads turns past about 327 degrees: it counts hundredths of a degree in 32 bits).
int RtfClockwiseTurn(int32_t rotation);
