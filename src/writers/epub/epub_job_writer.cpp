// Adapts the EPUB writer to the job run's writer interface.

#include "writers/epub/epub_job_writer.h"

#include <cstdio>

#include "writers/common/reporting_job_writer.h"
#include "writers/epub/epub_writer.h"

namespace {

class EpubJobWriter : public CReportingJobWriter<CEpubWriter> {
public:
    EpubJobWriter() : CReportingJobWriter("EPUB") {}

    bool Begin(const WriterOptions& options) override {
        std::string imageFolder;
        signals_ = options.jobSignals;
        bool begun = writer_.Begin(options.title, options.outputPath, options.pages,
                                   options.workFolder, imageFolder, signals_);
        // Page conversion writes the pictures where the job's options say; the book must
        // hold them.
        if (begun && imageFolder != options.imageFolder) {
            std::fprintf(stderr, "EPUB output: the pictures would go to %s, not into the book\n",
                         options.imageFolder.c_str());
            writer_.Abort();
            return false;
        }
        writer_.SetBlankLines(options.epubBlankLines);
        if (!begun) Report();
        return begun;
    }
};

}  // namespace

std::unique_ptr<CJobWriter> MakeEpubJobWriter() {
    return std::make_unique<EpubJobWriter>();
}
