/*
 * Holds a per-thread pointer to the lent context; each scope saves the previous pointer, so nested
 * scopes must end in reverse order, on their own thread.
 */
#include "writers/docx/writer_measure_context.h"

namespace {
thread_local const WriterMeasureContext* g_lent = nullptr;
}

const WriterMeasureContext& CurrentWriterMeasureContext() {
    static const WriterMeasureContext kDefault;
    return g_lent ? *g_lent : kDefault;
}

ScopedWriterMeasureContext::ScopedWriterMeasureContext(const WriterMeasureContext& context)
    : previous_(g_lent) {
    // Only the address is kept, so the context must outlive the scope.
    g_lent = &context;
}

ScopedWriterMeasureContext::~ScopedWriterMeasureContext() {
    g_lent = previous_;
}
