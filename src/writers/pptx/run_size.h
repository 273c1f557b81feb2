#pragma once

// The size a run is written in: presentation readers set a raised or lowered run smaller than
// its size (LibreOffice at 58 % of it), so a script's size is written that much larger, and its
// letters come out at the page's size.

#include <cstdint>

#include "model/text_items.h"

constexpr double kScriptShare = 0.58;
// A lowered word at least this much larger than its line's text is a drop capital seated there.
constexpr double kDropCapitalToTextRatio = 1.8;

// `script`: the run is written raised or lowered.
double RunSize(const nsPDFData::CTextWord& word, bool script);

// A run raised (+) or lowered (-) by `raise` points: its baseline in thousandths of a percent of
// the size written.
int32_t BaselineShare(const nsPDFData::CTextWord& word, float raise);

// How far LibreOffice raises (+) or lowers (-) the run written with `raise`, in points: it reads
// the share in whole percents.
double ReaderRaise(const nsPDFData::CTextWord& word, float raise);
