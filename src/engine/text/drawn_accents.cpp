#include "engine/text/drawn_accents.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/text/accent_letters.h"
#include "engine/text/span_geometry.h"
#include "model/blank_gap.h"

namespace {

// How far off a letter's box an accent's centre may stand along the line, in font sizes: a
// combining mark without an advance stands at the very end of its letter's.
constexpr float kCentreSlackEm = 0.02f;
// How much of the lower box the two boxes share across the line: a raised accent (over a
// capital) still shares most of it, text of another line on top of this one does not.
constexpr float kLeastCrossShare = 0.5f;

float SpanSize(const TextSpan& span) {
    const float size = span.style ? span.style->size : 0;
    return size > 0 && std::isfinite(size) ? size : 0;
}

// A character of the line, blanks included, in the order of the line.
struct LinePlace {
    size_t span = 0;
    size_t at = 0;
    bool blank = false;
    bool gone = false;    // an accent joined to its letter, or a blank it made
    bool joined = false;  // a letter that took an accent
};

class AccentJoiner {
public:
    explicit AccentJoiner(TextLine& line) : line_(line) {
        for (size_t s = 0; s < line.spans.size(); ++s) {
            const TextSpan& span = line.spans[s];
            for (size_t k = 0; k < span.text.size(); ++k)
                places_.push_back({s, k, span.text[k].c == ' ', false, false});
        }
    }

    void Run() {
        bool any = false;
        for (size_t p = 0; p < places_.size(); ++p) any = JoinAccentAt(p) || any;
        if (!any) return;
        DropBlanksOfAccents();
        Rebuild();
    }

private:
    TextChar& Char(const LinePlace& place) { return line_.spans[place.span].text[place.at]; }
    const TextSpan& SpanOf(const LinePlace& place) const { return line_.spans[place.span]; }

    // The nearest character on either side of `p` that is no blank and not gone; -1 for none.
    long Neighbour(size_t p, int step) const {
        for (long q = static_cast<long>(p) + step; q >= 0 && q < static_cast<long>(places_.size());
             q += step) {
            const LinePlace& place = places_[static_cast<size_t>(q)];
            if (!place.blank && !place.gone) return q;
        }
        return -1;
    }

    // How far the accent's centre stands from the letter's centre along the line, when the
    // letter's box holds that centre and the two share the line's height; -1 otherwise.
    float CentreOffset(const LinePlace& accent, long at) {
        if (at < 0) return -1;
        const LinePlace& place = places_[static_cast<size_t>(at)];
        if (place.joined) return -1;
        const TextSpan& accentSpan = SpanOf(accent);
        const TextSpan& letterSpan = SpanOf(place);
        if (accentSpan.ignored != letterSpan.ignored) return -1;
        const fz_point along = LineDirection(letterSpan);
        const fz_point across = fz_make_point(-along.y, along.x);
        const fz_rect& a = Char(accent).bbox;
        const fz_rect& l = Char(place).bbox;
        const Reach aAlong = ReachAlong(a, along);
        const Reach lAlong = ReachAlong(l, along);
        const float slack = kCentreSlackEm * std::max(SpanSize(accentSpan), SpanSize(letterSpan));
        const float centre = (aAlong.first + aAlong.last) / 2;
        if (centre < lAlong.first - slack || centre > lAlong.last + slack) return -1;
        const Reach aAcross = ReachAlong(a, across);
        const Reach lAcross = ReachAlong(l, across);
        const float shared =
            std::min(aAcross.last, lAcross.last) - std::max(aAcross.first, lAcross.first);
        const float lower = std::min(aAcross.last - aAcross.first, lAcross.last - lAcross.first);
        if (!(shared > kLeastCrossShare * lower)) return -1;
        return std::fabs(centre - (lAlong.first + lAlong.last) / 2);
    }

    bool JoinAccentAt(size_t p) {
        LinePlace& accent = places_[p];
        if (accent.blank || accent.gone || accent.joined) return false;
        const int32_t c = Char(accent).c;
        if (AccentMark(c) == 0) return false;
        const long before = Neighbour(p, -1);
        const long after = Neighbour(p, 1);
        auto composes = [&](long at) {
            return at >= 0 && ComposedLetter(Char(places_[static_cast<size_t>(at)]).c, c) != 0;
        };
        const float fromBefore = composes(before) ? CentreOffset(accent, before) : -1;
        const float fromAfter = composes(after) ? CentreOffset(accent, after) : -1;
        long letter = -1;
        if (fromBefore >= 0 && (fromAfter < 0 || IsCombiningMark(c) || fromBefore < fromAfter))
            letter = before;
        else if (fromAfter >= 0)
            letter = after;
        if (letter < 0) return false;
        LinePlace& target = places_[static_cast<size_t>(letter)];
        TextChar& ch = Char(target);
        ch.c = ComposedLetter(ch.c, c);
        target.joined = true;
        accent.gone = true;
        return true;
    }

