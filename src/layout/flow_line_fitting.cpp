#include "layout/flow_line_fitting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "layout/page_tree.h"
#include "layout/text_measure.h"
#include "layout/text_units.h"
#include "model/blank_gap.h"
#include "model/line_words.h"
#include "util/safe_numbers.h"

namespace nsPDFData {

namespace {

// The share of a line's room kept free when its words run past the room's edge by more than
// the rounding of their sums (a page's edge cuts a glyph at a whole device pixel: half a point).
constexpr float kRoomEdgeShare = 0.005f;
constexpr float kRoomEdgeOverrun = 0.05f;

float Measured(CTextWord& word, MeasureTextFn measure) {
    return MeasureWord(word, measure).width;
}
float Blank(CTextWord& word, MeasureTextFn measure) {
    return MeasureSpace(word, measure).width;
}

// a / b, or 0 (no adjustment) when the quotient is not a finite number.
float Share(float a, float b) {
    if (b == 0) return 0;
    const float q = a / b;
    return std::isfinite(q) ? q : 0;
}

// Truncated to a multiple of 0.05, toward zero.
float Step05(double value) {
    return static_cast<float>(TruncateToInt(20.0 * value)) / 20.0f;
}

// The blank count for a gap: whole blanks, one more when the fraction passes 0.7, and one for a
// gap above 0.3 blank. Zero when there is no blank width to count in.
int64_t CountBlanks(float gap, float blankWidth, float ratio, bool& counted) {
    const float unit = blankWidth * ratio;
    counted = unit > 0 && std::isfinite(unit) && std::isfinite(gap);
    if (!counted) return 0;
    const float q = gap / unit;
    int64_t count = TruncateToInt(q);
    if (TruncateToInt(100.0 * q) % 100 > 70) ++count;
    if (count == 0 && q > 0.3f) count = 1;
    return count;
}

// Widens or narrows two words that need no blank so that they meet halfway; returns the change
// of the laid-out width.
float MeetHalfway(CTextWord& w, CTextWord& v) {
    const float right = w.x + w.w;
    const float gap = v.x - right;
    if (gap == 0) return 0;
    const float half = gap / 2;
    w.w += half;
    v.x -= half;
    v.w += half;
    return gap;
}

// What one line or segment adds up to: laid-out widths W, measured widths M, covered gaps G,
// counted blank width B, trailing blank T, blank count N and the last word with blanks.
struct Sums {
    float W = 0;
    float M = 0;
    float G = 0;
    float B = 0;
    float T = 0;
    int64_t N = 0;
    CTextWord* lastSpaced = nullptr;
    bool hasTab = false;
};

// Letter (L) and blank (A) adjustment per unit of measured width, and the character scale.
struct Adjustment {
    float letters = 0;
    float blanks = 0;
    int32_t scale = 100;
};

enum class Fit { kLine, kTabSegment, kTextBox };

int32_t ScaleFor(float avail, float allowance, float natural, float slack) {
    if (!(natural > 0)) return 100;
    const double base = 100.0 * (static_cast<double>(avail) - allowance) / natural;
    int64_t scale = TruncateToInt(base);
    if (!(slack > 0)) scale = std::min<int64_t>(100, scale + 1);
    // A scale of zero or less would make the text vanish: one percent is the least there is.
    return static_cast<int32_t>(std::max<int64_t>(1, scale));
}

// The scale that condenses a run of natural width into `room`, rounded down so that it fits.
int32_t CondensingScale(float room, float natural) {
    if (!(natural > 0)) return 100;
    const int64_t scale = TruncateToInt(100.0 * static_cast<double>(room) / natural);
    return static_cast<int32_t>(std::clamp<int64_t>(scale, 1, 100));
}

// Takes the character scale and gives what it leaves of `avail` (less `allowance`) to the
// blanks or, without blanks, to the letters.
void ScaleAndSpread(int32_t scale, float avail, float allowance, float natural, const Sums& s,
                    float blanks, Adjustment& adj) {
    adj.scale = scale;
    const float rest = avail - natural * static_cast<float>(scale) / 100 - allowance;
    if (s.N > 0) {
        adj.blanks = Share(rest, blanks);
    } else {
        adj.letters = Share(rest, s.M);
    }
}

// The rules without a character scale: blanks alone while the slack is within 0.3 of them,
// otherwise letters and blanks alike.
void SpreadSlack(float slack, float blanks, float measured, Adjustment& adj) {
    const bool beyond = slack > 0 ? slack - 0.3f * blanks > 0 : slack + 0.3f * blanks < 0;
    if (beyond) {
        adj.blanks = adj.letters = Share(slack, blanks + measured);
    } else {
        adj.blanks = Share(slack, blanks);
    }
}

// A small blank adjustment goes whole onto the last spaced word. True when applied.
bool PutOnLastBlank(const std::vector<CTextWord*>& words, const Sums& s, const Adjustment& adj,
                    Fit fit, MeasureTextFn measure) {
    if (adj.blanks == 0 || adj.letters != 0 || s.N <= 0 || !s.lastSpaced) return false;
    CTextWord& spaced = *s.lastSpaced;
    const float total = (s.B - s.T) * adj.blanks;
    const float n = static_cast<float>(spaced.blankCount);
    if (!(std::fabs(total) <= 0.3f * n * Blank(spaced, measure))) return false;
    for (CTextWord* word : words) word->letterScale = word->blankScale = adj.scale;
    spaced.blankSpacing = Step05(total / n);
    if (adj.blanks < 0) spaced.blankSpacing -= fit == Fit::kLine ? 0.1f : 0.05f;
    return true;
}

// Letter spacing in 0.05 steps with the remainder carried on; returns the carry.
float SpaceLetters(const std::vector<CTextWord*>& words, const Sums& s, const Adjustment& adj,
                   Fit fit, MeasureTextFn measure) {
    float carry = 0;
    for (size_t k = 0; k < words.size(); ++k) {
        CTextWord& word = *words[k];
        word.letterScale = word.blankScale = adj.scale;
        const float chars = static_cast<float>(Utf16Length(word.text));
        if (adj.letters == 0 || chars == 0) continue;
        const float want = Measured(word, measure) * adj.letters;
        float step = Step05((want + carry) / chars);
        carry += want - chars * step;
        const bool lastWord = k + 1 == words.size();
        if (fit == Fit::kTextBox) {
            if (std::fabs(carry) > 0.025f * chars) {
                const float sign = adj.letters > 0 ? 1.0f : -1.0f;
                step += sign * 0.05f;
                carry -= sign * 0.05f * chars;
            }
        } else if (adj.letters < 0) {
            if (lastWord && s.N == 0) {
                step -= 0.05f;
            } else if (fit == Fit::kLine && std::fabs(carry) > 0.025f * chars) {
                step -= 0.05f;
                carry += 0.05f * chars;
            }
        }
        word.letterSpacing = step;
    }
    return carry;
}

// Blank spacing in 0.05 steps, the letters' carry spread over the blanks.
void SpaceBlanks(const std::vector<CTextWord*>& words, const Sums& s, const Adjustment& adj,
                 float letterCarry, Fit fit, MeasureTextFn measure) {
    if (adj.blanks == 0) return;
    float carry = 0;
    const float share = s.N > 0 ? letterCarry / static_cast<float>(s.N) : 0;
    for (size_t k = 0; k + 1 < words.size(); ++k) {
        CTextWord& word = *words[k];
        if (word.blankCount <= 0) continue;
        const float n = static_cast<float>(word.blankCount);
        const float want = n * Blank(word, measure) * adj.blanks + n * share;
        const float step = Step05((want + carry) / n);
        carry += want - n * step;
        word.blankSpacing = step;
    }
    if (!s.lastSpaced || adj.blanks >= 0) return;
    if (fit == Fit::kLine || carry < -0.25f) s.lastSpaced->blankSpacing -= 0.05f;
}

void ApplyAdjustment(const std::vector<CTextWord*>& words, const Sums& s, const Adjustment& adj,
                     Fit fit, MeasureTextFn measure) {
    if (PutOnLastBlank(words, s, adj, fit, measure)) return;
    const float carry = SpaceLetters(words, s, adj, fit, measure);
    SpaceBlanks(words, s, adj, carry, fit, measure);
}

// Widths, blanks and gaps of a run of words as fitting counts them (without the trailing
// blank). With `everyGap` every gap counts, else only gaps after blanks or none.
Sums SumRun(const std::vector<CTextWord*>& words, bool everyGap, MeasureTextFn measure) {
    Sums s;
    for (size_t k = 0; k < words.size(); ++k) {
        CTextWord& w = *words[k];
        s.W += w.w;
        s.M += Measured(w, measure);
        if (k + 1 == words.size()) break;
        const float gap = words[k + 1]->x - (w.x + w.w);
        const int32_t n = w.blankCount;
        if (n > 0) {
            s.N += n;
            s.B += static_cast<float>(n) * Blank(w, measure);
            s.lastSpaced = &w;
        } else if (n < 0) {
            s.hasTab = true;
        }
        if (everyGap || n >= 0) s.G += gap;
    }
    return s;
}

bool IsUniform(const std::vector<CTextWord*>& words) {
    for (const CTextWord* word : words) {
        if (word->font.sourceName != words.front()->font.sourceName ||
            word->font.size != words.front()->font.size) {
            return false;
        }
    }
    return true;
}

// Slack beyond 0.3 of the natural width in either direction asks for a character scale.
bool NeedsScale(float slack, float measured, float blanks) {
    if (slack > 0) return slack - 0.3f * measured - 0.3f * blanks > 0;
    return slack + 0.3f * measured + 0.3f * blanks < 0;
}

void FitTabbedLine(const std::vector<CTextWord*>& words, int32_t scale, float leftBoundary,
                   MeasureTextFn measure) {
    std::vector<CTextWord*> segment;
    for (CTextWord* word : words) {
        segment.push_back(word);
        if (word->blankCount >= 0) continue;
        word->tabPosition -= leftBoundary;
        FitTabSegment(segment, scale, false, measure);
        segment.clear();
    }
    if (!segment.empty()) FitTabSegment(segment, scale, true, measure);
}

// Every blank of the line becomes a tab to where the next word stands.
void TabEveryBlank(const std::vector<CTextWord*>& words, float originX) {
    for (size_t k = 0; k + 1 < words.size(); ++k) {
        if (words[k]->blankCount <= 0) continue;
        words[k]->blankCount = -1;
        words[k]->tabPosition = words[k + 1]->x - originX;
    }
}

}  // namespace

void AddFittedFont(const CTextWord& word, FittedFonts& fonts) {
    for (const FittedFont& font : fonts) {
        if (font.name == word.font.sourceName && font.size == word.font.size) return;
    }
    fonts.push_back(FittedFont{word.font.sourceName, word.font.size});
}

bool HasFittedFont(const FittedFonts& fonts, const CTextWord& word) {
    for (const FittedFont& font : fonts) {
        if (font.name == word.font.sourceName && std::fabs(font.size - word.font.size) <= 0.1f)
            return true;
    }
    return false;
}

float AnalyzeLineSpacing(MeasureTextFn measure, CTextLine& line, bool& hasTab, float originX,
                         FittedFonts& fonts) {
    hasTab = false;
    const std::vector<CTextWord*> words = LineWords(line);
    if (words.empty()) {
        line.needsFit = false;
        return 1;
    }
    float W = 0, M = 0, G = 0, B = 0;
    for (CTextWord* word : words) {
        W += word->w;
        M += Measured(*word, measure);
    }
    const bool uniform = IsUniform(words);
    const float ratio = M > 0 ? W / M : 0;
    for (size_t k = 0; k + 1 < words.size(); ++k) {
        CTextWord& w = *words[k];
        CTextWord& v = *words[k + 1];
        const float gap = v.x - (w.x + w.w);
        const float blank = Blank(w, measure);
        bool counted = false;
        // The blank after a raised or lowered script is one of its line's text: counted in
        // script-sized blanks, one word space would make two.
        const bool script = w.raise != 0 && v.font.size > w.font.size;
        int64_t count = CountBlanks(gap, script ? Blank(v, measure) : blank, ratio, counted);
        if (!counted) continue;  // nothing to count blanks in: the words stay as they are
        // Blanks go where the page has one: a blank set tight stays, a kerned pair pulled
        // together ("T" and "op" of "Top") or a gap narrower than a blank is none.
        if (!PageHasBlank(gap, v.followsSpace, v.font.size, w.font.size)) {
            count = std::min<int64_t>(count, 0);
            // The pen's jump was the kern: once the two meet halfway, a line weighed again
            // (the last line of one paragraph is weighed anew as the first of the next) must
            // not take the touching pair for a blank set tight.
            v.followsSpace = false;
        } else if (count == 0) {
            count = 1;
        }
        if (count < 0) {
            w.blankCount = 0;
        } else if (count >= 4) {
            w.blankCount = -1;
            w.tabPosition = v.x - originX;
            hasTab = true;
        } else if (count >= 1) {
            w.blankCount = static_cast<int32_t>(count);
            B += static_cast<float>(count) * blank;
            G += gap;
        } else {
            w.blankCount = 0;
            W += MeetHalfway(w, v);
        }
    }
    line.uniformFont = uniform;
    const float slack = (G + W - 0.35f) - M - B;
    line.needsFit = NeedsScale(slack, M, B);
    if (line.needsFit && uniform) AddFittedFont(*words.front(), fonts);
    const float natural = B + M;
    const float result = Share(G + W - 0.35f, natural);
    return natural > 0 && std::isfinite(result) ? result : 1;
}

void FitLineWords(float rightEnd, CTextLine& line, bool lastOfGroup, const FittedFonts& fonts,
                  float leftBoundary, MeasureTextFn measure) {
    if (IsTable(&line)) return;
    const std::vector<CTextWord*> words = LineWords(line);
    if (words.empty()) return;
    line.maxFontSize = 0;
    for (const CTextWord* word : words)
        line.maxFontSize = std::max(line.maxFontSize, word->font.size);
    Sums s = SumRun(words, false, measure);
    CTextWord& lastWord = *words.back();
    if (lastOfGroup) {
        lastWord.blankCount = 0;
    } else {
        lastWord.blankCount = 1;
        s.T = Blank(lastWord, measure);
        s.B += s.T;
        s.G += rightEnd - (lastWord.x + lastWord.w);
    }
    const bool scaling =
        line.needsFit || (line.uniformFont && HasFittedFont(fonts, *words.front()));
    // Words running past the line's box (beyond the sums' rounding) were cut at the edge of its
    // room, the page's: nothing is left beyond it for a word processor's rounding.
    const bool atRoomEdge = s.G + s.W > line.w + kRoomEdgeOverrun;
    if (atRoomEdge) s.W = line.w - s.G;
    const float avail = s.G + s.W;
    // The line ends where the source's does, no share of it kept free: LibreOffice sets a
    // narrowed line by its scale, a hair narrower if anything, so it does not wrap. At the
    // room's edge it keeps a share free, as its scaled letters round wider over a long line.
    const float allowance =
        (lastOfGroup ? 0.55f : 0.35f) + (atRoomEdge ? kRoomEdgeShare * std::max(0.0f, avail) : 0);
    const float natural = s.B + s.M;
    const float slack = avail - natural - allowance;
    const float blanks = s.B - s.T;
    Adjustment adj;
    if (scaling) {
        ScaleAndSpread(ScaleFor(avail, allowance, natural, slack), avail, allowance, natural, s,
                       blanks, adj);
    } else if (slack < 0 && !s.hasTab) {
        // LibreOffice spaces no run after its last character: a blank or a one-letter word takes
        // none of a narrowing, and the line would wrap. A character scale narrows every
        // character in every reader.
        ScaleAndSpread(CondensingScale(avail - allowance, natural), avail, allowance, natural, s,
                       blanks, adj);
    } else {
        SpreadSlack(slack, blanks, s.M, adj);
    }
    if (s.hasTab) return FitTabbedLine(words, adj.scale, leftBoundary, measure);
    ApplyAdjustment(words, s, adj, Fit::kLine, measure);
}

void FitTabSegment(const std::vector<CTextWord*>& words, int32_t scale, bool finalSegment,
                   MeasureTextFn measure) {
    if (words.empty()) return;
    const Sums s = SumRun(words, true, measure);
    const float natural = s.B + s.M;
    const float slack = s.G + s.W - natural - (finalSegment ? 0.55f : 0);
    Adjustment adj;
    adj.scale = scale;
    if (scale == 100 && slack < 0) {
        // Narrowed by a scale of its own, as a line without tabs is.
        const float room = s.G + s.W - (finalSegment ? 0.55f : 0);
        ScaleAndSpread(CondensingScale(room, natural), room, 0, natural, s, s.B, adj);
    } else if (scale == 100) {
        SpreadSlack(slack, s.B, s.M, adj);
    } else {
        const float rest = slack - natural * static_cast<float>(scale - 100) / 100;
        if (s.N >= 1) {
            adj.blanks = Share(rest, s.B);
        } else {
            adj.letters = Share(rest, s.M);
        }
    }
    ApplyAdjustment(words, s, adj, Fit::kTabSegment, measure);
}

void FitTextBoxLine(int32_t rotation, CTextLine& line, MeasureTextFn measure) {
    if (IsTable(&line)) return;
    const std::vector<CTextWord*> words = LineWords(line);
    if (words.empty()) return;
    const bool turned = rotation == 90 || rotation == 270;
    Sums s;
    line.maxFontSize = 0;
    for (CTextWord* word : words) {
        s.W += turned ? word->h : word->w;
        s.M += Measured(*word, measure);
        line.maxFontSize = std::max(line.maxFontSize, word->font.size);
    }
    const float ratio = s.M > 0 ? s.W / s.M : 0;
    for (size_t k = 0; k + 1 < words.size(); ++k) {
        CTextWord& w = *words[k];
        CTextWord& v = *words[k + 1];
        float gap = v.x - (w.x + w.w);
        if (turned) {
            gap = v.y - (w.y + w.h);
            if (gap < 0) gap = w.y - (v.y + v.h);
            if (!(gap > 0)) {
                w.blankCount = 0;
                continue;
            }
        }
        const float blank = Blank(w, measure);
        bool counted = false;
        const int64_t count = CountBlanks(gap, blank, ratio, counted);
        if (!counted) continue;
        if (count >= 4 && !turned) {
            w.blankCount = -1;
            w.tabPosition = v.x - line.x;
            s.hasTab = true;
        } else if (count >= 1) {
            const int64_t n = std::min<int64_t>(count, 1000);
            w.blankCount = static_cast<int32_t>(n);
            s.N += n;
            s.B += static_cast<float>(n) * blank;
            s.G += gap;
            s.lastSpaced = &w;
        } else {
            w.blankCount = 0;
        }
    }
    words.back()->blankCount = 0;
    line.uniformFont = IsUniform(words);
    const float extent = turned ? line.h : line.w;
    if (s.G + s.W > extent) s.W = extent - s.G;
    const float avail = s.G + s.W;
    const float natural = s.B + s.M;
    const float slack = avail - natural - 0.55f;
    line.needsFit = NeedsScale((avail - 0.35f) - natural, s.M, s.B);
    if (slack < 0 && !turned && !s.hasTab && s.N > 0) {
        // Words wider than their box: narrowed as one, every word after the first would stand
        // off its place by what the words before it lost (a title run into a logo whose letters
        // overlap). Each run of words between blanks starts at its own place instead.
        TabEveryBlank(words, line.x);
        return FitTabbedLine(words, 100, 0, measure);
    }
    Adjustment adj;
    if (line.needsFit) {
        adj.scale = ScaleFor(avail, 0.55f, natural, slack);
        const float rest = avail - natural * static_cast<float>(adj.scale) / 100 - 0.55f;
        if (words.size() < 2) {
            adj.letters = Share(rest, s.M);
        } else {
            adj.blanks = Share(rest, s.B);
        }
    } else if (slack < 0 && !s.hasTab) {
        ScaleAndSpread(CondensingScale(avail - 0.55f, natural), avail, 0.55f, natural, s, s.B, adj);
    } else {
        SpreadSlack(slack, s.B, s.M, adj);
    }
    if (s.hasTab) return FitTabbedLine(words, adj.scale, 0, measure);
    ApplyAdjustment(words, s, adj, Fit::kTextBox, measure);
}

}  // namespace nsPDFData
