#pragma once

// The job run's view of the structure-mode spreadsheet writer: XLSX and CSV jobs of every table
// method but the border one.

#include <memory>

#include "writers/common/job_writer.h"

std::unique_ptr<CJobWriter> MakeStructureSheetJobWriter();
