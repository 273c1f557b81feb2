#include "engine/text/text_device.h"
#include "engine/capture/engine_callback.h"
#include "engine/capture/engine_transform.h"
#include "engine/text/accent_letters.h"
#include "engine/text/declared_width.h"
#include "engine/text/drawn_accents.h"
#include "engine/text/span_geometry.h"
#include "engine/text/type3_em.h"
#include "model/blank_gap.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float kLineDistance = 0.9f;  // pen jumps beyond this many sizes break the line
constexpr float kSpaceDistance = nsPDFData::kBlankGapEm;  // ... beyond this many a space
// A glyph set this many sizes above or below the baseline of the level span before it, in the
// same font, starts a span of its own: TeX sets a stacked charge ("SO4" then "2-" raised) in
// one run, and each script keeps its own baseline. Accents stay: the joiner places them.
constexpr float kScriptJumpEm = 0.12f;
// Marks of scripts written right to left (Hebrew points, Arabic vowels) and combining marks
// sit off the baseline by design: they never start a script of their own.
bool MayStartScript(int32_t c) {
    if (AccentMark(c) != 0) return false;
    if (c >= 0x0300 && c <= 0x036F) return false;
    return c < 0x0590 || c > 0x08FF;
}
// A script stacked under or over the script just drawn (a fraction's denominator centred
// under its numerator) is set back to start at most this many sizes before it, its baseline
// at most this many of its own sizes off the baseline of the line's largest text.
constexpr float kMostStackLeadEm = 1.0f;
constexpr float kMostStackOffsetEm = 0.9f;
// A script set ahead stands at most this many of its base's sizes off the base's baseline (an
// exponent or a numerator in a script's size; text set over an arrow stands higher).
constexpr float kMostScriptOffsetEm = 0.5f;
// A glyph of the text's own size set back over the text before it by this many sizes, on a
// baseline this many sizes away, begins a line of its own.
constexpr float kLeastStepBackEm = 0.3f;
constexpr float kLeastStepAsideEm = 0.3f;
// ... when it is as large as the largest text of its line.
constexpr float kSameSizeRatio = 1.1f;
constexpr float kLevelDirection = 0.999f;  // the text runs along the page's x axis
constexpr float kFakeBoldReach = 0.25f;    // copies nearer than this many widths are fake bold
constexpr float kTallestTextEm = 1.5f;     // ascender to descender of any real text face
constexpr float kUsualAscenderEm = 0.8f;   // of a face that gives no metrics of its own
constexpr float kUsualDescenderEm = -0.2f;
constexpr float kSpaceBoxWidthEm = 0.2f;  // a space put in for a jump of the pen
constexpr size_t kUsualSpanLength = 12;   // a span is mostly one word: room for it at once
constexpr int kMostKnownGlyph = 65535;    // larger glyph numbers are asked of the engine each time

// Spare character buffers kept: about a page's spans, and at most 24 characters each (longer
// spans are rare), so that what a thread keeps stays near a megabyte.
constexpr size_t kMostSpareBuffers = 2048;
constexpr size_t kLargestSpareBuffer = 2 * kUsualSpanLength;

// Character buffers of the spans of finished pages, kept by each thread for the spans of its
// next page: a page has a thousand spans, and each would otherwise ask for its own buffer.
std::vector<std::vector<TextChar>>& SpareCharBuffers() {
    thread_local std::vector<std::vector<TextChar>> spare;
    return spare;
}

std::vector<TextChar> TakeCharBuffer() {
    std::vector<std::vector<TextChar>>& spare = SpareCharBuffers();
    std::vector<TextChar> buffer;
    if (spare.empty()) {
        buffer.reserve(kUsualSpanLength);
    } else {
        buffer = std::move(spare.back());  // emptied when it was given back
        spare.pop_back();
    }
    return buffer;
}

struct Letter {
    int32_t code;
    fz_rect box;
};

