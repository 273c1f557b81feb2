#pragma once

// A text line cut out of a page line: it points at some of that line's words without owning
// them, so its destruction leaves the words to the page.

#include "model/page_model.h"

namespace nsPDFData {

class CPieceLine : public CTextLine {
public:
    CPieceLine() : CTextLine(kKindLine) {}
    ~CPieceLine() override { children.clear(); }
};

}  // namespace nsPDFData
