/*
 * Builds a ZIP file front to back. Each add checks the archive's state, fills a record, writes a
 * provisional local header, copies or deflates the data and then rewrites that header with the
 * final values. Only a completed entry joins `entries_`, from which Close writes the central
 * directory and the end record. `error_` keeps a failed write or seek and bars further adds, while
 * an unreadable source or a stop request leaves it at zero. An entry that breaks off after its
 * header leaves its bytes in the file, but the directory does not list them.
 */
#include "zip/zip_archive.h"

#include <utility>

#include "zip/deflate_coder.h"
#include "zip/zip_codes.h"
#include "zip/zip_entry_name.h"
#include "zip/zip_source_file.h"
#include "zip/zip_times.h"

namespace {

// Without ZIP64 the counts and offsets have 16 and 32 bits, and their all-ones values mean
// "see the ZIP64 record": anything that needs them fails instead of wrapping.
constexpr uint64_t kMaxZipSize = 0xFFFFFFFEu;
// Close narrows the entry count to 16 bits for the end record, so this limit must stay at or below
// 65535.
constexpr size_t kMaxEntries = kMostPackageParts;
constexpr size_t kReadBufferSize = 16384;

constexpr uint32_t kFolderAttributes = 0x41C00010;  // drwx------ and the MS-DOS folder bit

// The high 16 bits hold the Unix mode and the low bits the MS-DOS attributes: a writable file
// gives 0x81800020, a read-only one 0x81000021.
uint32_t FileAttributes(const CZipSourceFile& source) {
    uint32_t dos = 0x20;                  // archive: a new file
    uint32_t unixMode = 0x8000 | 0x0100;  // regular file, owner may read
    if (source.ReadOnly())
        dos |= 0x01;
    else
        unixMode |= 0x0080;
    return (unixMode << 16) | dos;
}

}  // namespace

bool CZipArchive::Write(const void* data, size_t size) {
    if (file_.Write(data, size)) return true;
    // The first failure stays, so later failed writes cannot hide the original cause.
    if (error_ == 0) error_ = kZipCannotWrite;
    return false;
}

// The earlier failure is tested first: an archive that failed and was then closed still answers
// kZipEarlierFailure, not kZipAlreadyClosed.
int32_t CZipArchive::CheckCanAdd() const {
    if (error_ != 0) return kZipEarlierFailure;
    if (ended_) return kZipAlreadyClosed;
    if (!file_.IsOpen()) return kZipNoFile;
    return kZipOk;
}

// Writes nothing to the file, so a refused name or a full archive leaves what is already there
// untouched.
int32_t CZipArchive::NewEntry(const std::string& utf8Name, bool folder,
                              ZipEntryRecord& entry) const {
    if (!MakeEntryName(utf8Name, folder, entry.name)) return kZipBadArguments;
    entry.utf8Name = NeedsUtf8Flag(entry.name);
    if (entries_.size() >= kMaxEntries) {
        // Said as what it is: the job's pages need more parts than a package can count.
        signals_.NoteWriteFault(file_.Path(), kTooManyPackageParts);
        return kZipCannotWrite;
    }
    // The local header's offset must fit the 32-bit field that the central directory keeps for it;
    // testing before the cast prevents a wrapped offset.
    if (file_.Position() > kMaxZipSize) return kZipCannotWrite;
    entry.localHeaderOffset = static_cast<uint32_t>(file_.Position());
    return kZipOk;
}

