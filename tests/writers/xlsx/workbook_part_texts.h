#pragma once

// The parts that list every sheet as whole texts, sheet k named names[k - 1], for comparing
// with what the writer streams to its files.

#include <string>
#include <vector>

#include "writers/common/part_output.h"
#include "writers/xlsx/workbook_parts.h"

namespace nsPDFData {

inline SheetList NamesOf(const std::vector<std::wstring>& names) {
    return {names.size(), [&names](size_t k) { return names[k - 1]; }};
}

inline std::wstring BuildContentTypesXml(size_t sheetCount) {
    return PartText([&](CPartOutput& out) { WriteContentTypesXml(out, sheetCount); });
}

inline std::wstring BuildAppPropertiesXml(const std::vector<std::wstring>& names) {
    return PartText([&](CPartOutput& out) { WriteAppPropertiesXml(out, NamesOf(names)); });
}

inline std::wstring BuildWorkbookRelsXml(size_t sheetCount) {
    return PartText([&](CPartOutput& out) { WriteWorkbookRelsXml(out, sheetCount); });
}

inline std::wstring BuildWorkbookXml(const std::vector<std::wstring>& names) {
    return PartText([&](CPartOutput& out) { WriteWorkbookXml(out, NamesOf(names)); });
}

}  // namespace nsPDFData
