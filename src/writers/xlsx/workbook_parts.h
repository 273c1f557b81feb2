#pragma once

// The package parts of a structure-mode workbook besides its worksheets and styles: content
// types, application properties, workbook, workbook relationships and shared strings.

#include <functional>
#include <string>

#include "writers/common/part_output.h"
#include "writers/xlsx/shared_strings.h"
#include "writers/xlsx/workbook_assembly.h"

namespace nsPDFData {

// A workbook's sheets: sheet k (from 1 to count) is named name(k) and lives in
// "worksheets/sheet<k>.xml". Names are made one at a time as the parts are written, so a
// workbook of many sheets never holds them all.
struct SheetList {
    size_t count = 0;
    std::function<std::wstring(size_t)> name;
};

// The parts that list every sheet, written piece by piece.
void WriteContentTypesXml(CPartOutput& out, size_t sheetCount);
void WriteAppPropertiesXml(CPartOutput& out, const SheetList& sheets);
void WriteWorkbookRelsXml(CPartOutput& out, size_t sheetCount);
void WriteWorkbookXml(CPartOutput& out, const SheetList& sheets);
// Content types, application properties, workbook relationships and workbook below the package
// folder, in that order; a part that cannot be written fails the job.
bool WriteSheetListParts(WorkbookAssembly& parts, const SheetList& sheets);

// Writes the shared-strings part to the file at `path`; false when it could not be written
// (noted in `jobSignals`).
bool WriteSharedStringsXml(const std::string& path, const SharedStrings& strings,
                           const JobSignals& jobSignals);
// The same below the package folder, as "xl/sharedStrings.xml"; a part that cannot be written
// fails the job.
bool WriteSharedStringsPart(WorkbookAssembly& parts, const SharedStrings& strings);

}  // namespace nsPDFData
