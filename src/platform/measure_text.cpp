#include "platform/measure_text.h"

#include <QFontMetricsF>
#include <QString>

#include <algorithm>

#include <cstring>
#include <deque>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/font_fallback.h"
#include "platform/installed_font_key.h"
#include "platform/kept_font_metrics.h"
#include "util/memory_headroom.h"

namespace {

QString ToQString(const std::wstring& text) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(text.data()),
                             static_cast<qsizetype>(text.size()));
}

constexpr float kLargestSize = 100000;

using Extent = std::pair<float, float>;  // width and line height

// A measure's key: the family by its number in the table, the text as the table keeps it.
struct ExtentKey {
    uint32_t family;
    uint32_t sizeBits;
    bool bold;
    bool italic;
    std::wstring_view text;
    bool operator==(const ExtentKey& other) const {
        return family == other.family && sizeBits == other.sizeBits && bold == other.bold &&
               italic == other.italic && text == other.text;
    }
};

struct ExtentKeyHash {
    size_t operator()(const ExtentKey& key) const {
        size_t hash = std::hash<std::wstring_view>()(key.text);
        hash ^= size_t(key.family) + 0x9e3779b97f4a7c15ull + (hash << 6);
        hash ^= (size_t(key.sizeBits) << 2) | (size_t(key.bold) << 1) | size_t(key.italic);
        return hash;
    }
};

constexpr size_t kMostWidths = 50000;

// The same words are measured again and again while a page is laid out: their extents are kept
// per thread (plain values only, so nothing of Qt outlives the application). A lookup copies
// neither the text nor the family: families are numbered, and keys refer to texts the table
// keeps.
class ExtentTable {
public:
    // The kept extent, or null.
    const Extent* Find(const std::wstring& text, const std::wstring& family, uint32_t sizeBits,
                       bool bold, bool italic) const {
        const auto number = families_.find(family);
        if (number == families_.end()) return nullptr;
        const auto found = extents_.find({number->second, sizeBits, bold, italic, text});
        return found == extents_.end() ? nullptr : &found->second;
    }

    const Extent& Add(const std::wstring& text, const std::wstring& family, uint32_t sizeBits,
                      bool bold, bool italic, Extent extent) {
        if (extents_.size() >= kMostWidths) {
            extents_.clear();
            texts_.clear();
            families_.clear();
        }
        const uint32_t number =
            families_.emplace(family, static_cast<uint32_t>(families_.size())).first->second;
        texts_.push_back(text);
        return extents_.emplace(ExtentKey{number, sizeBits, bold, italic, texts_.back()}, extent)
            .first->second;
    }

private:
    std::unordered_map<std::wstring, uint32_t> families_;
    std::deque<std::wstring> texts_;  // the keys' texts: a deque never moves what it holds
    std::unordered_map<ExtentKey, Extent, ExtentKeyHash> extents_;
};

const std::wstring kSimSun = L"\u5B8B\u4F53";
const std::wstring kArialUnicode = L"Arial Unicode MS";

// The last measure asked for, checked before the table: line collection asks for the same
// space width word after word. Its strings keep their room from measure to measure.
struct LastMeasure {
    bool valid = false;
    std::wstring text;
    std::wstring family;
    uint32_t sizeBits = 0;
    bool bold = false;
    bool italic = false;
    Extent extent;

    bool Is(const std::wstring& otherText, const std::wstring& otherFamily, uint32_t otherSize,
            bool otherBold, bool otherItalic) const {
        return valid && sizeBits == otherSize && bold == otherBold && italic == otherItalic &&
               text == otherText && family == otherFamily;
    }
    void Set(const std::wstring& newText, const std::wstring& newFamily, uint32_t newSize,
             bool newBold, bool newItalic, Extent newExtent) {
        text.assign(newText);
        family.assign(newFamily);
        sizeBits = newSize;
        bold = newBold;
        italic = newItalic;
        extent = newExtent;
        valid = true;
    }
};

