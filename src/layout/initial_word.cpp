#include "layout/initial_word.h"

#include <cwctype>

#include "layout/text_units.h"

namespace nsPDFData {

bool InitialStartsWord(const CTextWord& initial, const CTextWord& rest) {
    if (Utf16Length(initial.text) != 1 || !std::iswalpha(static_cast<wint_t>(initial.text[0])))
        return false;
    return !rest.text.empty() && std::iswalpha(static_cast<wint_t>(rest.text[0])) &&
           !rest.followsSpace;
}

}  // namespace nsPDFData
