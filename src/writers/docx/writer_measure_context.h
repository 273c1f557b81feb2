#pragma once

#include <cstdint>

#include "model/measure_text.h"

// What the Word writer's run and spacing code needs of the current job: its layout mode and
// the text measure. One per process, filled by the begin calls; only the worker thread uses it.
struct WriterMeasureContext {
    int32_t layoutMode = 1;
    MeasureTextFn measureText = nullptr;
};

WriterMeasureContext& SharedWriterMeasureContext();
