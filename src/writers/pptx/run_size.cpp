#include "writers/pptx/run_size.h"

double RunSize(const nsPDFData::CTextWord& word, bool script) {
    return static_cast<double>(word.font.size) / (script ? kScriptShare : 1.0);
}
