#pragma once

#include <memory>

#include "engine/worker/job_writer.h"

// The PowerPoint writer in the worker's PPTX slot.
std::unique_ptr<CJobWriter> MakePptxJobWriter();
