// Adapts the PowerPoint writer to the worker's writer slot.

#include "engine/worker/pptx_job_writer.h"

#include <cstdio>

#include "writers/pptx/pptx_writer.h"

namespace {

class PptxJobWriter : public CJobWriter {
public:
    bool Begin(const WriterJobContext& context) override {
        const bool begun =
            writer_.Begin(context.job.outputPath, context.job.pages, context.workFolder,
                          context.programFolder, context.measureText);
        // The caller gets only the bool, so the writer's own error text is printed here before
        // that result goes back.
        if (!begun) Report();
        return begun;
    }

    // Nothing is reported per page; an error text set here is printed only if Finish fails while
    // it is still held.
    void WritePage(nsPDFData::CTextPage& page, int n) override { writer_.WritePage(page, n); }

    bool Finish() override {
        const bool done = writer_.Finish();
        if (!done) Report();
        return done;
    }

private:
    // When the error text is empty nothing is printed, and the false result is the only sign of
    // failure.
    void Report() const {
        if (!writer_.Error().empty()) {
            std::fprintf(stderr, "PowerPoint output: %s\n", writer_.Error().c_str());
        }
    }

    CPptxWriter writer_;
};

}  // namespace

std::unique_ptr<CJobWriter> MakePptxJobWriter() {
    return std::make_unique<PptxJobWriter>();
}
