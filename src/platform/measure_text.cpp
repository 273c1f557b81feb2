#include "platform/measure_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include <algorithm>

#include <cstring>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/font_fallback.h"
#include "util/memory_headroom.h"

namespace {

// Dots per metre of a 72-dpi device.
constexpr int kDotsPerMeter72 = 2835;

// A 72-dpi device per thread: painting on images is allowed off the GUI thread.
const QImage& PointDevice() {
    thread_local QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(kDotsPerMeter72);
        image.setDotsPerMeterY(kDotsPerMeter72);
        return image;
    }();
    return device;
}

QString ToQString(const std::wstring& text) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(text.data()),
                             static_cast<qsizetype>(text.size()));
}

QFont MakeFont(const std::wstring& installedFamily, float size, bool bold, bool italic) {
    QFont font(ToQString(installedFamily));
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::ForceOutline));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

constexpr float kLargestSize = 100000;

// The same words are measured again and again while a page is laid out: their widths are kept
// per thread (plain values only, so nothing of Qt outlives the application).
struct MeasureKey {
    std::wstring family;
    std::wstring text;
    uint32_t sizeBits;
    bool bold;
    bool italic;
    // Compares without a key made of the other's strings.
    bool Is(const std::wstring& otherText, const std::wstring& otherFamily, uint32_t otherSize,
            bool otherBold, bool otherItalic) const {
        return sizeBits == otherSize && bold == otherBold && italic == otherItalic &&
               text == otherText && family == otherFamily;
    }
    bool operator==(const MeasureKey& other) const {
        return Is(other.text, other.family, other.sizeBits, other.bold, other.italic);
    }
};

struct MeasureKeyHash {
    size_t operator()(const MeasureKey& key) const {
        size_t hash = std::hash<std::wstring>()(key.text);
        hash ^= std::hash<std::wstring>()(key.family) + 0x9e3779b97f4a7c15ull + (hash << 6);
        hash ^= (size_t(key.sizeBits) << 2) | (size_t(key.bold) << 1) | size_t(key.italic);
        return hash;
    }
};

constexpr size_t kMostWidths = 50000;

uint32_t SizeBits(float size) {
    uint32_t bits = 0;
    std::memcpy(&bits, &size, sizeof bits);
    return bits;
}

const std::wstring kSimSun = L"\u5B8B\u4F53";

// The last measure asked for, checked before the table: line collection asks for the same
// space width word after word, and a table key would copy the family name each time.
struct LastMeasure {
    bool valid = false;
    MeasureKey key{};
    std::pair<float, float> extent;  // width and height

    bool Is(const std::wstring& text, const std::wstring& family, uint32_t sizeBits, bool bold,
            bool italic) const {
        return valid && key.Is(text, family, sizeBits, bold, italic);
    }
};

// Width and line height of the text as a reader here sees it: each run in the installed font
// that shows it; a line is as tall as the tallest of its fonts.
std::pair<float, float> MeasureRuns(const std::wstring& text, const std::wstring& family,
                                    float size, bool bold, bool italic) {
    RequireMemoryHeadroom();
    std::vector<FontRun> runs = FallbackRuns(text, family, bold, italic);
    if (runs.empty()) runs.push_back({InstalledFamily(family, bold, italic), 0, 0});
    float width = 0;
    float height = 0;
    for (const FontRun& run : runs) {
        const QFontMetricsF metrics(MakeFont(run.family, size, bold, italic), &PointDevice());
        const std::wstring part = text.substr(run.begin, run.end - run.begin);
        width += static_cast<float>(metrics.horizontalAdvance(ToQString(part)));
        height = std::max(height, static_cast<float>(metrics.lineSpacing()));
    }
    return {width, height};
}

// Line spacing of one installed family, kept per thread like the widths; the family is one of
// the names font fallback keeps for the process.
struct SpacingKey {
    const std::wstring* family;
    uint32_t sizeBits;
    bool bold;
    bool italic;
    bool operator==(const SpacingKey& other) const {
        return family == other.family && sizeBits == other.sizeBits && bold == other.bold &&
               italic == other.italic;
    }
};

struct SpacingKeyHash {
    size_t operator()(const SpacingKey& key) const {
        size_t hash = std::hash<const std::wstring*>()(key.family);
        hash ^= (size_t(key.sizeBits) << 2) | (size_t(key.bold) << 1) | size_t(key.italic);
        return hash;
    }
};

constexpr size_t kMostSpacings = 10000;

float LineSpacing(const std::wstring& installed, float size, bool bold, bool italic) {
    thread_local std::unordered_map<SpacingKey, float, SpacingKeyHash> known;
    const SpacingKey key{&installed, SizeBits(size), bold, italic};
    auto found = known.find(key);
    if (found != known.end()) return found->second;
    RequireMemoryHeadroom();
    const QFontMetricsF metrics(MakeFont(installed, size, bold, italic), &PointDevice());
    const float spacing = static_cast<float>(metrics.lineSpacing());
    if (known.size() >= kMostSpacings) known.clear();
    known.emplace(key, spacing);
    return spacing;
}

// The corrections are for the named fonts themselves; a machine that shows another font in
// their place measures that font as it is.
float CorrectedHeight(const std::wstring& family, float size, float height) {
    if (family == L"Arial Unicode MS" && FamilyInstalled(family)) height += 0.4f * size;
    if (family == kSimSun && FamilyInstalled(family)) height = 1.3f * size;
    return height;
}

}  // namespace

bool MeasureText(const std::wstring& text, const std::wstring& family, float size, bool bold,
                 bool italic, float& width, float& height) {
    width = 0;
    height = 0;
    // Qt takes no size that is not positive, and turns sizes into whole pixels: sizes far beyond
    // any page are not measured.
    if (!(size > 0) || !(size <= kLargestSize)) return true;
    thread_local std::unordered_map<MeasureKey, std::pair<float, float>, MeasureKeyHash> known;
    thread_local LastMeasure last;
    if (!last.Is(text, family, SizeBits(size), bold, italic)) {
        MeasureKey key{family, text, SizeBits(size), bold, italic};
        auto found = known.find(key);
        if (found == known.end()) {
            const std::pair<float, float> measured = MeasureRuns(text, family, size, bold, italic);
            if (known.size() >= kMostWidths) known.clear();
            found = known.emplace(key, measured).first;
        }
        last.key = std::move(key);
        last.extent = found->second;
        last.valid = true;
    }
    width = last.extent.first;
    height = CorrectedHeight(family, size, last.extent.second);
    return true;
}

bool MeasureLineHeight(const std::wstring& text, const std::wstring& family, float size, bool bold,
                       bool italic, float& height) {
    height = 0;
    if (!(size > 0) || !(size <= kLargestSize)) return true;
    thread_local std::vector<const std::wstring*> families;
    ShownFamilies(text, family, bold, italic, families);
    for (const std::wstring* shown : families)
        height = std::max(height, LineSpacing(*shown, size, bold, italic));
    height = CorrectedHeight(family, size, height);
    return true;
}

MeasureTextFn PlatformTextMeasure() {
    return MeasureTextFn(MeasureText, MeasureLineHeight);
}
