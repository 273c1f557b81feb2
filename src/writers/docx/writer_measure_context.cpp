#include "writers/docx/writer_measure_context.h"

WriterMeasureContext& SharedWriterMeasureContext() {
    static WriterMeasureContext context;
    return context;
}
