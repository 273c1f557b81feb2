#include "writers/rtf/rtf_job_writer.h"

#include <cstdio>

#include "writers/rtf/rtf_writer.h"

namespace {

class CRtfJobWriter : public CJobWriter {
public:
    explicit CRtfJobWriter(RtfVariant variant) : writer_(variant) {}

    bool Begin(const WriterOptions& options) override {
        signals_ = options.jobSignals;
        return Reported(writer_.Begin(options.outputPath, options.workFolder, options.measureText,
                                      options.layoutMode, signals_));
    }
    void WritePage(nsPDFData::CTextPage& page, int n) override { writer_.WritePage(page, n); }
    bool Finish() override { return Reported(writer_.Finish()); }
    void Abort() override { writer_.Abort(); }

private:
    // The job run shows only "Failed": the reason goes to the error stream.
    bool Reported(bool ok) const {
        // A failed write is told by the job's reason, under the output's own name, and a cancel by
        // the job's end.
        if (!ok && !signals_.EndTold())
            std::fprintf(stderr, "RTF writer: %s\n", writer_.error().c_str());
        return ok;
    }

    CRtfWriter writer_;
    JobSignals signals_;
};

}  // namespace

std::unique_ptr<CJobWriter> MakeRtfJobWriter(bool ocr) {
    return std::make_unique<CRtfJobWriter>(ocr ? RtfVariant::kOcr : RtfVariant::kText);
}
