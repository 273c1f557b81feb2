#include "zip/zip_entry_record.h"

namespace {

constexpr uint16_t kTimestampExtraId = 0x5455;
constexpr uint8_t kTimestampFlags = 7;  // modification, access and creation times

class HeaderBuilder {
public:
    void U16(uint32_t v) {
        bytes_.push_back(static_cast<uint8_t>(v));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Byte(uint8_t v) { bytes_.push_back(v); }
    void Text(const std::string& s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

uint16_t Flags(const ZipEntryRecord& e) {
    return e.flags | (e.utf8Name ? kZipFlagUtf8Name : 0);
}

// The fields from the version needed to the name length, shared by both headers.
void CommonFields(HeaderBuilder& b, const ZipEntryRecord& e) {
    b.U16(kZipVersionNeeded);
    b.U16(Flags(e));
    b.U16(e.method);
    b.U32(e.dosDateTime);
    b.U32(e.crc);
    b.U32(e.compressedSize);
    b.U32(e.size);
    b.U16(static_cast<uint32_t>(e.name.size()));
}

}  // namespace

std::vector<uint8_t> LocalHeaderBytes(const ZipEntryRecord& e) {
    HeaderBuilder b;
    b.U32(0x04034B50);
    CommonFields(b, e);
    b.U16(e.hasExtraField ? 17 : 0);
    b.Text(e.name);
    if (e.hasExtraField) {
        b.U16(kTimestampExtraId);
        b.U16(13);
        b.Byte(kTimestampFlags);
        b.U32(e.modifiedTime);
        b.U32(e.accessedTime);
        b.U32(e.createdTime);
    }
    return b.Take();
}

std::vector<uint8_t> CentralHeaderBytes(const ZipEntryRecord& e) {
    HeaderBuilder b;
    b.U32(0x02014B50);
    b.U16(kZipVersionMadeBy);
    CommonFields(b, e);
    b.U16(e.hasExtraField ? 9 : 0);
    b.U16(0);  // comment length
    b.U16(0);  // disk number start
    b.U16(0);  // internal attributes
    b.U32(e.externalAttributes);
    b.U32(e.localHeaderOffset);
    b.Text(e.name);
    if (e.hasExtraField) {
        // The central copy keeps the modification time only, under the same flags.
        b.U16(kTimestampExtraId);
        b.U16(5);
        b.Byte(kTimestampFlags);
        b.U32(e.modifiedTime);
    }
    return b.Take();
}

std::vector<uint8_t> EndRecordBytes(uint16_t entries, uint32_t directorySize,
                                    uint32_t directoryOffset) {
    HeaderBuilder b;
    b.U32(0x06054B50);
    b.U16(0);  // this disk
    b.U16(0);  // disk of the central directory
    b.U16(entries);
    b.U16(entries);
    b.U32(directorySize);
    b.U32(directoryOffset);
    b.U16(0);  // comment length
    return b.Take();
}
