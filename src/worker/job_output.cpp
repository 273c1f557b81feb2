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

// Below this a failed write is taken for a full disk: writers fill what is left before they
// fail, and their partial output is still there when this is asked.
constexpr unsigned long long kNearlyFullBytes = 64 * 1024;

bool NearlyFull(const std::string& folder) {
    struct statvfs disk {};
    if (folder.empty() || ::statvfs(folder.c_str(), &disk) != 0) return false;
    return static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < kNearlyFullBytes;
}

}  // namespace

std::string TemporaryFolderName() {
    const std::string root = TempRoot();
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
    staging_ = MakeStagingOutput(folder_, isFolder_, error_);
}

JobOutput::~JobOutput() {
    Discard();
}

std::string JobOutput::Claim() {
    if (staging_.empty()) return {};
    const std::string final =
        ClaimOutputName(staging_, folder_, base_, extension_, isFolder_, error_);
    if (!final.empty()) staging_.clear();
    return final;
}

void JobOutput::Discard() {
    RemoveStagingOutput(staging_, isFolder_);
    staging_.clear();
}

std::string WriteFailureReason(const std::string& outputFolder, int error) {
    if (error == ENOSPC || error == EDQUOT || NearlyFull(outputFolder))
        return "no space left on the disk of " + outputFolder;
    const std::string temporary = TemporaryFolderName();
    if (NearlyFull(temporary)) return "the temporary folder " + temporary + " is full";
    if (error != 0)
        return "cannot write to output folder " + outputFolder + ": " + std::strerror(error);
    return {};
}

bool TemporaryFolderFull() {
    struct statvfs disk {};
    const std::string root = TempRoot();
    return !root.empty() && ::statvfs(root.c_str(), &disk) == 0 && disk.f_bavail == 0;
}

std::string TemporaryFullReason() {
    return "the temporary folder " + TemporaryFolderName() + " is full";
}

std::string WorkFolderFailureReason() {
    const std::string folder = TemporaryFolderName();
    if (NearlyFull(folder)) return TemporaryFullReason();
    return "cannot make a work folder in the temporary folder " + folder;
}

std::string WriterStartFailureReason(OutputFormat format, const std::string& programFolder) {
    const std::string templates = TemplateFolder(programFolder, format);
    if (!templates.empty() && !std::filesystem::is_directory(templates))
        return "the program's templates are missing: " + templates;
    const std::string folder = TemporaryFolderName();
    if (NearlyFull(folder)) return TemporaryFullReason();
    return "cannot set up the output's parts in the temporary folder " + folder;
}
