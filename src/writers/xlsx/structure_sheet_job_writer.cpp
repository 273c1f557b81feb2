#include "writers/xlsx/structure_sheet_job_writer.h"

#include <cstdio>

#include "writers/xlsx/structure_sheet_writer.h"

namespace {

class CStructureSheetJobWriter : public CJobWriter {
public:
    bool Begin(const WriterOptions& options) override {
        signals_ = options.jobSignals;
        const bool begun =
            writer_.Begin(options.programFolder, options.workFolder,
                          static_cast<int>(options.pages.size()), options.format,
                          options.outputPath, options.sheetOptions, options.measureText, signals_);
        Report();
        return begun;
    }
    void WritePage(nsPDFData::CTextPage& page, int n) override { writer_.WritePage(page, n); }
    // The one-sheet mode writes every page at the last one.
    bool KeepsPages() const override { return true; }
    void KeepPage(std::unique_ptr<nsPDFData::CTextPage> page, int n) override {
        writer_.KeepPage(std::move(page), n);
    }
    bool Finish() override {
        const bool written = writer_.Finish();
        Report();
        return written;
    }
    void Abort() override { writer_.Abort(); }

private:
    // The job run has no message channel: the reason of a failure goes to the error stream.
    void Report() const {
        // A failed write is told by the job's reason, under the output's own name, and a cancel by
        // the job's end.
        if (!writer_.ErrorMessage().empty() && !signals_.EndTold()) {
            std::fprintf(stderr, "spreadsheet: %s\n", writer_.ErrorMessage().c_str());
        }
    }

    nsPDFData::CStructureSheetWriter writer_;
    JobSignals signals_;
};

}  // namespace

std::unique_ptr<CJobWriter> MakeStructureSheetJobWriter() {
    return std::make_unique<CStructureSheetJobWriter>();
}
