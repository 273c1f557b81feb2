#include "writers/common/written_raise.h"

float WrittenRaise(const nsPDFData::CTextWord& word) {
    const float size = word.font.size;
    const float height = word.measuredHeight;
    // A height not measured, or no sane share of the size, leaves the raise as it is.
    if (word.raise == 0 || !(size > 0) || !(height >= size) || !(height <= 2 * size))
        return word.raise;
    return word.raise * size / height;
}
