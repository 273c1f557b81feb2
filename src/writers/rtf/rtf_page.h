#pragma once

// One page of either variant: its sections with the page's drawings (paths, pictures and text
// boxes) placed right after the page's first section break.

#include <string>

#include "model/text_items.h"
#include "writers/rtf/rtf_writer_state.h"

std::string WriteRtfPageText(RtfWriterState& w, const nsPDFData::CTextPage& page, int n);

// The inner text of a text box.
std::string WriteRtfTextBoxText(RtfWriterState& w, const nsPDFData::PageTextBox& box);
