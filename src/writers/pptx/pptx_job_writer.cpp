// Adapts the PowerPoint writer to the job run's writer interface.

#include "writers/pptx/pptx_job_writer.h"

#include <cstdio>

#include "writers/pptx/pptx_writer.h"

namespace {

class PptxJobWriter : public CJobWriter {
public:
    bool Begin(const WriterOptions& options) override {
        const bool begun = writer_.Begin(options.outputPath, options.pages, options.workFolder,
                                         options.programFolder, options.measureText);
        if (!begun) Report();
        return begun;
    }

    void WritePage(nsPDFData::CTextPage& page, int n) override { writer_.WritePage(page, n); }

    bool Finish() override {
        const bool done = writer_.Finish();
        if (!done) Report();
        return done;
    }

    void Abort() override { writer_.Abort(); }

private:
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
