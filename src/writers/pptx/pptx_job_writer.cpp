// Adapts the PowerPoint writer to the job run's writer interface.

#include "writers/pptx/pptx_job_writer.h"

#include "writers/common/reporting_job_writer.h"
#include "writers/pptx/pptx_writer.h"

namespace {

class PptxJobWriter : public CReportingJobWriter<CPptxWriter> {
public:
    PptxJobWriter() : CReportingJobWriter("PowerPoint") {}

    bool Begin(const WriterOptions& options) override {
        // Stored before the writer begins, because the same signals are passed on to it.
        signals_ = options.jobSignals;
        const bool begun = writer_.Begin(options.outputPath, options.pages, options.workFolder,
                                         options.programFolder, options.measureText, signals_);
        // CPptxWriter::Begin stores its error text before it returns false, so the text is there
        // when Report runs.
        if (!begun) Report();
        return begun;
    }
};

}  // namespace

std::unique_ptr<CJobWriter> MakePptxJobWriter() {
    return std::make_unique<PptxJobWriter>();
}
