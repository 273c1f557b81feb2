#pragma once

#include <cstdint>

#include "model/measure_text.h"

// What the Word writer's run and spacing code needs of the current job: its layout mode and
// the text measure. Each job's writer owns one and lends it to the calling thread while it
// writes a page, so jobs in one process never see each other's settings.
struct WriterMeasureContext {
    int32_t layoutMode = 1;
    MeasureTextFn measureText = nullptr;
};

// The context lent to this thread; a default one (layout mode 1, no measure) when none is.
const WriterMeasureContext& CurrentWriterMeasureContext();

// Lends a context to this thread for the scope's life, restoring the one lent before.
class ScopedWriterMeasureContext {
public:
    explicit ScopedWriterMeasureContext(const WriterMeasureContext& context);
    ~ScopedWriterMeasureContext();
    ScopedWriterMeasureContext(const ScopedWriterMeasureContext&) = delete;
    ScopedWriterMeasureContext& operator=(const ScopedWriterMeasureContext&) = delete;

private:
    const WriterMeasureContext* previous_;
};
