#pragma once

// The package parts of a structure-mode workbook besides its worksheets and styles: content
// types, application properties, workbook, workbook relationships and shared strings.

#include <string>
#include <vector>

#include "writers/xlsx/shared_strings.h"

namespace nsPDFData {

// Sheet k (from 1) is named names[k - 1] and lives in "worksheets/sheet<k>.xml".
std::wstring BuildContentTypesXml(size_t sheetCount);
std::wstring BuildAppPropertiesXml(const std::vector<std::wstring>& names);
std::wstring BuildWorkbookRelsXml(size_t sheetCount);
std::wstring BuildWorkbookXml(const std::vector<std::wstring>& names);
// As UTF-8, like the items it holds.
std::string BuildSharedStringsXml(const SharedStrings& strings);

}  // namespace nsPDFData
