/*
 * Puts one adapter over the RTF writer into two slots of the worker's set; the variant given at
 * construction is all that differs between them, and calls and results pass straight through.
 */
#include "engine/worker/rtf_job_writer.h"

#include "writers/rtf/rtf_writer.h"

namespace {

// RTF and DOC jobs differ only in the output name the job gives.
class RtfJobWriter : public CJobWriter {
public:
    explicit RtfJobWriter(RtfVariant variant) : writer_(variant) {}

    bool Begin(const WriterJobContext& context) override {
        return writer_.Begin(context.job.outputPath, context.workFolder, context.measureText);
    }
    void WritePage(nsPDFData::CTextPage& page, int n) override { writer_.WritePage(page, n); }
    bool Finish() override { return writer_.Finish(); }

private:
    CRtfWriter writer_;
};

}  // namespace

// Assigns these two slots only; other slots stay as they were.
void AddRtfJobWriters(JobWriterSet& writers) {
    writers[kSlotRtfText] = std::make_unique<RtfJobWriter>(RtfVariant::kText);
    writers[kSlotRtfOcr] = std::make_unique<RtfJobWriter>(RtfVariant::kOcr);
}
