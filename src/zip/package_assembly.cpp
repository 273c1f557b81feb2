/*
 * Copies template trees into working folders and packs finished trees into ZIP archives. Both
 * walks recurse over sorted folder listings, so entries are handled in a repeatable order. Packing
 * creates the archive, adds a top-level mimetype file first, walks the rest and then closes the
 * handle. A failed copy is noted and the copying goes on, while a failed add ends the packing.
 */
#include "zip/package_assembly.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "util/file_helpers.h"
#include "util/paths.h"
#include "zip/folder_listing.h"

namespace fs = std::filesystem;

namespace {

// stat follows the link, so a dangling link or one to a folder gives false.
bool IsLinkToFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// lstat looks at the name itself: a link called "mimetype" does not count, which matches the walk,
// where links are not packed.
bool IsPlainFile(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

void CopyTemplateTree(const std::string& source, const std::string& destination,
                      const JobSignals& jobSignals) {
    std::vector<FolderEntry> entries;
    // A source that cannot be listed ends this branch without a note; the caller goes on with its
    // next entry.
    if (!ListFolderSorted(source, entries)) return;
    for (const FolderEntry& entry : entries) {
        const std::string from = JoinPath(source, entry.name);
        if (entry.type == FolderEntryType::kFolder) {
            const std::string to = JoinPath(destination, entry.name);
            std::error_code ec;
            fs::create_directory(to, ec);
            // The folder has to exist before the recursion, which writes straight into it. The
            // result in `ec` is not looked at, so an existing folder is simply filled.
            CopyTemplateTree(from, to, jobSignals);
        } else if (entry.type == FolderEntryType::kFile ||
                   (entry.type == FolderEntryType::kLink && IsLinkToFile(from))) {
            // Templates keep the package relationships under a name that is not hidden.
            const std::string name = entry.name == "temp.rels" ? ".rels" : entry.name;
            const std::string to = JoinPath(destination, name);
            // Copied by our own loop: the system's cause of a failed write (EFBIG, ENOSPC)
            // reaches the job as it is.
            if (!CopyFileBytes(from, to)) jobSignals.NoteWriteFault(to, errno);
        }
    }
}

int32_t AddFolderToZip(const std::string& folder, const std::string& relative,
                       ArchiveHandle* handle, const JobSignals& jobSignals, bool skipMimetype,
                       const DeflatedParts& deflated) {
    // The root has an empty relative path and gets no entry of its own; a subfolder's entry
    // precedes its contents.
    if (!relative.empty()) {
        if (int32_t error = CZipWriter::Add(handle, relative, std::string(), kZipFolder))
            return error;
    }
    std::vector<FolderEntry> entries;
    if (!ListFolderSorted(JoinPath(folder, relative), entries)) return -1;
    for (const FolderEntry& entry : entries) {
        // Checked before each entry at every depth, and the code passes up through the recursion
        // unchanged.
        if (jobSignals.StopRequested()) return kZipStopped;
        // Entry names are relative to the root and joined with "/": "word" and "document.xml" give
        // "word/document.xml", the form of the keys in `deflated`.
        const std::string name = relative.empty() ? entry.name : relative + "/" + entry.name;
        int32_t error = kZipOk;
        if (entry.type == FolderEntryType::kFolder) {
            // The flag can be false here because the skip applies only at the root, where
            // `relative` is empty.
            error = AddFolderToZip(folder, name, handle, jobSignals, false, deflated);
        } else if (entry.type == FolderEntryType::kFile) {
            if (skipMimetype && relative.empty() && entry.name == kMimetypeName) continue;
            const auto part = deflated.find(name);
            error =
                part == deflated.end()
                    ? CZipWriter::Add(handle, name, JoinPath(folder, name), kZipFile)
                    : CZipWriter::AddDeflated(handle, name, JoinPath(folder, name), part->second);
        }
        if (error != kZipOk) return error;
    }
    return kZipOk;
}

int32_t CloseArchive(ArchiveHandle* handle) {
    if (!handle) return kZipOk;
    return CZipWriter::Close(handle);
}

int32_t ZipFolder(const std::string& outputPath, const std::string& folder,
                  const JobSignals& jobSignals, const DeflatedParts& deflated) {
    std::unique_ptr<ArchiveHandle> handle = CZipWriter::Create(outputPath, jobSignals);
    if (!handle) return CZipWriter::LastError();

    int32_t result = kZipOk;
    const std::string mimetype = JoinPath(folder, kMimetypeName);
    const bool hasMimetype = IsPlainFile(mimetype);
    // Added ahead of the walk to be the first entry; the same flag then makes the walk skip it, so
    // it is not packed twice.
    if (hasMimetype) result = CZipWriter::Add(handle.get(), kMimetypeName, mimetype, kZipPlainFile);
    if (result == kZipOk)
        result =
            AddFolderToZip(folder, std::string(), handle.get(), jobSignals, hasMimetype, deflated);
    // A failure the writer did not note (a folder that could not be listed) still gives the
    // job its cause; the first noted one is kept.
    if (result != kZipOk && result != kZipStopped) jobSignals.NoteWriteFault(outputPath, errno);
    // Closed in any case, so that the entries added so far stay readable.
    int32_t closed = CloseArchive(handle.get());
    // An earlier packing error outranks the result of closing, which counts only when everything
    // was added.
    return result != kZipOk ? result : closed;
}
