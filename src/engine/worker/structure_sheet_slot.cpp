// The worker's structure-sheet slot: XLSX and CSV jobs of the default table method.

#include <cstdio>

#include "engine/worker/job_writer.h"
#include "writers/xlsx/structure_sheet_writer.h"

namespace {

class CStructureSheetSlot : public CJobWriter {
public:
    bool Begin(const WriterJobContext& context) override {
        const CConvertJob& job = context.job;
        const bool begun =
            writer_.Begin(context.programFolder, context.workFolder, context.pageCount, job.format,
                          job.outputPath, job.sheetOptions, context.measureText);
        Report();
        return begun;
    }
    void WritePage(nsPDFData::CTextPage& page, int n) override { writer_.WritePage(page, n); }
    bool Finish() override {
        const bool written = writer_.Finish();
        Report();
        return written;
    }

private:
    // The worker has no message channel yet: diagnostics go to the error stream.
    void Report() const {
        if (!writer_.ErrorMessage().empty()) {
            std::fprintf(stderr, "spreadsheet: %s\n", writer_.ErrorMessage().c_str());
        }
    }

    nsPDFData::CStructureSheetWriter writer_;
};

}  // namespace

std::unique_ptr<CJobWriter> MakeStructureSheetSlot() {
    return std::make_unique<CStructureSheetSlot>();
}