// Part k of n equal parts of the box, left to right.
fz_rect BoxPart(const fz_rect& box, int k, int n) {
    const float width = (box.x1 - box.x0) / n;
    fz_rect part = box;
    part.x0 = box.x0 + width * k;
    part.x1 = box.x0 + width * (k + 1);
    return part;
}

// Splits ligatures into their letters over equal parts of the glyph box.
int SplitLigature(int32_t c, const fz_rect& box, Letter out[3]) {
    const char* letters = nullptr;
    switch (c) {
        case 0xFB00:
            letters = "ff";
            break;
        case 0xFB01:
            letters = "fi";
            break;
        case 0xFB02:
            letters = "fl";
            break;
        case 0xFB03:
            letters = "ffi";
            break;
        case 0xFB04:
            letters = "ffl";
            break;
        case 0xFB05:
        case 0xFB06:
            letters = "st";
            break;
        default:
            out[0] = {c, box};
            return 1;
    }
    const int n = static_cast<int>(std::char_traits<char>::length(letters));
    for (int k = 0; k < n; ++k) out[k] = {letters[k], BoxPart(box, k, n)};
    return n;
}

class TextCollector {
public:
    TextCollector(CTextSheet& sheet, CStructuredText& page, CaptureState& state,
                  const CFontSideTable* fonts)
        : sheet_(sheet), page_(page), state_(state), fonts_(fonts) {}

    // One fz_text: each of its spans is a text object of its own; items are counted across
    // the spans so that (node, item) names one glyph.
    void Extract(fz_context* ctx, const fz_text* text, fz_matrix ctm, double red, double green,
                 double blue, const TextPaint& paint) {
        state_.currentTextItemIndex = 0;
        paint_ = paint;
        const bool fill = paint.draw == TextDraw::kFill;
        int32_t base = 0;
        for (const fz_text_span* span = text->head; span; span = span->next) {
            ExtractSpan(ctx, *span, ctm, red, green, blue, fill, base);
            base += span->len;
        }
    }

    void Flush() {
        CloseSpan();
        CloseLine();
    }

private:
    void ExtractSpan(fz_context* ctx, const fz_text_span& span, fz_matrix ctm, double red,
                     double green, double blue, bool fill, int32_t base) {
        if (span.len <= 0) return;
        fz_matrix tm = span.trm;
        tm.e = 0;
        tm.f = 0;
        fz_matrix trm = fz_concat(tm, ctm);
        // Sizes count in the font's ems; boxes and advances stay in the matrix's units.
        const float em = EmOf(span.font);
        const float size = fz_matrix_expansion(trm) * em;
        TextStyle* style = sheet_.Lookup(span.font, size, span.wmode, red, green, blue);
        if (fill) {
            style->transform = ScaledBy(fz_concat(span.trm, ctm), em);
            style->hasTransform = true;
        }
        outlineTransform_ = ScaledBy(fz_concat(span.trm, ctm), em);
        float ascender = 1;
        float descender = 0;
        VerticalMetrics(span.font, em, ascender, descender);
        glyphHeight_ = (ascender - descender) * size / em;
        spaceWidth_ = kSpaceBoxWidthEm * em;

        const fz_point dir =
            fz_transform_vector(span.wmode ? fz_make_point(0, -1) : fz_make_point(1, 0), trm);
        const fz_point ndir = fz_normalize_vector(dir);
        const float dirLength = std::hypot(dir.x, dir.y);
        style_ = style;
        style->newSpan = 1;
        SpanAdvances(ctx, span);
        const fz_matrix shared = trm;
        for (int i = 0; i < span.len; ++i) {
            style->newSpan = i == 0 ? 1 : 0;
            const fz_text_item& item = span.items[i];
            trm = GlyphMatrix(shared, item.x, item.y, ctm);
            const float advance = advances_[static_cast<size_t>(i)];
            int multi = 1;
            while (i + multi < span.len && span.items[i + multi].gid < 0) ++multi;
            const float again = DrawnAgainAt(span, item, trm, size, advance * dirLength);
            if (again >= 0) {
                if (hasSpan_ && IsFakeBoldCopy(last_.paint, paint_, again, size)) {
                    span_.drawnTwice = true;
                }
                i += multi - 1;
                continue;
            }
            last_ = {span.font, item.gid, item.ucs, size, trm.e, trm.f, paint_};
            hasLast_ = true;
            MovePen(trm, ndir, size, ascender, descender);
            if (SteppedBack(trm, ndir, size, item.ucs)) {
                Flush();
                lastChar_ = ' ';
            }
            newBaseline_ = hasSpan_ && ndir.x > kLevelDirection &&
                           std::fabs(trm.f - span_.baseline) > kScriptJumpEm * size &&
                           MayStartScript(item.ucs) && MayStartScript(lastChar_);

            fz_rect box = TransformLikeEngine(fz_make_rect(0, descender, advance, ascender), trm);
            glyphBaseline_ = trm.f;
            pen_ = fz_make_point(trm.e + dir.x * advance, trm.f + dir.y * advance);
            penSet_ = true;

            if (multi == 1) {
                state_.currentTextItemIndex = base + i;
                AddChar(item.ucs, box);
            } else {
                for (int k = 0; k < multi; ++k) {
                    state_.currentTextItemIndex = base + i + k;
                    AddChar(span.items[i + k].ucs, BoxPart(box, k, multi));
                }
                i += multi - 1;
            }
            lastChar_ = span.items[i].ucs;
        }
    }

