#pragma once

// The size a run is written in: presentation readers set a raised or lowered run smaller than
// its size (LibreOffice at 58 % of it), so a script's size is written that much larger, and its
// letters come out at the page's size.

#include "model/text_items.h"

constexpr double kScriptShare = 0.58;

// `script`: the run is written raised or lowered.
double RunSize(const nsPDFData::CTextWord& word, bool script);
