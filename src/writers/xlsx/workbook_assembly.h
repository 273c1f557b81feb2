#pragma once

// What a workbook writer keeps while it assembles a job's package: the folder its parts are
// written into, and the job's first failure (later ones follow from it and would hide the
// cause).

#include <functional>
#include <string>

#include "util/job_signals.h"
#include "writers/common/part_output.h"

namespace nsPDFData {

class WorkbookAssembly {
public:
    std::string folder;
    // The job's stop request and fault record.
    JobSignals jobSignals;

    void Fail(const std::string& message);
    void ClearFailure();
    bool Failed() const { return failed_; }
    const std::string& Failure() const { return failure_; }

    // Writes a part below the folder; a part that cannot be written fails the job.
    bool WritePart(const std::string& relative, const std::string& utf8);
    bool WritePart(const std::string& relative, const std::wstring& text);
    // The same for a part that `write` gives piece by piece, never held whole.
    bool StreamPart(const std::string& relative, const std::function<void(CPartOutput&)>& write);

private:
    bool failed_ = false;
    std::string failure_;
};

}  // namespace nsPDFData
