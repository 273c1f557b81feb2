/*
 * Keeps a job's output under a staging name until it is complete, and words the reasons for jobs
 * that fail. The constructor splits the job's path into folder, base, extension and counter and
 * makes the staging output. The writer fills that, and Claim then trades it for a final name.
 * Discard, which the destructor also calls, removes what was not claimed. The reason functions
 * take the error and path of a fault and decide from them whether the temporary folder or the
 * output folder is to be named.
 */
#include "worker/job_output.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "util/output_file.h"
#include "util/paths.h"
#include "worker/job_builder.h"
#include "writers/common/template_folder.h"

namespace {

// The character after the prefix must be a slash or the end, so "/tmp/ab" does not count as inside
// "/tmp/a". An empty folder contains nothing.
bool IsInside(const std::string& path, const std::string& folder) {
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

constexpr const char kNoFileEntries[] = " (the disk has no free file entries)";

// The n of a name that ends in "(n)"; 0 for any other name.
int CounterOf(const std::string& name) {
    const size_t open = name.rfind('(');
    if (name.empty() || name.back() != ')' || open == std::string::npos) return 0;
    // For "report(4)" the size is 9 and the bracket is at 6, so one character from 7 on is taken:
    // "4". At most six digits are accepted, which keeps atoi within int, and a leading zero is no
    // counter.
    const std::string digits = name.substr(open + 1, name.size() - open - 2);
    if (digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0')
        return 0;
    return std::atoi(digits.c_str());
}

// Whether the disk is out of file entries (inodes) while blocks are left: no new file can be
// made there, though space is.
bool OutOfFileEntries(const std::string& folder) {
    struct statvfs disk {};
    // A file system that reports a total of 0 entries does not count them, so its zero free
    // entries mean nothing. The free blocks are tested to leave an ordinary full disk to the other
    // message.
    return ::statvfs(folder.c_str(), &disk) == 0 && disk.f_files > 0 && disk.f_favail == 0 &&
           disk.f_bavail > 0;
}

}  // namespace

std::string TemporaryFolderName() {
    // Naming the folder makes nothing: a message never creates the root or sweeps.
    const std::string root = CurrentTempRoot();
    if (!root.empty()) return std::filesystem::path(root).parent_path().string();
    const char* env = std::getenv("TMPDIR");
    return env != nullptr && env[0] == '/' ? std::string(env) : std::string("/tmp");
}

JobOutput::JobOutput(const CConvertJob& job) : isFolder_(OutputIsFolder(job.format)) {
    const std::filesystem::path path(job.outputPath);
    folder_ = path.has_parent_path() ? path.parent_path().string() : std::string(".");
    std::string name = path.filename().string();
    // A path given without the format's extension keeps its name as it is.
    const std::string extension = FormatExtension(job.format);
    // The match is case-sensitive, and a name that is nothing but the extension is left whole.
    // Folder formats have an empty extension and skip this.
    if (!extension.empty() && name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
        name.resize(name.size() - extension.size());
        extension_ = extension;
    }
    base_ = name;
    if (job.outputPath.empty() || base_.empty()) {
        error_ = EINVAL;
        return;
    }
    // A name the job builder numbered from the input's name ("report(4)") numbers on from it
    // when taken: "report(5)", never "report(4)(1)".
    const std::string input = InputBaseName(job.inputPath);
    // The counter is trusted only if the input's name with that number gives exactly this name.
    // For "report.pdf" and "report(4).docx" the base becomes "report" and first_ 4. An input that
    // is itself called "report(4).pdf" does not match, and its brackets stay part of the base.
    const int counter = CounterOf(base_);
    if (counter > 0 && !input.empty() &&
        FittedOutputName(input, counter, extension_, FolderNameMax(folder_)) == name + extension_) {
        base_ = input;
        first_ = counter;
    }
    staging_ = MakeStagingOutput(folder_, isFolder_, error_);
}

JobOutput::~JobOutput() {
    Discard();
}

std::string JobOutput::Claim() {
    if (staging_.empty()) return {};
    const std::string final =
        ClaimOutputName(staging_, folder_, base_, extension_, isFolder_, first_, error_);
    // After a successful claim the staging name is forgotten, so the destructor has no path left
    // to the finished output. After a failed one it stays, and Discard can still remove it.
    if (!final.empty()) staging_.clear();
    return final;
}

bool JobOutput::Removed() const {
    return !staging_.empty() && !StagingOutputIsWhole(staging_);
}

std::string JobOutput::VisibleName() const {
    if (first_ == 0) return base_ + extension_;
    return FittedOutputName(base_, first_, extension_, FolderNameMax(folder_));
}

std::string JobOutput::RemovedReason() const {
    // ESTALE selects the text about a moved or removed output; no system call has to have returned
    // it.
    return WriteFaultReason({ESTALE, staging_}, VisibleName(), folder_);
}

void JobOutput::DiscardOrLeave() {
    RemoveOrLeaveStagingOutput(staging_, isFolder_);
    staging_.clear();
}

void JobOutput::Discard() {
    RemoveStagingOutput(staging_, isFolder_);
    staging_.clear();
}

std::string WriteFaultReason(const WriteFault& fault, const std::string& outputName,
                             const std::string& outputFolder) {
    const std::string what = "cannot write " + outputName;
    // This code is the program's own and not an errno, so it is answered before strerror could be
    // asked about it.
    if (fault.error == kTooManyPackageParts)
        return what + ": it would hold more than " + std::to_string(kMostPackageParts) +
               " parts (a slide, a sheet or a picture each take one or two), the most its file "
               "format can count; convert fewer pages at a time";
    const bool full = fault.error == ENOSPC || fault.error == EDQUOT;
    const std::string cause = fault.error != 0 ? std::strerror(fault.error) : "the write failed";
    // The place is tested before the kind of error, since a full temporary folder and a full
    // output disk need different advice. With no temporary root yet, the path is empty and this
    // branch is skipped.
    if (IsInside(fault.path, CurrentTempRoot())) {
        const std::string temporary = TemporaryFolderName();
        if (fault.error == ENOSPC && OutOfFileEntries(temporary))
            return what + ": no new file can be made in the temporary folder " + temporary +
                   kNoFileEntries;
        if (full) return what + ": the temporary folder " + temporary + " is full";
        return what + ": error in the temporary folder " + temporary + ": " + cause;
    }
    // Another process moved, removed or replaced the output or its folder under the job (a stale
    // handle on NFS).
    if (fault.error == ESTALE)
        return what + " in " + outputFolder +
               ": the output or its folder was moved or removed while it was being written";
    if (fault.error == EDQUOT)
        return what + ": no space left on the disk of " + outputFolder + " (disk quota exceeded)";
    if (fault.error == ENOSPC && OutOfFileEntries(outputFolder))
        return what + ": no new file can be made in " + outputFolder + kNoFileEntries;
    // Something another process put under one of the names the job makes its files with.
    if (fault.error == EEXIST)
        return what + " in " + outputFolder +
               ": another process put a file under one of its names while it was being written";
    // Only ENOSPC gets this far, as EDQUOT has returned above.
    if (full) return what + ": no space left on the disk of " + outputFolder;
    return what + " in " + outputFolder + ": " + cause;
}

std::string WorkFolderFailureReason() {
    return "cannot make a work folder in the temporary folder " + TemporaryFolderName();
}

std::string WriterStartFailureReason(OutputFormat format, const std::string& programFolder) {
    const std::string templates = TemplateFolder(programFolder, format);
    // An empty template path means there is no folder to check, and the temporary folder is named
    // instead.
    if (!templates.empty() && !std::filesystem::is_directory(templates))
        return "the program's templates are missing: " + templates;
    return "cannot set up the output's parts in the temporary folder " + TemporaryFolderName();
}