    // Between two letters that a joined accent stood between (blanks aside), one blank stays
    // where the letters still leave the room of one, none otherwise. Each stretch between two
    // letters is looked at once: a line of a million blanks costs no more than its length.
    void DropBlanksOfAccents() {
        long left = -1;
        size_t from = 0;  // the stretch after `left`
        bool accentGone = false;
        for (size_t p = 0; p < places_.size(); ++p) {
            const LinePlace& place = places_[p];
            if (place.blank) continue;
            if (place.gone) {
                accentGone = true;
                continue;
            }
            if (accentGone && left >= 0) SettleBlanks(static_cast<size_t>(left), p, from);
            left = static_cast<long>(p);
            from = p + 1;
            accentGone = false;
        }
    }

    void SettleBlanks(size_t left, size_t right, size_t from) {
        const LinePlace& l = places_[left];
        const LinePlace& r = places_[right];
        const fz_point along = LineDirection(SpanOf(r));
        const float room =
            ReachAlong(Char(r).bbox, along).first - ReachAlong(Char(l).bbox, along).last;
        const float size = std::max(SpanSize(SpanOf(l)), SpanSize(SpanOf(r)));
        bool keepOne = room >= nsPDFData::kBlankGapEm * size;
        for (size_t q = from; q < right; ++q) {
            if (!places_[q].blank) continue;
            places_[q].gone = !keepOne;
            keepOne = false;
        }
    }

    static bool SameDraw(const TextSpan& a, const TextSpan& b) {
        return a.style == b.style && a.node == b.node && a.ignored == b.ignored &&
               a.drawnTwice == b.drawnTwice && a.hasTransform == b.hasTransform &&
               a.paint.draw == b.paint.draw && a.paint.sameColourAs(b.paint);
    }

    // The line again without what went; a word that an accent or its blank parted is one span
    // again where both pieces were drawn alike.
    void Rebuild() {
        std::vector<bool> touched(line_.spans.size(), false);
        std::vector<bool> partedBefore(line_.spans.size(), false);  // something went before it
        std::vector<std::vector<bool>> keep(line_.spans.size());
        for (size_t s = 0; s < line_.spans.size(); ++s)
            keep[s].assign(line_.spans[s].text.size(), true);
        bool wentSince = false;
        for (const LinePlace& place : places_) {
            if (place.gone) {
                keep[place.span][place.at] = false;
                touched[place.span] = true;
                wentSince = true;
                continue;
            }
            if (place.joined) touched[place.span] = true;
            if (place.at == 0 && wentSince) partedBefore[place.span] = true;
            if (!place.blank) wentSince = false;
        }
        std::vector<TextSpan> spans;
        spans.reserve(line_.spans.size());
        bool lastTouched = false;
        for (size_t s = 0; s < line_.spans.size(); ++s) {
            TextSpan& span = line_.spans[s];
            if (touched[s]) Filter(span, keep[s]);
            if (span.text.empty()) continue;
            const bool blank = span.id < 0;
            if (!blank && !spans.empty() && spans.back().id >= 0 &&
                (touched[s] || lastTouched || partedBefore[s]) && SameDraw(spans.back(), span)) {
                Append(spans.back(), span);
                lastTouched = true;
                continue;
            }
            spans.push_back(std::move(span));
            lastTouched = touched[s];
        }
        line_.spans = std::move(spans);
    }

    static void Filter(TextSpan& span, const std::vector<bool>& keep) {
        if (span.text.empty()) return;
        const fz_rect opening = span.text.front().bbox;
        size_t out = 0;
        for (size_t k = 0; k < span.text.size(); ++k)
            if (keep[k]) span.text[out++] = span.text[k];
        span.text.resize(out);
        for (size_t k = 0; k < span.text.size(); ++k) GrowBox(span.bbox, span.text[k].bbox, k == 0);
        // An accent that opened the span gave it its own origin, raised over the letter (a drop
        // capital's acute): the span stands on its first letter's. A level span's glyph boxes
        // all reach as far below their origins.
        if (!keep.front() && !span.text.empty() && LineDirection(span).x > 0.999f)
            span.baseline += span.text.front().bbox.y1 - opening.y1;
    }

    static void Append(TextSpan& into, const TextSpan& from) {
        for (const TextChar& ch : from.text) {
            into.text.push_back(ch);
            GrowBox(into.bbox, ch.bbox, false);
        }
    }

    TextLine& line_;
    std::vector<LinePlace> places_;
};

bool HoldsAccent(const TextLine& line) {
    for (const TextSpan& span : line.spans)
        for (const TextChar& ch : span.text)
            if (AccentMark(ch.c) != 0) return true;
    return false;
}

}  // namespace

void JoinDrawnAccents(TextLine& line) {
    if (!HoldsAccent(line)) return;
    AccentJoiner(line).Run();
}
