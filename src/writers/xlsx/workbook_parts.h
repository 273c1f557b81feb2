#pragma once

// The package parts of a structure-mode workbook besides its worksheets and styles: content
// types, application properties, workbook, workbook relationships and shared strings.

#include <string>
#include <vector>

#include "writers/xlsx/shared_strings.h"
#include "writers/xlsx/workbook_assembly.h"

namespace nsPDFData {

// Sheet k (from 1) is named names[k - 1] and lives in "worksheets/sheet<k>.xml".
std::wstring BuildContentTypesXml(size_t sheetCount);
std::wstring BuildAppPropertiesXml(const std::vector<std::wstring>& names);
std::wstring BuildWorkbookRelsXml(size_t sheetCount);
std::wstring BuildWorkbookXml(const std::vector<std::wstring>& names);
// Writes the shared-strings part to the file at `path`; false when it could not be written.
bool WriteSharedStringsXml(const std::string& path, const SharedStrings& strings);
// The same below the package folder, as "xl/sharedStrings.xml"; a part that cannot be written
// fails the job.
bool WriteSharedStringsPart(WorkbookAssembly& parts, const SharedStrings& strings);

}  // namespace nsPDFData
