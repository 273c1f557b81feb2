/*
 * Converts a run's size and shift into the values written for a script, and back into the shift a
 * reader makes of them.
 */
#include "writers/pptx/run_size.h"

#include <cmath>

#include "util/saturating_cast.h"

double RunSize(const nsPDFData::CTextWord& word, bool script) {
    return static_cast<double>(word.font.size) / (script ? kScriptShare : 1.0);
}

int32_t BaselineShare(const nsPDFData::CTextWord& word, float raise) {
    if (raise == 0 || !(word.font.size > 0)) return 0;
    return TruncateToInt32(std::round(100000.0 * raise / RunSize(word, true)));
}

// Size 10 raised by 3 is written at about 17.24 with share 17400; its 17 whole percents give about
// 2.93 points.
double ReaderRaise(const nsPDFData::CTextWord& word, float raise) {
    // Whole percents, toward zero.
    const int32_t percents = BaselineShare(word, raise) / 1000;
    return percents / 100.0 * RunSize(word, true);
}
