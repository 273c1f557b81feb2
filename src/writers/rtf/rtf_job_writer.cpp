#include "writers/rtf/rtf_job_writer.h"

#include "writers/rtf/rtf_writer.h"

namespace {

class CRtfJobWriter : public CJobWriter {
public:
    explicit CRtfJobWriter(RtfVariant variant) : writer_(variant) {}

    bool Begin(const WriterOptions& options) override {
        return writer_.Begin(options.outputPath, options.workFolder, options.measureText);
    }
    void WritePage(nsPDFData::CTextPage& page, int n) override { writer_.WritePage(page, n); }
    bool Finish() override { return writer_.Finish(); }
    void Abort() override { writer_.Abort(); }

private:
    CRtfWriter writer_;
};

}  // namespace

std::unique_ptr<CJobWriter> MakeRtfJobWriter(bool ocr) {
    return std::make_unique<CRtfJobWriter>(ocr ? RtfVariant::kOcr : RtfVariant::kText);
}
