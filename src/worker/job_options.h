#pragma once

// The one place where a job becomes the options of its page conversion and of its writer; the
// worker, pgconvert and pgdump (and the main window's preview of a job) all build them here.

#include <string>

#include "engine/document/convert_options.h"
#include "worker/convert_job.h"
#include "writers/common/writer_options.h"

struct JobOptions {
    ConvertOptions convert;
    WriterOptions writer;
};

// The options of `job`. programFolder holds Resource/ and tessdata/; workFolder is the job's
// own folder in the private temporary root (empty: none, EPUB pictures then stay in memory).
// Text is measured with the process's installed measure (OCR jobs through MeasureTextForOcr).
JobOptions BuildJobOptions(const CConvertJob& job, const std::string& programFolder,
                           const std::string& workFolder);
