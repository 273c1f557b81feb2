/*
 * Rebuilds the spacing of a recognised line from its word boxes and measured text widths.
 * WriteOcrLineRuns first gets a character scale from ComputeLineScale, then walks the words and
 * turns the distance from the previous word into blanks or a tab; both count blanks through
 * GapCount. Measuring can replace a word's font in the page model, and later measuring and writing
 * then use the new one. The two height functions at the end feed the line placement, which needs
 * measured heights and font sizes to choose a line rule.
 */
#include "writers/docx/ocr_gaps.h"

#include <cmath>

#include "model/line_words.h"
#include "util/number_format.h"
#include "writers/docx/word_runs.h"
#include "writers/docx/writer_measure_context.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

constexpr wchar_t kFirstFallback[] = L"Times New Roman";
constexpr wchar_t kSecondFallback[] = L"Arial Unicode MS";

struct Measured {
    bool ok = false;
    float width = 0;
    float height = 0;
};

Measured MeasureIn(const std::wstring& text, const nsPDFData::FontAttr& font) {
    Measured m;
    // With no measure function set, ok stays false and both sizes stay 0, which callers handle
    // like a failed measurement.
    const MeasureTextFn measure = CurrentWriterMeasureContext().measureText;
    if (measure)
        m.ok = measure(text, font.sourceName, font.size, font.bold, font.italic, m.width, m.height);
    return m;
}

// Measures in the word's font, then in the fallback fonts, which the word keeps.
Measured MeasureWithFallback(const std::wstring& text, CTextWord& word, bool secondFallback) {
    Measured m = MeasureIn(text, word.font);
    if (m.ok) return m;
    // The name is replaced before the retry, so the word keeps the last font tried even when that
    // one fails as well.
    word.font.sourceName = kFirstFallback;
    m = MeasureIn(text, word.font);
    if (m.ok || !secondFallback) return m;
    word.font.sourceName = kSecondFallback;
    return MeasureIn(text, word.font);
}

// Drops the fraction toward zero: 2.8 gives 2, -1.5 gives -1. The checks come before the cast
// because converting NaN or an out-of-range double to int32_t is undefined.
int32_t TruncatedCount(double ratio) {
    if (std::isnan(ratio)) return 0;
    if (ratio >= 1e6) return 1000000;
    if (ratio <= -1e6) return -1000000;
    return static_cast<int32_t>(ratio);
}

// Blanks that fill the gap between two words; one for a gap over half a blank.
int32_t GapCount(float gap, float spaceWidth) {
    // A blank of no width (a font of size 0): a real gap is still one blank.
    if (!(spaceWidth > 0)) return gap > 0 ? 1 : 0;
    // With a blank of 2.5 points, a gap of 7 gives 2.8 and so 2 blanks, a gap of 1.5 gives 0.6 and
    // is raised to 1, and a gap of 1 gives 0.4 and stays 0. Overlapping words can give a negative
    // count.
    const double ratio = static_cast<double>(gap) / spaceWidth;
    int32_t n = TruncatedCount(ratio);
    if (n <= 0 && ratio > 0.5) n = 1;
    return n;
}

float Gap(const CTextWord& prev, const CTextWord& cur) {
    return cur.x - (prev.x + prev.w);
}

}  // namespace

std::wstring PageBookmark(int n) {
    // Ids count from 0 and names from 1: page 1 gets id 0 and PageMark1. Start and end share the
    // id, which is what pairs them.
    const std::wstring id = IntToText(10, n - 1);
    return L"\n\t<w:bookmarkStart w:id=\"" + id + L"\" w:name=\"PageMark" + IntToText(10, n) +
           L"\"/>\n\t<w:bookmarkEnd w:id=\"" + id + L"\"/>";
}

std::wstring WriteOcrLineRuns(CTextLine& line, float left, float right, bool pageBookmark, int n,
                              DocxLinks& links, std::vector<int32_t>& tabStops) {
    const std::optional<int32_t> fitted = ComputeLineScale(line, right);
    const int32_t scale = fitted && *fitted < 100 ? *fitted : 100;
    const std::vector<CTextWord*> words = LineWords(line);
    std::wstring out;
    for (size_t i = 0; i < words.size(); ++i) {
        CTextWord& cur = *words[i];
        if (i == 0 && pageBookmark) out += PageBookmark(n);
        if (i > 0) {
            CTextWord& prev = *words[i - 1];
            const Measured blank = MeasureWithFallback(L" ", prev, true);
            float spaceWidth = blank.width;
            // A blank that can't be measured or has no width is taken as a fifth of the font size,
            // 2 points at size 10.
            if (!blank.ok || std::fabs(spaceWidth) < 1e-13f) spaceWidth = 0.2f * prev.font.size;
            const int32_t count = GapCount(Gap(prev, cur), spaceWidth);
            if (count >= 2) {
                // The stop is the word's own left edge, so one tab replaces the blanks: x 172 with
                // left 100 lies 72 points in, at 1440 twips.
                tabStops.push_back(PointsToTwips(cur.x - left));
                out += WriteTabRun();
            } else {
                out += WriteOcrGapRun(&prev, scale, prev.font, count, cur);
            }
        }
        out += WriteOcrWordRun(scale, cur, links);
    }
    return out;
}

std::optional<int32_t> ComputeLineScale(CTextLine& line, float right) {
    // A line at x 50 with width 400 and right 550 has 400 + 0.8 * 100 = 480 points of room.
    // Measured text of 640 points gives the ratio 0.75 and the scale 75.
    const float room = line.w + 0.8f * (right - (line.x + line.w));
    double total = 0;
    const std::vector<CTextWord*> words = LineWords(line);
    for (size_t i = 0; i < words.size(); ++i) {
        CTextWord& cur = *words[i];
        if (i > 0) {
            CTextWord& prev = *words[i - 1];
            const Measured blank = MeasureWithFallback(L" ", prev, true);
            // Unlike in WriteOcrLineRuns, no estimate stands in for a blank without width: the
            // result is empty and that caller writes at 100 percent.
            if (!blank.ok || !(blank.width > 0)) return std::nullopt;
            total += static_cast<double>(blank.width) * GapCount(Gap(prev, cur), blank.width);
        }
        const Measured text = MeasureWithFallback(cur.text, cur, true);
        if (!text.ok && !(text.width > 0)) return std::nullopt;
        total += text.width;
    }
    const double ratio = room / total;
    // No text, or no room at all: nothing to narrow, or nothing sensible to narrow it to.
    if (std::isnan(ratio) || ratio > 0.995) return 100;
    if (!(ratio > 0)) return 1;
    const int32_t scale = static_cast<int32_t>(ratio * 100);
    // A ratio below 0.01 truncates to 0 and is lifted to 1.
    return std::min<int32_t>(100, std::max<int32_t>(1, scale));
}

float MeasureLineHeight(CTextLine& line) {
    if (line.kind == nsPDFData::kKindTable) return line.h;
    float result = -1;
    for (CTextWord* word : LineWords(line)) {
        // The second fallback font is not tried here; a word that fails in the first one adds
        // nothing to the height.
        const Measured m = MeasureWithFallback(word->text, *word, false);
        if (m.ok && m.height > result) result = m.height;
    }
    return result;
}

float MaxFontSize(const CTextLine& line) {
    float result = -1;
    for (const CTextBase* child : line.children)
        if (const auto* word = AsWord(child)) result = std::max(result, word->font.size);
    return result;
}
