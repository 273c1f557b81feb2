#pragma once

// The job run's view of the border-mode spreadsheet writers: XLSX and CSV jobs whose tables
// are found from their ruling lines.

#include <memory>

#include "writers/common/job_writer.h"

std::unique_ptr<CJobWriter> MakeBorderSheetJobWriter();
