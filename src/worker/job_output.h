#pragma once

// One job's output while the job runs: the writer writes under a hidden staging name in the
// output folder, and only a finished job claims the final name (never replacing anything). A
// job that does not finish leaves neither the staging output nor a final name behind.

#include <string>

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
    // errno of the last step that failed (making the staging output, or the claim).
    int Error() const { return error_; }

    // Gives the finished output its final name (the job's name, or the next free "(n)");
    // empty when the name could not be claimed.
    std::string Claim();
    // Removes the staging output now.
    void Discard();

private:
    std::string folder_;
    std::string base_;
    std::string extension_;
    bool isFolder_ = false;
    std::string staging_;
    int error_ = 0;
};

// Why a job that could not write its output failed, in words for the user: a full disk or a
// full temporary folder when it is one, else the system's reason for `error` (0: none known,
// empty result).
std::string WriteFailureReason(const std::string& outputFolder, int error);

// Whether the temporary folder has no space left at all: parts a job put there (pictures,
// page images) may then be missing from an output that otherwise looks finished.
bool TemporaryFolderFull();
std::string TemporaryFullReason();

// The folder the private temporary root lives in, as the user named it ($TMPDIR or /tmp).
std::string TemporaryFolderName();
// Why the job's work folder could not be made.
std::string WorkFolderFailureReason();
// Why a writer could not begin: the program's templates for `format` missing from
// `programFolder`, or no room to set up its parts in the temporary folder.
std::string WriterStartFailureReason(OutputFormat format, const std::string& programFolder);
