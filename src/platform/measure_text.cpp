#include "platform/measure_text.h"

#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <cmath>

#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/extent_table.h"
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

using Extent = CExtentTable::Extent;

constexpr size_t kMostWidths = 50000;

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

// Qt sets a font in whole pixels, a point each here: a 10.5 pt word measured as 11 pt's is 5 %
// wider than a word processor sets it, and a 7.5 pt line 0.6 pt taller. Fonts are measured
// unhinted, so advances and heights grow in step with the size: both are the whole size's,
// scaled to the size asked.
float WholeSize(float size) {
    return std::max(1.0f, std::round(size));
}

const QFontMetricsF& WholeSizeMetrics(const std::wstring& installed, float size, bool bold,
                                      bool italic) {
    return KeptFontMetrics(installed, WholeSize(size), bold, italic);
}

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
        const QFontMetricsF& metrics = WholeSizeMetrics(*run.name, size, bold, italic);
        const std::wstring part = text.substr(run.begin, run.end - run.begin);
        width += static_cast<float>(metrics.horizontalAdvance(ToQString(part)));
        const float line = static_cast<float>(metrics.lineSpacing());
        height = std::max(height, line * size / WholeSize(size));
    }
    return {width * size / WholeSize(size), height};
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
    const float value =
        static_cast<float>(metric(WholeSizeMetrics(installed, size, bold, italic))) * size /
        WholeSize(size);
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

// The largest line spacing and the deepest descent of the installed fonts the text is shown
// in, made from one look at those fonts. A line asks each of its words for both, one after the
// other: the last answer is kept for the second ask (a table of them all cost more in fresh
// memory than it saved).
Extent ShownLineMetrics(const std::wstring& text, const std::wstring& family, float size, bool bold,
                        bool italic) {
    thread_local LastMeasure last;
    const uint32_t sizeBits = SizeBits(size);
    if (last.Is(text, family, sizeBits, bold, italic)) return last.extent;
    thread_local std::vector<const std::wstring*> families;
    ShownFamilies(text, family, bold, italic, families);
    Extent metrics{0.0f, 0.0f};
    for (const std::wstring* shown : families) {
        metrics.first = std::max(metrics.first, LineSpacing(*shown, size, bold, italic));
        metrics.second = std::max(metrics.second, Descent(*shown, size, bold, italic));
    }
    last.Set(text, family, sizeBits, bold, italic, metrics);
    return metrics;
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
    // The same words are measured again and again while a page is laid out: their extents are
    // kept per thread (plain values only, so nothing of Qt outlives the application).
    thread_local CExtentTable known(kMostWidths);
    thread_local LastMeasure last;
    const uint32_t sizeBits = SizeBits(size);
    if (!last.Is(text, family, sizeBits, bold, italic)) {
        const Extent* found = known.Find(text, family, sizeBits, bold, italic);
        Extent extent;
        if (found) {
            extent = *found;
        } else {
            extent = MeasureRuns(text, family, size, bold, italic);
            known.Add(text, family, sizeBits, bold, italic, extent);
        }
        last.Set(text, family, sizeBits, bold, italic, extent);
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
        CorrectedHeight(family, size, ShownLineMetrics(text, family, size, bold, italic).first);
    return true;
}

bool MeasureLineDepth(const std::wstring& text, const std::wstring& family, float size, bool bold,
                      bool italic, float& depth) {
    depth = 0;
    if (!(size > 0) || !(size <= kLargestSize)) return true;
    depth = ShownLineMetrics(text, family, size, bold, italic).second;
    return true;
}

MeasureTextFn PlatformTextMeasure() {
    return MeasureTextFn(MeasureText, MeasureLineHeight, MeasureLineDepth);
}
