#include "layout/structure_tables.h"

namespace nsPDFData {

void MarkLineWordsTaken(CTextLine& line) {
    for (CTextBase* child : line.children) {
        if (auto* word = dynamic_cast<CTextWord*>(child)) word->orderKey = -1;
    }
}

}  // namespace nsPDFData
