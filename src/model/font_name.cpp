/*
 * Supplies the shared empty string that nameless FontName objects return by reference.
 */
#include "model/font_name.h"

namespace nsPDFData {

const std::wstring& FontName::Empty() {
    static const std::wstring empty;
    return empty;
}

}  // namespace nsPDFData
