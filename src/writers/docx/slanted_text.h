#pragma once

// Slanted text (a watermark across a page) as a floating VML text-path shape: the words stretch
// over the level box and the shape turns about its centre, behind the page's text. A text box
// frame cannot turn in every reader; a text path can.

#include <string>

#include "model/text_items.h"

std::wstring WriteSlantedTextShape(const nsPDFData::PageTextBox& entry);
