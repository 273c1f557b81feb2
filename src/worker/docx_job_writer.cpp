// The Word writer in the worker's slots: DOCX of text pages, and the OCR variant that serves
// DOCX with OCR, plain text and JPEG page images.
#include "worker/writer_slots.h"
#include "writers/docx/docx_writer.h"

namespace {

class CDocxJobWriter : public CJobWriter {
public:
    explicit CDocxJobWriter(DocxVariant variant) : writer_(variant) {}

    bool Begin(const WriterOptions& options) override {
        DocxJobSettings settings;
        settings.format = options.format;
        settings.layoutMode = options.layoutMode;
        settings.outputPath = options.outputPath;
        settings.workFolder = options.workFolder;
        settings.programFolder = options.programFolder;
        settings.pages = options.pages;
        settings.showPageNumber = options.showPageNumber;
        settings.measureText = options.measureText;
        settings.jobSignals = options.jobSignals;
        return writer_.Begin(settings);
    }
    void WritePage(nsPDFData::CTextPage& page, int n) override { writer_.WritePage(page, n); }
    bool Finish() override { return writer_.Finish(); }
    void Abort() override { writer_.Abort(); }

private:
    CDocxWriter writer_;
};

}  // namespace

void AddDocxJobWriters(JobWriterSet& writers) {
    writers[kSlotWordText] = std::make_unique<CDocxJobWriter>(DocxVariant::kTextPages);
    writers[kSlotWordOcr] = std::make_unique<CDocxJobWriter>(DocxVariant::kOcrPages);
}