    // Ascender and descender in ems. A face counts in its own units per em, also when its codes
    // came from glyph names (a per-mille scale doubles the height of a 2048-unit face). A bare
    // CFF or Type 1 face reports its bounding box instead of typographic metrics; a box taller
    // than 1.5 em (as in CJK fonts) would make a line of text two or three lines high, so such
    // a face takes the metrics its PDF declares, or the usual 0.8 and -0.2.
    // A Type 3 font whose em is read from its advances (`em` not 1) gives no usable box: its
    // box spans the glyphs of every size it holds. It takes the usual metrics of that em.
    void VerticalMetrics(fz_font* font, float em, float& ascender, float& descender) const {
        if (em != 1) {
            ascender = kUsualAscenderEm * em;
            descender = kUsualDescenderEm * em;
            return;
        }
        auto* face = static_cast<FT_Face>(font->ft_face);
        if (face) {
            if (face->units_per_EM == 0) return;
            const float em = face->units_per_EM;
            ascender = static_cast<float>(face->ascender) / em;
            descender = static_cast<float>(face->descender) / em;
            if (!FT_IS_SFNT(face) && ascender - descender > kTallestTextEm) {
                DeclaredOrUsualMetrics(font, ascender, descender);
            }
        } else if (font->t3procs && !fz_is_empty_rect(font->bbox)) {
            ascender = font->bbox.y1;
            descender = font->bbox.y0;
        }
    }

    void DeclaredOrUsualMetrics(fz_font* font, float& ascender, float& descender) const {
        const FontExtras* extras = fonts_ ? fonts_->Find(font) : nullptr;
        if (extras) {
            const float a = extras->declaredAscent;
            const float d = extras->declaredDescent;
            if (a > 0 && a - d > 0 && a - d <= kTallestTextEm) {
                ascender = a;
                descender = d;
                return;
            }
        }
        ascender = kUsualAscenderEm;
        descender = kUsualDescenderEm;
    }