// Width and line height of the text as a reader here sees it: each run in the installed font
// that shows it; a line is as tall as the tallest of its fonts.
std::pair<float, float> MeasureRuns(const std::wstring& text, const std::wstring& family,
                                    float size, bool bold, bool italic) {
    RequireMemoryHeadroom();
    thread_local std::vector<const std::wstring*> shown;
    std::vector<FontRun> runs = FallbackRuns(text, family, bold, italic);
    if (runs.empty()) {
        ShownFamilies(text, family, bold, italic, shown);
        runs.push_back({*shown.front(), 0, 0, shown.front()});
    }
    float width = 0;
    float height = 0;
    for (const FontRun& run : runs) {
        const QFontMetricsF& metrics = KeptFontMetrics(*run.name, size, bold, italic);
        const std::wstring part = text.substr(run.begin, run.end - run.begin);
        width += static_cast<float>(metrics.horizontalAdvance(ToQString(part)));
        height = std::max(height, static_cast<float>(metrics.lineSpacing()));
    }
    return {width, height};
}

constexpr size_t kMostSpacings = 10000;

// One metric of one installed family, kept per thread like the widths: each metric (each
// lambda type) has a table of its own.
template <typename Metric>
float KeptMetric(const std::wstring& installed, float size, bool bold, bool italic, Metric metric) {
    thread_local std::unordered_map<InstalledFontKey, float, InstalledFontKeyHash> known;
    const InstalledFontKey key{&installed, SizeBits(size), bold, italic};
    auto found = known.find(key);
    if (found != known.end()) return found->second;
    const float value = static_cast<float>(metric(KeptFontMetrics(installed, size, bold, italic)));
    if (known.size() >= kMostSpacings) known.clear();
    known.emplace(key, value);
    return value;
}

float LineSpacing(const std::wstring& installed, float size, bool bold, bool italic) {
    return KeptMetric(installed, size, bold, italic,
                      [](const QFontMetricsF& metrics) { return metrics.lineSpacing(); });
}

float Descent(const std::wstring& installed, float size, bool bold, bool italic) {
    return KeptMetric(installed, size, bold, italic,
                      [](const QFontMetricsF& metrics) { return metrics.descent(); });
}

// The largest of a metric over the installed fonts the text is shown in.
float LargestShown(const std::wstring& text, const std::wstring& family, float size, bool bold,
                   bool italic, float (*metric)(const std::wstring&, float, bool, bool)) {
    thread_local std::vector<const std::wstring*> families;
    ShownFamilies(text, family, bold, italic, families);
    float largest = 0;
    for (const std::wstring* shown : families)
        largest = std::max(largest, metric(*shown, size, bold, italic));
    return largest;
}

// The corrections are for the named fonts themselves; a machine that shows another font in
// their place measures that font as it is.
float CorrectedHeight(const std::wstring& family, float size, float height) {
    if (family == kArialUnicode && FamilyInstalled(family)) height += 0.4f * size;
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
    thread_local ExtentTable known;
    thread_local LastMeasure last;
    const uint32_t sizeBits = SizeBits(size);
    if (!last.Is(text, family, sizeBits, bold, italic)) {
        const Extent* found = known.Find(text, family, sizeBits, bold, italic);
        if (!found) {
            const Extent measured = MeasureRuns(text, family, size, bold, italic);
            found = &known.Add(text, family, sizeBits, bold, italic, measured);
        }
        last.Set(text, family, sizeBits, bold, italic, *found);
    }
    width = last.extent.first;
    height = CorrectedHeight(family, size, last.extent.second);
    return true;
}

bool MeasureLineHeight(const std::wstring& text, const std::wstring& family, float size, bool bold,
                       bool italic, float& height) {
    height = 0;
    if (!(size > 0) || !(size <= kLargestSize)) return true;
    height =
        CorrectedHeight(family, size, LargestShown(text, family, size, bold, italic, LineSpacing));
    return true;
}

bool MeasureLineDepth(const std::wstring& text, const std::wstring& family, float size, bool bold,
                      bool italic, float& depth) {
    depth = 0;
    if (!(size > 0) || !(size <= kLargestSize)) return true;
    depth = LargestShown(text, family, size, bold, italic, Descent);
    return true;
}

MeasureTextFn PlatformTextMeasure() {
    return MeasureTextFn(MeasureText, MeasureLineHeight, MeasureLineDepth);
}
