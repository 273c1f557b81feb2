// The Word writer in the worker's slots: DOCX of text pages, and the OCR variant that serves
// DOCX with OCR, plain text and JPEG page images.
#include "engine/worker/job_writer.h"
#include "writers/docx/docx_writer.h"

namespace {

class CDocxJobWriter : public CJobWriter {
public:
    explicit CDocxJobWriter(DocxVariant variant) : writer_(variant) {}

    bool Begin(const WriterJobContext& context) override {
        DocxJobSettings settings;
        settings.format = context.job.format;
        settings.layoutMode = context.job.layoutMode;
        settings.outputPath = context.job.outputPath;
        settings.workFolder = context.workFolder;
        settings.programFolder = context.programFolder;
        settings.pages = context.job.pages;
        settings.showPageNumber = context.job.showPageNumber;
        settings.measureText = context.measureText;
        return writer_.Begin(settings);
    }
    void WritePage(nsPDFData::CTextPage& page, int n) override { writer_.WritePage(page, n); }
    bool Finish() override { return writer_.Finish(); }

private:
    CDocxWriter writer_;
};

}  // namespace

void AddDocxJobWriters(JobWriterSet& writers) {
    writers[kSlotWordText] = std::make_unique<CDocxJobWriter>(DocxVariant::kTextPages);
    writers[kSlotWordOcr] = std::make_unique<CDocxJobWriter>(DocxVariant::kOcrPages);
}