    // The advance of every glyph of the span, 0 for items without one. One guard serves the
    // whole span; should a glyph fail, each is asked again on its own, so that only the
    // failing ones count as 0. Advances the engine gave once on this page are taken from
    // `known_`: a page asks for the same few glyphs thousands of times, and each ask takes the
    // engine's font lock.
    void SpanAdvances(fz_context* ctx, const fz_text_span& span) {
        advances_.assign(static_cast<size_t>(span.len), 0.0f);
        std::vector<float>* known = KnownAdvancesOf(span);
        float* out = advances_.data();
        float* cache = known ? known->data() : nullptr;
        const int cached = known ? static_cast<int>(known->size()) : 0;
        bool failed = false;
        fz_var(failed);
        fz_try(ctx) {
            for (int i = 0; i < span.len; ++i) {
                const int gid = span.items[i].gid;
                if (gid < 0) continue;
                if (gid < cached && !std::isnan(cache[gid])) {
                    out[i] = cache[gid];
                    continue;
                }
                out[i] = AdvanceOrDeclared(fz_advance_glyph(ctx, span.font, gid, span.wmode),
                                           span.font, gid, span.wmode);
                if (gid < cached) cache[gid] = out[i];
            }
        }
        fz_catch(ctx) {
            failed = true;
        }
        if (!failed) return;
        for (int i = 0; i < span.len; ++i) {
            const int gid = span.items[i].gid;
            out[i] = gid >= 0 ? Advance(ctx, span.font, gid, span.wmode) : 0;
        }
    }

    // The font's em in text-space units, worked out once per font of the page.
    float EmOf(const fz_font* font) {
        for (const auto& [known, em] : ems_) {
            if (known == font) return em;
        }
        const float em = Type3Em(font);
        ems_.emplace_back(font, em);
        return em;
    }

    static fz_matrix ScaledBy(fz_matrix m, float em) {
        m.a *= em;
        m.b *= em;
        m.c *= em;
        m.d *= em;
        return m;
    }

    // The page's known advances of the span's font and writing mode, room made for every glyph
    // of the span; null for glyph numbers too large to keep.
    std::vector<float>* KnownAdvancesOf(const fz_text_span& span) {
        int largest = -1;
        for (int i = 0; i < span.len; ++i) largest = std::max(largest, span.items[i].gid);
        if (largest < 0 || largest > kMostKnownGlyph) return nullptr;
        KnownAdvances* entry = nullptr;
        for (KnownAdvances& k : known_) {
            if (k.font == span.font && k.wmode == span.wmode) {
                entry = &k;
                break;
            }
        }
        if (!entry) {
            known_.push_back({span.font, static_cast<int>(span.wmode), {}});
            entry = &known_.back();
        }
        const size_t needed = static_cast<size_t>(largest) + 1;
        if (entry->byGlyph.size() < needed)
            entry->byGlyph.resize(needed, std::numeric_limits<float>::quiet_NaN());
        return &entry->byGlyph;
    }

    static float Advance(fz_context* ctx, fz_font* font, int gid, int wmode) {
        float advance = 0;
        fz_var(advance);
        fz_try(ctx) {
            advance = AdvanceOrDeclared(fz_advance_glyph(ctx, font, gid, wmode), font, gid, wmode);
        }
        fz_catch(ctx) {
            advance = 0;
        }
        return advance;
    }

    // How far a glyph drawn a second time at nearly the place of the glyph just before it, at
    // its size, stands from it (faked bold one glyph at a time, or a clip repeating the text):
    // the same code, less than a fraction of its width away; -1 for any other glyph. Letters
    // doubled side by side stand a whole width apart.
    float DrawnAgainAt(const fz_text_span& span, const fz_text_item& item, fz_matrix trm,
                       float size, float width) const {
        if (!hasLast_ || span.font != last_.font || item.gid != last_.gid ||
            item.ucs != last_.ucs || std::fabs(size - last_.size) > 0.01f * size)
            return -1;
        const float distance = std::hypot(trm.e - last_.x, trm.f - last_.y);
        return distance < kFakeBoldReach * std::fabs(width) ? distance : -1;
    }

