#pragma once

#include <memory>

#include "writers/common/job_writer.h"

// The EPUB writer in the job run's EPUB slot.
std::unique_ptr<CJobWriter> MakeEpubJobWriter();
