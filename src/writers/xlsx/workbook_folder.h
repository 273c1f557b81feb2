#pragma once

// The folder a workbook is built in: "TempCreateDir" in the work folder, made afresh and
// filled from the template tree "Resource/XlsxRes" of the program folder.

#include <cstdint>
#include <string>

#include "util/job_signals.h"

namespace nsPDFData {

// The largest worksheet a spreadsheet program opens.
struct SheetLimits {
    int64_t rows = 1048576;
    int64_t columns = 16384;
};

// True with the folder's path in `folder`; false with the reason in `error`, the folder then
// being removed again when it was made. Failed writes are noted in `jobSignals`.
bool PrepareWorkbookFolder(const std::string& programFolder, const std::string& workFolder,
                           std::string& folder, std::string& error, const JobSignals& jobSignals);

}  // namespace nsPDFData