    // A jump of the pen breaks the line or, along the text direction, inserts a space.
    void MovePen(fz_matrix trm, fz_point ndir, float size, float ascender, float descender) {
        if (!penSet_) return;
        const fz_point delta = fz_make_point(pen_.x - trm.e, pen_.y - trm.f);
        const float dist = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        if (dist > size * kLineDistance && !ScriptOfOpenSpan(trm, ndir, size, dist) &&
            !StackedOnScript(trm, ndir, size)) {
            Flush();
            lastChar_ = ' ';
            return;
        }
        if (dist > size * kSpaceDistance && lastChar_ != ' ') {
            const fz_point nd = fz_normalize_vector(delta);
            const float dot = nd.x * ndir.x + nd.y * ndir.y;
            if (std::fabs(dot) > 0.95f) {
                AddChar(' ',
                        fz_transform_rect(fz_make_rect(-spaceWidth_, descender, 0, ascender), trm));
                lastChar_ = ' ';
            }
        }
    }

    // The glyph is a script set after the text just drawn (an exponent, a fraction's numerator
    // set in a script's size): smaller than that text, ahead of the pen, no further off its
    // baseline than a script stands, and the jump within that text's line distance.
    bool ScriptOfOpenSpan(fz_matrix trm, fz_point ndir, float size, float dist) const {
        if (!hasSpan_ || !span_.style || ndir.x <= kLevelDirection) return false;
        const float base = span_.style->size;
        return size * kSameSizeRatio < base && trm.e >= pen_.x &&
               std::fabs(trm.f - span_.baseline) <= kMostScriptOffsetEm * base &&
               dist <= kLineDistance * base;
    }

    // The glyph stands stacked on the script just drawn, as the other half of a fraction or a
    // stack set in a script's size: both smaller than the line's largest text, it set back
    // under the script and near that text's baseline. A line of text after a larger glyph
    // starts further back or further down.
    bool StackedOnScript(fz_matrix trm, fz_point ndir, float size) const {
        if (!hasSpan_ || !span_.style || !(lineLargest_ > 0) || ndir.x <= kLevelDirection)
            return false;
        const bool scripts = size * kSameSizeRatio < lineLargest_ &&
                             span_.style->size * kSameSizeRatio < lineLargest_;
        const bool under = trm.e < pen_.x && trm.e >= span_.bbox.x0 - kMostStackLeadEm * size;
        const bool near = std::fabs(trm.f - largestBaseline_) <= kMostStackOffsetEm * size;
        return scripts && under && near;
    }

    // A plot's axis labels drawn as a staircase in one run ("0.2", then "0.4" up and back over
    // its end) stand apart, not as one number. A logo's lowered letter (TeX's E) is set back
    // and lowered less, scripts stacked at one place are smaller than their line's text, and
    // accents never step.
    bool SteppedBack(fz_matrix trm, fz_point ndir, float size, int32_t c) const {
        if (!hasSpan_ || !penSet_ || !span_.style || ndir.x <= kLevelDirection) return false;
        if (trm.e >= pen_.x - kLeastStepBackEm * size ||
            std::fabs(trm.f - span_.baseline) <= kLeastStepAsideEm * size)
            return false;
        if (!MayStartScript(c) || !MayStartScript(lastChar_)) return false;
        return size * kSameSizeRatio >= std::max(span_.style->size, lineLargest_);
    }

    void AddChar(int32_t c, const fz_rect& box) {
        if (c == -1) return;
        Letter letters[3];
        const int n = SplitLigature(c, box, letters);
        for (int k = 0; k < n; ++k) AddLetter(letters[k].code, letters[k].box);
    }