int32_t CZipArchive::Add(const std::string& utf8Name, const std::string& source, int32_t kind) {
    // kZipOk is zero, so the condition holds just for a refusal and passes its code on.
    if (int32_t refused = CheckCanAdd()) return refused;
    if (kind != kZipFile && kind != kZipPlainFile && kind != kZipFolder) return kZipBadArguments;
    ZipEntryRecord entry;
    if (int32_t refused = NewEntry(utf8Name, kind == kZipFolder, entry)) return refused;
    entry.hasExtraField = kind != kZipPlainFile;
    int32_t result;
    if (kind == kZipFolder) {
        result = AddFolder(entry);
    } else {
        // The extension is looked up in the archive form of the name, not in the source path. A
        // plain file is stored whatever it is called.
        const bool store = kind == kZipPlainFile || IsStoredExtension(entry.name);
        entry.method = store ? kZipMethodStored : kZipMethodDeflated;
        result = AddFile(entry, source);
    }
    if (result == kZipOk) entries_.push_back(std::move(entry));
    return result;
}

// The caller's `part` supplies the CRC and size of the original data, since the bytes read from
// `source` are the compressed ones and their own CRC would not describe the entry.
int32_t CZipArchive::AddDeflated(const std::string& utf8Name, const std::string& source,
                                 const DeflatedPart& part) {
    if (int32_t refused = CheckCanAdd()) return refused;
    ZipEntryRecord entry;
    if (int32_t refused = NewEntry(utf8Name, false, entry)) return refused;
    entry.method = kZipMethodDeflated;
    const int32_t result = AddFile(entry, source, &part);
    if (result == kZipOk) entries_.push_back(std::move(entry));
    return result;
}

// A folder has no data, so its header is final from the start.
int32_t CZipArchive::AddFolder(ZipEntryRecord& entry) {
    const std::tm now = LocalNow();
    entry.method = kZipMethodStored;
    entry.externalAttributes = kFolderAttributes;
    entry.dosDateTime = DosDateTime(now);
    entry.modifiedTime = entry.accessedTime = entry.createdTime = ExtraFieldTime(now);
    return Write(LocalHeaderBytes(entry)) ? kZipOk : kZipCannotWrite;
}

// With `deflated` the file holds the entry's data deflated already, copied as it is.
int32_t CZipArchive::AddFile(ZipEntryRecord& entry, const std::string& sourcePath,
                             const DeflatedPart* deflated) {
    CZipSourceFile source;
    if (!source.Open(sourcePath)) return kZipCannotOpen;
    // Refused before the header goes out, so an oversized file adds no bytes to the archive.
    if (source.Size() > kMaxZipSize) return kZipCannotWrite;
    entry.externalAttributes = FileAttributes(source);
    const std::tm modified = UtcTime(source.ModifiedTime());
    entry.dosDateTime = DosDateTime(modified);
    entry.modifiedTime = ExtraFieldTime(modified);
    entry.accessedTime = ExtraFieldTime(UtcTime(source.AccessedTime()));
    entry.createdTime = ExtraFieldTime(UtcTime(source.CreatedTime()));

    // The provisional header has the same length as the final one, because the name and the extra
    // field are settled by now. Finish relies on this: a change of length would overwrite data or
    // leave a gap.
    entry.flags = kZipFlagDataDescriptor;
    if (!Write(LocalHeaderBytes(entry))) return kZipCannotWrite;
    const uint64_t dataStart = file_.Position();
    if (deflated && deflated->size > kMaxZipSize) return kZipCannotWrite;
    // Data deflated beforehand takes the plain copy path although the entry's method says
    // deflated; compressing it again would make it unreadable under that method.
    int32_t result =
        entry.method == kZipMethodStored || deflated ? WriteStored(source) : WriteDeflated(source);
    if (result != kZipOk) return result;
    entry.crc = deflated ? deflated->crc : source.Crc();
    entry.size = static_cast<uint32_t>(deflated ? deflated->size : source.BytesRead());
    // Measured from the archive's own position, so the same line serves stored, deflated and
    // copied data. For a stored entry it equals the size read.
    entry.compressedSize = static_cast<uint32_t>(file_.Position() - dataStart);
    // Drops the data descriptor bit, as the rewritten header carries the real CRC and sizes.
    entry.flags = entry.method == kZipMethodStored ? 0 : DeflateLevelFlags(kZipDeflateLevel);
    return Finish(entry);
}

