// Code page 936 output through iconv. Each thread keeps its own converters, so nothing here
// touches the process locale or needs a lock.

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "util/text_convert.h"
#include "util/utf8_codec.h"

namespace {

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr const char kWideCode[] = "UTF-32LE";
#else
constexpr const char kWideCode[] = "UTF-32BE";
#endif
static_assert(sizeof(wchar_t) == 4, "wide text is expected to be UTF-32");

constexpr wchar_t kEuro = 0x20AC;
constexpr char kEuroCp936 = '\x80';

class Converter {
public:
    explicit Converter(const char* target) : cd_(iconv_open(target, kWideCode)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole text; for each character the target lacks, onMissing(ch, out) either
    // writes a stand-in and returns true, or returns false to give up.
    template <class OnMissing>
    bool Run(const std::wstring& text, std::string& out, OnMissing onMissing) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // iconv takes a non-const input pointer but only reads through it.
        char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
        std::size_t inLeft = text.size() * sizeof(wchar_t);
        char buffer[1024];
        while (inLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t result = iconv(cd_, &in, &inLeft, &dst, &dstLeft);
            const int error = errno;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (result != static_cast<std::size_t>(-1)) continue;
            if (error == E2BIG) continue;
            if (error != EILSEQ) return false;
            wchar_t ch;
            std::memcpy(&ch, in, sizeof ch);
            if (!onMissing(ch, out)) return false;
            in += sizeof ch;
            inLeft -= sizeof ch;
        }
        return true;
    }

private:
    iconv_t cd_;
};

struct ThreadConverters {
    Converter cp936{"CP936"};
    Converter gb18030{"GB18030"};
};

ThreadConverters& Converters() {
    thread_local ThreadConverters converters;
    return converters;
}

// glibc's legacy-charset converters skip Unicode tag characters without an error, which would
// lose them silently; such a text is taken as not fitting code page 936.
bool HasTagCharacter(const std::wstring& text) {
    for (wchar_t ch : text) {
        if (ch >= 0xE0000 && ch <= 0xE007F) return true;
    }
    return false;
}

std::wstring CleanText(const std::wstring& text) {
    std::wstring clean;
    clean.reserve(text.size());
    for (wchar_t ch : text) {
        if (ch == 0) break;
        clean += utf8::IsCodePoint(ch) ? ch : static_cast<wchar_t>(0xFFFD);
    }
    return clean;
}

bool ToCp936(const std::wstring& text, std::string& out) {
    Converter& cp936 = Converters().cp936;
    if (!cp936.ok() || HasTagCharacter(text)) return false;
    // Windows code page 936 has the euro sign as the single byte 0x80.
    return cp936.Run(text, out, [](wchar_t ch, std::string& bytes) {
        if (ch != kEuro) return false;
        bytes += kEuroCp936;
        return true;
    });
}

// GB18030 covers every code point; the few that a given iconv table still lacks become "?".
std::string ToGb18030(const std::wstring& text) {
    std::string out;
    Converter& gb18030 = Converters().gb18030;
    if (gb18030.ok() && gb18030.Run(text, out, [](wchar_t, std::string& bytes) {
            bytes += '?';
            return true;
        })) {
        return out;
    }
    out.clear();
    for (wchar_t ch : text) out += ch < 0x80 ? static_cast<char>(ch) : '?';
    return out;
}

}  // namespace

std::string WideToNarrowChs(const std::wstring& text) {
    const std::wstring clean = CleanText(text);
    if (clean.empty()) return {};
    std::string out;
    if (ToCp936(clean, out)) return out;
    return ToGb18030(clean);
}