    void AddLetter(int32_t c, const fz_rect& box) {
        if (c < 32 || c == 0xA0 || c == 0x2029) c = ' ';
        const bool lone_space = hasSpan_ && span_.text.size() == 1 && span_.text[0].c == ' ';
        if (!hasSpan_ || style_->newSpan || c == ' ' || lone_space || newBaseline_) {
            CloseSpan();
            newBaseline_ = false;
            span_.style = style_;
            span_.transform = style_->transform;
            span_.hasTransform = style_->hasTransform;
            span_.paint = paint_;
            span_.glyphHeight = glyphHeight_;
            span_.baseline = glyphBaseline_;
            if (span_.outline()) {
                // Outline letters keep their own slant whatever was filled before.
                span_.transform = outlineTransform_;
                span_.hasTransform = true;
            }
            span_.text = TakeCharBuffer();
            span_.startsRun = style_->newSpan != 0 && SameFace(runStyle_, style_);
            runStyle_ = style_;
            hasSpan_ = true;
            style_->newSpan = 0;
        }
        GrowBox(span_.bbox, box, span_.text.empty());
        span_.text.push_back(TextChar{box, c, state_.currentTextItemIndex});
        span_.node = state_.replayNodeCounter;
        span_.stamp = state_.replayedTextStamp;
        span_.ignored = state_.ignoreTextFlag;
    }

    // A run in another font or size than the run before it is a typesetter's font change
    // (a formula's letter, then its comma or exponent), set off by italic correction or script
    // space rather than by a cell's edge.
    static bool SameFace(const TextStyle* before, const TextStyle* style) {
        if (!before) return true;
        return before->font == style->font &&
               std::fabs(before->size - style->size) <= 0.01f * style->size;
    }

    void CloseSpan() {
        if (!hasSpan_) return;
        hasSpan_ = false;
        if (span_.text.empty()) {
            span_ = TextSpan();
            return;
        }
        bool visible = false;
        for (const TextChar& ch : span_.text) visible = visible || ch.c != ' ';
        if (visible) {
            span_.id = state_.spanIdCounter++;
        } else {
            span_.id = -1;
            span_.node = -1;
        }
        GrowBox(line_.bbox, span_.bbox, line_.spans.empty());
        if (span_.style && span_.style->size > lineLargest_) {
            lineLargest_ = span_.style->size;
            largestBaseline_ = span_.baseline;
        }
        line_.spans.push_back(std::move(span_));
        span_ = TextSpan();
    }

    // A line joins the first block it follows closely, else starts one.
    void CloseLine() {
        if (line_.spans.empty()) return;
        const int32_t firstId = FirstSpanId(line_);
        JoinDrawnAccents(line_);
        if (firstId >= 0) NumberSpansFrom(firstId);
        const float size = line_.spans.front().style ? line_.spans.front().style->size : 0;
        TextBlock* target = nullptr;
        for (TextBlock& block : page_.blocks) {
            const float gap = line_.bbox.y0 - block.bbox.y1;
            const float width = block.bbox.x1 - block.bbox.x0;
            if (gap > -1.5f * size && gap < 0.5f * size && line_.bbox.x0 < block.bbox.x1 &&
                line_.bbox.x1 > block.bbox.x0 &&
                std::fabs(line_.bbox.x0 - block.bbox.x0) < width / 2) {
                target = &block;
                break;
            }
        }
        if (!target) {
            page_.blocks.emplace_back();
            target = &page_.blocks.back();
        }
        GrowBox(target->bbox, line_.bbox, target->lines.empty());
        target->lines.push_back(std::move(line_));
        line_ = TextLine();
        lineLargest_ = 0;
    }

    static int32_t FirstSpanId(const TextLine& line) {
        for (const TextSpan& span : line.spans)
            if (span.id >= 0) return span.id;
        return -1;
    }

    // Accents joined to their letters leave the ids of the spans they took in unused. The
    // layout reads a gap in the ids as text drawn between two pieces of a line, which then no
    // longer join: the line's spans are numbered again without one, and the next line's after.
    void NumberSpansFrom(int32_t id) {
        for (TextSpan& span : line_.spans)
            if (span.id >= 0) span.id = id++;
        state_.spanIdCounter = id;
    }

