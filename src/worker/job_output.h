#pragma once

// One job's output while the job runs: the writer writes under a hidden staging name in the
// output folder, and only a finished job claims the final name (never replacing anything). A
// job that does not finish leaves neither the staging output nor a final name behind.

#include <string>

#include "util/write_fault.h"
#include "worker/convert_job.h"

class JobOutput {
public:
    // Makes the staging output next to where the job's output path says.
    explicit JobOutput(const CConvertJob& job);
    // Removes the staging output unless it was claimed.
    ~JobOutput();

    JobOutput(const JobOutput&) = delete;
    JobOutput& operator=(const JobOutput&) = delete;

    // The path the writer writes; empty when the staging output could not be made.
    const std::string& StagingPath() const { return staging_; }
    const std::string& Folder() const { return folder_; }
    // The name the output is to take in its folder, as the user will see it.
    std::string VisibleName() const;
    // errno of the last step that failed (making the staging output, or the claim).
    int Error() const { return error_; }

    // Whether the staging output is no longer the one made here, or lacks a file written into
    // it: another process removed, moved or emptied it (or moved its folder) meanwhile.
    bool Removed() const;
    // Why the job fails when it was.
    std::string RemovedReason() const;

    // Gives the finished output its final name (the job's name, or the next free "(n)");
    // empty when the name could not be claimed.
    std::string Claim();
    // Removes the staging output now.
    void Discard();
    // Removes it now, or leaves a folder of many files to the next job's sweep: a cancel must
    // not wait for the file system.
    void DiscardOrLeave();

private:
    std::string folder_;
    std::string base_;
    std::string extension_;
    bool isFolder_ = false;
    int first_ = 0;  // the "(n)" the job's name carries; 0 for none
    std::string staging_;
    int error_ = 0;
};

// Why a job that could not write its output failed, in words for the user, from the first write
// that failed: a full disk of the output folder, a full temporary folder, or the system's reason,
// always with the name the output was to take (`outputName`, never the staging name) and the
// folder where the write failed.
std::string WriteFaultReason(const WriteFault& fault, const std::string& outputName,
                             const std::string& outputFolder);

// The folder the private temporary root lives in, as the user named it ($TMPDIR or /tmp).
std::string TemporaryFolderName();
// Why the job's work folder could not be made, when no failed write says it.
std::string WorkFolderFailureReason();
// Why a writer could not begin, when no failed write says it: the program's templates for
// `format` missing from `programFolder`, or no room to set up its parts.
std::string WriterStartFailureReason(OutputFormat format, const std::string& programFolder);
