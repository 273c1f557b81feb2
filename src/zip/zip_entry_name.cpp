/*
 * Checks and normalises entry names by their bytes, and picks out extensions to be stored.
 */
#include "zip/zip_entry_name.h"

#include <algorithm>

#include "util/ascii_text.h"
#include "util/utf8_codec.h"

bool MakeEntryName(const std::string& utf8, bool folder, std::string& out) {
    if (utf8.empty() || utf8.size() > kMaxEntryNameBytes) return false;
    if (utf8.find('\0') != std::string::npos) return false;
    std::wstring decoded;
    if (!utf8::Decode(utf8, decoded, true)) return false;
    out = utf8;
    // Replacing comes before the folder test, so a folder given as "word\" becomes "word/" and
    // gets no second slash.
    std::replace(out.begin(), out.end(), '\\', '/');
    if (folder && out.back() != '/') out += '/';
    return true;
}

bool NeedsUtf8Flag(const std::string& name) {
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool IsStoredExtension(const std::string& name) {
    static const char* const kStored[] = {"z", "zip", "zoo", "arc", "lzh", "arj", "gz", "tgz"};
    // The last dot of the whole path counts: "x.tar.GZ" yields "gz" and is stored, while "a.zip/b"
    // yields "zip/b" and matches nothing.
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string rest = name.substr(dot + 1);
    rest = LowerAscii(rest);
    return std::any_of(std::begin(kStored), std::end(kStored),
                       [&](const char* ext) { return rest == ext; });
}