    CTextSheet& sheet_;
    CStructuredText& page_;
    CaptureState& state_;
    const CFontSideTable* fonts_;
    TextStyle* style_ = nullptr;
    TextSpan span_;
    bool hasSpan_ = false;
    const TextStyle* runStyle_ = nullptr;  // of the span opened last
    TextLine line_;
    float lineLargest_ = 0;      // the largest size of line_'s spans, kept as they join it
    float largestBaseline_ = 0;  // the baseline of the first span of that size
    float glyphHeight_ = 0;
    float glyphBaseline_ = 0;       // of the glyph being added
    bool newBaseline_ = false;      // it stands as a script off the open span's baseline
    fz_matrix outlineTransform_{};  // of the span being extracted, for stroked text
    fz_point pen_{};
    bool penSet_ = false;
    int32_t lastChar_ = ' ';
    struct DrawnGlyph {
        const fz_font* font;
        int gid;
        int ucs;
        float size;
        float x;
        float y;
        TextPaint paint;
    };
    TextPaint paint_;    // how the text being extracted is drawn
    DrawnGlyph last_{};  // the glyph drawn last, for its fake-bold copy
    bool hasLast_ = false;
    std::vector<float> advances_;  // of the span being extracted

    struct KnownAdvances {
        const fz_font* font;
        int wmode;
        std::vector<float> byGlyph;  // NaN: not asked yet
    };
    std::vector<KnownAdvances> known_;  // the page's fonts are few: a list is searched fastest
    std::vector<std::pair<const fz_font*, float>> ems_;  // Type3Em of the page's fonts
    float spaceWidth_ = kSpaceBoxWidthEm;  // of a space put in, in the span matrix's units
};

struct TextDevice {
    fz_device super;
    TextCollector* collector;
};

TextCollector& Collector(fz_device* dev) {
    return *reinterpret_cast<TextDevice*>(dev)->collector;
}

void Extract(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, double red,
             double green, double blue, const TextPaint& paint) {
    RunEngineCallback(ctx,
                      [&] { Collector(dev).Extract(ctx, text, ctm, red, green, blue, paint); });
}

// The colour text is painted with, each channel composited over white as the page renders it.
void PaintColour(fz_context* ctx, fz_colorspace* cs, const float* color, float alpha,
                 fz_color_params params, double out[3]) {
    float rgb[3] = {0, 0, 0};
    if (cs && color) fz_convert_color(ctx, cs, color, fz_device_rgb(ctx), rgb, nullptr, params);
    for (int k = 0; k < 3; ++k) out[k] = CompositeTextChannel(rgb[k], alpha);
}

TextPaint Painted(TextDraw draw, const double rgb[3]) {
    TextPaint paint;
    paint.draw = draw;
    paint.red = static_cast<float>(rgb[0]);
    paint.green = static_cast<float>(rgb[1]);
    paint.blue = static_cast<float>(rgb[2]);
    return paint;
}

TextPaint Unpainted(TextDraw draw) {
    TextPaint paint;
    paint.draw = draw;
    return paint;
}

void TextFill(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
              fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
    double rgb[3];
    PaintColour(ctx, cs, color, alpha, params, rgb);
    Extract(ctx, dev, text, ctm, rgb[0], rgb[1], rgb[2], Painted(TextDraw::kFill, rgb));
}

void TextStroke(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state*,
                fz_matrix ctm, fz_colorspace* cs, const float* color, float alpha,
                fz_color_params params) {
    double rgb[3];
    PaintColour(ctx, cs, color, alpha, params, rgb);
    Extract(ctx, dev, text, ctm, kNoTextColor, 0, 0, Painted(TextDraw::kStroke, rgb));
}

void TextClip(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect) {
    Extract(ctx, dev, text, ctm, kNoTextColor, 0, 0, Unpainted(TextDraw::kClip));
}

void TextClipStroke(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state*,
                    fz_matrix ctm, fz_rect) {
    Extract(ctx, dev, text, ctm, kNoTextColor, 0, 0, Unpainted(TextDraw::kClip));
}

