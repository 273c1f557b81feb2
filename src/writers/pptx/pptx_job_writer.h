#pragma once

#include <memory>

#include "writers/common/job_writer.h"

// The PowerPoint writer in the job run's PPTX slot.
std::unique_ptr<CJobWriter> MakePptxJobWriter();
