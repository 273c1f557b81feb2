/*
 * Checks an archive from its end backwards: the end record leads to the central directory, each
 * central header to its local header, and that to the entry's data, which is unpacked and compared
 * with its size and CRC. Broken rules are collected as text and checking goes on, so one run can
 * report several. Reading stops early only where the next position can no longer be known. The
 * archive counts as good when the list of problems is empty.
 */
#include "zip/zip_checker.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "zip/zip_test_inputs.h"

namespace {

// A cursor over the archive that reads little-endian values and moves past them. The reads do not
// check bounds, so callers ask Has first for the whole stretch they are about to read. It keeps a
// reference, so the bytes must outlive it.
class ByteReader {
public:
    ByteReader(const std::vector<uint8_t>& bytes, size_t pos) : b_(bytes), pos_(pos) {}
    bool Has(size_t n) const { return pos_ + n <= b_.size(); }
    uint16_t U16() {
        // The low byte comes first: the bytes 50 4B give 0x4B50.
        uint16_t v = static_cast<uint16_t>(b_[pos_] | b_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    uint32_t U32() {
        // The low half is read in a statement of its own because the operands of | may be
        // evaluated in either order, and each call moves the cursor.
        uint32_t lo = U16();
        return lo | static_cast<uint32_t>(U16()) << 16;
    }
    uint8_t Byte() { return b_[pos_++]; }
    std::string Text(size_t n) {
        std::string s(b_.begin() + pos_, b_.begin() + pos_ + n);
        pos_ += n;
        return s;
    }
    size_t Pos() const { return pos_; }

private:
    const std::vector<uint8_t>& b_;
    size_t pos_;
};

// Serves one archive: Run and its helpers all add to the same result, so a second Run on the same
// object would append to the first.
class Checker {
public:
    explicit Checker(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    CheckedArchive Run() {
        // Must come first, since the subtraction on the next line would wrap around for a shorter
        // file.
        if (bytes_.size() < 22) return Fail("shorter than an end record");
        ByteReader end(bytes_, bytes_.size() - 22);
        // The record is looked for only at the very end, so an archive with a trailing comment is
        // rejected here.
        if (end.U32() != 0x06054B50) return Fail("no end record in the last 22 bytes");
        uint16_t disk = end.U16(), dirDisk = end.U16(), onDisk = end.U16(), total = end.U16();
        out_.directorySize = end.U32();
        out_.directoryOffset = end.U32();
        uint16_t commentLength = end.U16();
        Expect(disk == 0 && dirDisk == 0, "disk numbers are not 0");
        Expect(onDisk == total, "entry counts differ");
        Expect(commentLength == 0, "archive comment present");
        // The sum is made in 64 bits so that two large 32-bit values cannot wrap round to a
        // matching number.
        Expect(
            static_cast<uint64_t>(out_.directoryOffset) + out_.directorySize == bytes_.size() - 22,
            "central directory does not end at the end record");
        ReadDirectory(total);
        out_.ok = out_.problems.empty();
        return out_;
    }

private:
    CheckedArchive Fail(const std::string& why) {
        out_.problems.push_back(why);
        return out_;
    }
    // Records a broken rule and lets the caller go on; callers that cannot continue return right
    // after it.
    void Expect(bool ok, const std::string& why) {
        if (!ok) out_.problems.push_back(why);
    }

    void ReadDirectory(uint16_t count) {
        ByteReader r(bytes_, out_.directoryOffset);
        for (uint16_t i = 0; i < count; ++i) {
            // Has must stand before the read. Without a valid header the lengths that lead to the
            // next one are unknown, so the remaining entries are given up.
            if (!r.Has(46) || r.U32() != 0x02014B50) return Expect(false, "bad central header");
            CheckedEntry e;
            e.versionMadeBy = r.U16();
            e.versionNeeded = r.U16();
            e.flags = r.U16();
            e.method = r.U16();
            e.dosDateTime = r.U32();
            e.crc = r.U32();
            e.compressedSize = r.U32();
            e.size = r.U32();
            uint16_t nameLength = r.U16();
            e.centralExtraLength = r.U16();
            uint16_t commentLength = r.U16();
            uint16_t diskStart = r.U16();
            uint16_t internal = r.U16();
            e.externalAttributes = r.U32();
            e.localHeaderOffset = r.U32();
            // The lengths come from the archive itself, so they are tested before Text copies that
            // many bytes.
            if (!r.Has(nameLength + e.centralExtraLength)) return Expect(false, "short central");
            e.name = r.Text(nameLength);
            if (e.centralExtraLength == 9) {
                // 0x5455 is the extended timestamp field. Its 5 bytes of data are one flag byte
                // and the modification time; flags of 7 name all three times, though the central
                // copy carries only this one. The && keeps the reads in file order.
                Expect(r.U16() == 0x5455 && r.U16() == 5 && r.Byte() == 7,
                       e.name + ": bad central extra field");
                e.centralModifiedTime = r.U32();
            } else {
                Expect(e.centralExtraLength == 0, e.name + ": central extra field not 9 bytes");
                r.Text(e.centralExtraLength);
            }
            Expect(commentLength == 0 && diskStart == 0 && internal == 0,
                   e.name + ": comment, disk or internal attributes set");
            Expect(e.versionMadeBy == 0x0B17, e.name + ": version made by");
            // 20 stands for version 2.0 of the format, the one that brought deflate and folder
            // entries.
            Expect(e.versionNeeded == 20, e.name + ": version needed");
            ReadLocal(e);
            out_.entries.push_back(std::move(e));
        }
        // If the end record's count were too low, the cursor would stop before the end of the
        // directory and the difference would show here.
        Expect(r.Pos() == out_.directoryOffset + out_.directorySize,
               "central directory size does not match its headers");
    }

    // Expects the central values to be in the entry already, as every local field is compared with
    // them. It then adds the local times and the raw data.
    void ReadLocal(CheckedEntry& e) {
        ByteReader r(bytes_, e.localHeaderOffset);
        if (!r.Has(30) || r.U32() != 0x04034B50) return Expect(false, e.name + ": no local header");
        Expect(r.U16() == e.versionNeeded, e.name + ": local version differs");
        Expect(r.U16() == e.flags, e.name + ": local flags differ");
        Expect(r.U16() == e.method, e.name + ": local method differs");
        Expect(r.U32() == e.dosDateTime, e.name + ": local time differs");
        Expect(r.U32() == e.crc, e.name + ": local CRC differs");
        Expect(r.U32() == e.compressedSize, e.name + ": local compressed size differs");
        Expect(r.U32() == e.size, e.name + ": local size differs");
        uint16_t nameLength = r.U16();
        e.localExtraLength = r.U16();
        if (!r.Has(nameLength + e.localExtraLength)) return Expect(false, e.name + ": short local");
        Expect(r.Text(nameLength) == e.name, e.name + ": local name differs");
        if (e.localExtraLength == 17) {
            // The local field holds 13 bytes of data: the flag byte and three times of 4 bytes
            // each. With the id and length that makes the 17 tested above.
            Expect(r.U16() == 0x5455 && r.U16() == 13 && r.Byte() == 7,
                   e.name + ": bad local extra field");
            e.localModifiedTime = r.U32();
            e.localAccessedTime = r.U32();
            e.localCreatedTime = r.U32();
            // The two extra fields go together: either 17 bytes here and 9 in the directory, or
            // none in both places.
            Expect(e.centralExtraLength == 9, e.name + ": local extra without central extra");
            Expect(e.localModifiedTime == e.centralModifiedTime,
                   e.name + ": extra field times differ");
        } else {
            Expect(e.localExtraLength == 0 && e.centralExtraLength == 0,
                   e.name + ": extra fields are neither 17/9 nor absent");
            r.Text(e.localExtraLength);
        }
        // The length is the central one, and a differing local value has already been reported
        // above.
        if (!r.Has(e.compressedSize)) return Expect(false, e.name + ": data runs past the end");
        std::string raw = r.Text(e.compressedSize);
        e.rawData.assign(raw.begin(), raw.end());
        CheckData(e);
    }

    // Fills in the unpacked data and checks it. For an unknown method the raw bytes stand in, so
    // the size and CRC checks still run and may add problems of their own.
    void CheckData(CheckedEntry& e) {
        if (e.method == 8) {
            Expect(ziptest::ZlibInflateRaw(e.rawData, e.data), e.name + ": does not inflate");
        } else {
            Expect(e.method == 0, e.name + ": unknown method");
            e.data = e.rawData;
        }
        Expect(e.data.size() == e.size, e.name + ": size differs from data");
        // For an empty entry the pointer may be null, for which zlib gives 0; that is also the CRC
        // of no data.
        uLong crc = crc32(0, e.data.data(), static_cast<uInt>(e.data.size()));
        Expect(crc == e.crc, e.name + ": CRC differs from data");
    }

    const std::vector<uint8_t>& bytes_;
    CheckedArchive out_;
};

}  // namespace

// Gives the first entry of that name, or null if there is none. The pointer leads into entries and
// is valid only while that vector stays unchanged.
const CheckedEntry* CheckedArchive::Find(const std::string& name) const {
    for (const CheckedEntry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

// Keeps the order of the central directory, and duplicates too, so tests can compare the packing
// order directly.
std::vector<std::string> CheckedArchive::Names() const {
    std::vector<std::string> names;
    for (const CheckedEntry& e : entries) names.push_back(e.name);
    return names;
}

CheckedArchive CheckArchive(const std::string& path) {
    // An unreadable file arrives as no bytes and is reported as shorter than an end record. The
    // vector lives until Run has returned its result by value.
    std::vector<uint8_t> bytes = ziptest::ReadFileBytes(path);
    return Checker(bytes).Run();
}