void TextIgnore(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
    Extract(ctx, dev, text, ctm, kNoTextColor, 0, 0, Unpainted(TextDraw::kInvisible));
}

void TextClose(fz_context* ctx, fz_device* dev) {
    RunEngineCallback(ctx, [&] { Collector(dev).Flush(); });
}

void TextDrop(fz_context*, fz_device* dev) {
    auto* self = reinterpret_cast<TextDevice*>(dev);
    delete self->collector;
    self->collector = nullptr;
}

}  // namespace

CTextSheet::~CTextSheet() {
    for (auto& style : styles_) fz_drop_font(ctx_, style->font);
}

TextStyle* CTextSheet::Lookup(fz_font* font, float size, int32_t wmode, double red, double green,
                              double blue) {
    for (auto& style : styles_) {
        if (style->font != font || style->size != size || style->wmode != wmode ||
            style->script != 0)
            continue;
        if (red < -1 ||
            (std::fabs(style->red - red) < 0.001 && std::fabs(style->green - green) < 0.001 &&
             std::fabs(style->blue - blue) < 0.001))
            return style.get();
    }
    auto style = std::make_unique<TextStyle>();
    style->id = nextId_++;
    style->size = size;
    style->wmode = wmode;
    style->red = red;
    style->green = green;
    style->blue = blue;
    styles_.push_front(std::move(style));
    styles_.front()->font = fz_keep_font(ctx_, font);
    return styles_.front().get();
}

CStructuredText::~CStructuredText() {
    std::vector<std::vector<TextChar>>& spare = SpareCharBuffers();
    try {
        spare.reserve(kMostSpareBuffers);
    } catch (const std::bad_alloc&) {
        return;
    }
    for (TextBlock& block : blocks) {
        for (TextLine& line : block.lines) {
            for (TextSpan& span : line.spans) {
                if (spare.size() >= spare.capacity()) return;
                if (span.text.capacity() == 0 || span.text.capacity() > kLargestSpareBuffer)
                    continue;
                span.text.clear();
                spare.push_back(std::move(span.text));
            }
        }
    }
}

void BeginTextPage(CStructuredText& page, fz_rect mediabox, CaptureState& state) {
    page.mediabox = mediabox;
    page.blocks.clear();
    state.spanIdCounter = 0;
}

fz_device* NewTextDevice(fz_context* ctx, CTextSheet& sheet, CStructuredText& page,
                         CaptureState& state, const CFontSideTable* fonts) {
    TextCollector* collector = nullptr;
    try {
        collector = new TextCollector(sheet, page, state, fonts);
    } catch (const std::bad_alloc&) {
        collector = nullptr;
    }
    if (!collector) fz_throw(ctx, FZ_ERROR_MEMORY, "cannot create text device");
    TextDevice* dev = nullptr;
    fz_var(collector);
    fz_var(dev);
    fz_try(ctx) {
        dev = fz_new_derived_device(ctx, TextDevice);
    }
    fz_catch(ctx) {
        delete collector;
        fz_rethrow(ctx);
    }
    dev->collector = collector;
    fz_device& d = dev->super;
    d.fill_text = TextFill;
    d.stroke_text = TextStroke;
    d.clip_text = TextClip;
    d.clip_stroke_text = TextClipStroke;
    d.ignore_text = TextIgnore;
    d.close_device = TextClose;
    d.drop_device = TextDrop;
    return &dev->super;
}

double CompositeTextChannel(float component, float alpha) {
    // Values from the document are clamped before they become integers.
    component = std::isnan(component) ? 0 : std::clamp(component, 0.0f, 1.0f);
    alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0f, 1.0f);
    const int c8 = static_cast<int>(component * 255);
    const int a8 = static_cast<int>(alpha * 255);
    int cc = c8 * 255 / 256;
    if (cc > 255) cc = 255;
    const float value = static_cast<float>(a8 * cc + (255 - a8) * 255) / 255.0f / 255.0f;
    return value;
}
