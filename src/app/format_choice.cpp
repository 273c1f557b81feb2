/*
 * Translates between rows of the format combo and format codes through one table, and tells which
 * codes take OCR.
 */
#include "app/format_choice.h"

#include <iterator>

#include "model/output_format.h"

namespace {

// Position is the row number: inserting or reordering here shifts both lookups, and the combo's
// rows must follow.
const int kEntryCodes[] = {kFormatDocx, kFormatDoc,  kFormatRtf,  kFormatPptx,      kFormatXlsx,
                           kFormatCsv,  kFormatEpub, kFormatText, kFormatPageImages};

}  // namespace

int FormatCodeOfEntry(int index) {
    // Nine entries, so 8 is the last valid index; 9 and -1 both give 0.
    return index >= 0 && index < static_cast<int>(std::size(kEntryCodes)) ? kEntryCodes[index] : 0;
}

int EntryOfFormatCode(int format) {
    for (size_t index = 0; index < std::size(kEntryCodes); ++index)
        if (kEntryCodes[index] == format) return static_cast<int>(index);
    return 0;
}

bool FormatTakesOcr(int format) {
    // A format added later takes no OCR until it is listed here.
    switch (format) {
        case kFormatDocx:
        case kFormatPptx:
        case kFormatXlsx:
        case kFormatCsv:
        case kFormatText:
        case kFormatRtf:
        case kFormatDoc:
            return true;
        default:
            return false;
    }
}
