/*
 * Keeps the process's text-measuring callback behind a lock and uses it to fit a word's font size
 * to its box. FitFontSize measures the word at its own size, then steps by whole points, down when
 * the text is too wide and up when too narrow, until the width meets or crosses the box width.
 */
#include "engine/text/text_measure.h"

#include <cmath>
#include <mutex>

#include "engine/document/pdf_converter.h"

namespace {

// Installed once by the process's owner, read by every job: a plain lock is enough.
std::mutex installedLock;
MeasureTextFn installedMeasure;

constexpr float kSmallestFitSize = 6;
constexpr float kLargestFitSize = 72;

struct WordMeasure {
    MeasureTextFn measure;
    const nsPDFData::CTextWord& word;

    // Width of the word's text at `size`; false when the callback fails.
    bool WidthAt(float size, float& width) const {
        float height = 0;
        width = 0;
        return measure(word.text, word.font.sourceName, size, word.font.bold, word.font.italic,
                       width, height);
    }
};

// Returns the first lower size whose text is no wider than the target: with widths 60 at 12, 55 at
// 11 and 49 at 10, a target of 50 gives 10. A failed measurement keeps the last size measured.
float ShrinkToFit(const WordMeasure& m, float size, float target) {
    float s = size;
    for (;;) {
        float width = 0;
        if (!m.WidthAt(s - 1, width)) return s;
        if (width < target) return s - 1;
        s -= 1;
        if (s < kSmallestFitSize) return size;
        if (width == target) return s;
    }
}

// Stops one step before the text would pass the target: 48 at 11 and 52 at 12 give 11 for a target
// of 50.
float GrowToFit(const WordMeasure& m, float size, float target) {
    float s = size;
    for (;;) {
        float width = 0;
        if (!m.WidthAt(s + 1, width)) return s;
        if (width > target) return s;
        s += 1;
        if (s > kLargestFitSize) return size;
        if (width == target) return s;
    }
}

}  // namespace

void InstallMeasureText(MeasureTextFn measure) {
    const std::lock_guard<std::mutex> guard(installedLock);
    installedMeasure = measure;
}

MeasureTextFn InstalledMeasureText() {
    const std::lock_guard<std::mutex> guard(installedLock);
    return installedMeasure;
}

bool MeasureTextForOcr(const std::wstring& text, const std::wstring& family, float size, bool bold,
                       bool italic, float& width, float& height) {
    width = 0;
    height = 0;
    // Fetched anew on each call, and called with the lock already released, so a slow measurement
    // blocks no other thread here.
    MeasureTextFn measure = InstalledMeasureText();
    return measure && measure(text, family, size, bold, italic, width, height);
}

float FitFontSize(const nsPDFData::CTextWord& word, const CPdfConverter& converter) {
    if (!converter.options.measureText) return -1;
    const WordMeasure m{converter.options.measureText, word};
    const float size = word.font.size;
    float width = 0;
    if (!m.WidthAt(size, width)) return -1;
    // Stepping by one point ends only for sizes a float still tells apart from their
    // neighbours.
    if (!std::isfinite(size) || std::fabs(size) > 1e6f) return size;
    const float target = word.w;
    if (width == target) return size;
    return width > target ? ShrinkToFit(m, size, target) : GrowToFit(m, size, target);
}