// Copies the file as it is.
int32_t CZipArchive::WriteStored(CZipSourceFile& source) {
    std::vector<uint8_t> buffer(kReadBufferSize);
    for (;;) {
        if (signals_.StopRequested()) return kZipStopped;
        long n = source.Read(buffer.data(), buffer.size());
        if (n < 0) return kZipCannotOpen;
        if (n == 0) return kZipOk;
        // Counts the piece just read, before it is written. This catches a source that has grown
        // since its size was checked in AddFile.
        if (source.BytesRead() > kMaxZipSize) return kZipCannotWrite;
        if (!Write(buffer.data(), static_cast<size_t>(n))) return kZipCannotWrite;
    }
}

// The compressor pulls input and pushes output through the two callbacks and reports failure as
// text, so the flags here remember the cause for the result code.
int32_t CZipArchive::WriteDeflated(CZipSourceFile& source) {
    bool readFailed = false;
    bool tooLarge = false;
    bool stopped = false;
    uint64_t written = 0;
    auto read = [&](uint8_t* buffer, size_t size) -> long {
        // A large part is read in many pieces: a stopped job packs no further.
        stopped = signals_.StopRequested();
        if (stopped) return -1;
        long n = source.Read(buffer, size);
        if (n < 0) readFailed = true;
        if (source.BytesRead() > kMaxZipSize) tooLarge = true;
        return readFailed || tooLarge ? -1 : n;
    };
    // Output needs its own limit: deflate can make incompressible data slightly larger, so input
    // that fits does not prove that the output does.
    auto write = [&](const uint8_t* data, size_t size) {
        written += size;
        if (written > kMaxZipSize) {
            tooLarge = true;
            return false;
        }
        return Write(data, size);
    };
    std::string error = DeflateCompress(kZipDeflateLevel, read, write);
    if (error.empty()) return kZipOk;
    // The stop is tested first because the read callback reports it as -1, just as it does a read
    // error.
    if (stopped) return kZipStopped;
    return readFailed ? kZipCannotOpen : kZipCannotWrite;
}

// Rewrites the local header with the final CRC, sizes and flags.
int32_t CZipArchive::Finish(ZipEntryRecord& entry) {
    bool seekFailed = false;
    if (file_.Rewrite(entry.localHeaderOffset, LocalHeaderBytes(entry), seekFailed)) return kZipOk;
    // A failed rewrite counts against the whole archive, unlike an unreadable source: the header
    // in the file can no longer be relied on, so later adds are refused.
    error_ = seekFailed ? kZipSeekFailed : kZipCannotWrite;
    return error_;
}

int32_t CZipArchive::Close() {
    if (ended_) return kZipAlreadyClosed;
    // Set before the file is checked, so a second call gets kZipAlreadyClosed whatever the first
    // one returned.
    ended_ = true;
    if (!file_.IsOpen()) return kZipNoFile;
    const uint64_t directoryOffset = file_.Position();
    // The results are not tested one by one: Write keeps the first failure in `error_`, which is
    // read after the loop.
    for (const ZipEntryRecord& entry : entries_) Write(CentralHeaderBytes(entry));
    const uint64_t directorySize = file_.Position() - directoryOffset;
    int32_t result = error_;
    // Keeping the sum within the limit also keeps both parts within their 32-bit fields, so the
    // casts below lose nothing.
    if (result == kZipOk && directoryOffset + directorySize > kMaxZipSize) result = kZipCannotWrite;
    if (result == kZipOk) {
        Write(EndRecordBytes(static_cast<uint16_t>(entries_.size()),
                             static_cast<uint32_t>(directorySize),
                             static_cast<uint32_t>(directoryOffset)));
        result = error_;
    }
    // The file is closed even after a failure, and an earlier code takes precedence over a failed
    // close.
    if (!file_.Close() && result == kZipOk) result = kZipCannotWrite;
    entries_.clear();
    entries_.shrink_to_fit();
    return result;
}
