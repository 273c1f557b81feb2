#pragma once

// A job writer over one document writer that has WritePage, Finish, Abort and Error: the job
// run shows only "Failed", so the reason goes to the error stream under the output's name.

#include <cstdio>

#include "writers/common/job_writer.h"

template <class Writer>
class CReportingJobWriter : public CJobWriter {
public:
    explicit CReportingJobWriter(const char* outputName) : outputName_(outputName) {}

    void WritePage(nsPDFData::CTextPage& page, int n) override { writer_.WritePage(page, n); }

    bool Finish() override {
        const bool done = writer_.Finish();
        if (!done) Report();
        return done;
    }

    void Abort() override { writer_.Abort(); }

protected:
    void Report() const {
        // A failed write is told by the job's reason, under the output's own name, and a cancel by
        // the job's end.
        if (!writer_.Error().empty() && !signals_.EndTold()) {
            std::fprintf(stderr, "%s output: %s\n", outputName_, writer_.Error().c_str());
        }
    }

    Writer writer_;
    JobSignals signals_;  // the running job's, set by Begin

private:
    const char* outputName_;
};
