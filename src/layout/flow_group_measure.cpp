#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "layout/break_chances.h"
#include "layout/flow_grouping.h"
#include "layout/flow_layout.h"
#include "layout/page_tree.h"
#include "layout/paragraphs.h"
#include "layout/rect_ops.h"
#include "layout/text_measure.h"
#include "model/script_raise.h"
#include "util/safe_numbers.h"

namespace nsPDFData {

namespace {

// LibreOffice sets no line closer than half its single height, whatever proportion a Word
// file or an RTF asks for: a line measured closer would stand lower than measured, and every
// line after it on the page with it.
constexpr float kLeastProportion = 0.5f;

// A multiple-spacing factor as LibreOffice keeps it, a whole percent (as the writers write it):
// the nearest, or the one under it where the nearest would not fit in `most` (the room to what
// follows), so that rounding up never pushes a page's last line onto a new page.
float ProportionOf(float value, float most) {
    const double percent = std::round(100.0 * value);
    const float nearest = static_cast<float>(percent / 100.0);
    const float factor =
        nearest <= most ? nearest : static_cast<float>(std::floor(100.0 * value) / 100.0);
    return std::max(kLeastProportion, factor);
}

void SetSpacing(CTextLine& group, int32_t rule, float value) {
    group.lineSpacingRule = rule;
    group.lineSpacing = value;
}

CTextWord* LastWordOf(CTextBase* item) {
    CTextLine* line = AsLine(item);
    if (!line || line->children.empty()) return nullptr;
    return AsWord(line->children.back());
}

// The gap above the group becomes spacers or spacing before (a gap that is no number becomes
// neither); returns the shift that moved the first line's top up to meet it.
float TakeGapAbove(CTextLine& group, CTextBase& first, CTextLine& para, ItemList::iterator at,
                   float previousBottom) {
    const float gap = first.y - previousBottom;
    float shift = 0;
    if (gap > 4) {
        shift = InsertSpacers(para.members, at, gap, group);
    } else if (gap < 0) {
        group.y -= gap;
        group.h += gap;
        first.y -= gap;
        first.h += gap;
    } else if (gap >= 0) {
        group.spaceBefore = Truncate05(gap);
        shift = gap - group.spaceBefore;
    }
    first.y -= shift;
    first.h += shift;
    return shift;
}

// Takes up to `wanted` from a spacer's height; a spacer keeps a point (LibreOffice gives a line
// of no height the default font's). -1 where the item is no spacer.
float TakeFromSpacer(CTextLine* spacer, float wanted) {
    if (!spacer || !spacer->paragraphFormat || spacer->lineSpacingRule != kSpacingExact) return -1;
    const float taken = spacer->lineSpacing - wanted >= 1
                            ? wanted
                            : std::max(0.0f, Truncate05(spacer->lineSpacing - 1));
    spacer->lineSpacing -= taken;
    spacer->h -= taken;
    return taken;
}

// A word processor sets the baseline of an exact line at four fifths of its height, lower than
// the page's baseline `depth` under the group's top where the line is taller: the space above the
// group (its spacing before, or the spacer paragraph before it) gives that up where it can, so
// every line stands where the page has it, or as near as that space allows (a code line 5.5 pt
// under its text would otherwise stand 4.75 pt low, and the rest of its paragraph with it).
// Returns how far the group moved up; a group opening a column of a section, which has nothing
// above it in its column, puts the lift in `unraised`.
float RaiseExactLines(CTextLine& group, CTextLine& para, ItemList::iterator at, float depth,
                      const FlowFrame& frame, float& unraised) {
    const float lift = Truncate05(0.8f * group.lineSpacing - depth);
    if (!(lift > 0)) return 0;
    if (group.spaceBefore >= lift) {
        group.spaceBefore -= lift;
        return lift;
    }
    if (frame.severalColumns && at == para.members.begin()) {
        unraised = lift;
        return 0;
    }
    // The paragraph's first group takes it from the spacer between blocks above it, if any;
    // a later one from the spacers right above it, nearest first (a large gap is cut into
    // spacers of 10 pt, and the nearest alone held too little for a tall line's lift).
    if (at == para.members.begin()) return std::max(0.0f, TakeFromSpacer(frame.spacerAbove, lift));
    float taken = 0;
    for (auto above = at; above != para.members.begin() && taken < lift;) {
        const float more = TakeFromSpacer(AsLine(*--above), lift - taken);
        if (!(more >= 0)) break;
        taken += more;
    }
    return taken;
}

// How far under the line's top the page sets its baseline where that parts by more than a point
// from four fifths of `textHeight`: a line standing apart keeps the page's box of its font, which
// may reach far less above its baseline (a CJK face's box stands 9 of its 10.5 points above it,
// where the text measured in a substitute takes 15.9). Nearer, the measure holds: LibreOffice's
// exact lines stood a fifth of a point lower on the page's depth in Latin text.
float BaselineDepth(const CTextBase& line, float textHeight) {
    const float depth = LineTextBaseline(line) - line.y;
    const float measured = 0.8f * textHeight;
    return depth > 0 && std::fabs(depth - measured) > 1 ? depth : measured;
}

// Where a line of its own sets its baseline under its top. A line lower than its measured text
// keeps the page's height exactly (see MeasureOneLine): four fifths of it. A taller one keeps
// the page's box of its font, which may reach far deeper under its baseline than a fifth of
// the line (a label in an Arabic face stood 11.6 pt low under a box 45 pt tall for 24 pt
// text): the page's baseline where it parts by more than a point from where LibreOffice sets
// it; nearer, or where no word tells it, the line stays.
float OneLineDepth(const CTextLine& group, const CTextLine& line) {
    const float set = 0.8f * group.lineSpacing;
    if (line.h < 0.8f * line.naturalHeight) return 0.8f * line.h;
    const float depth = LineTextBaseline(line) - line.y;
    return depth > 0 && set - depth > 1 ? depth : set;
}

// A table whose last row reaches below the page ends above its foot, or that row of exact
// height would open a new page: a point each for the page's first paragraph, the paragraph that
// must follow a table, and the table's outer borders.
void EndTableAtFoot(CLogicTable& table, float pageHeight) {
    const size_t n = table.rowEdges.size();
    if (!(pageHeight > 0) || n < 2) return;
    const float foot = pageHeight - 3;
    if (!(table.rowEdges[n - 1] > foot) || !(foot > table.rowEdges[n - 2])) return;
    table.rowEdges[n - 1] = foot;
    table.h = std::min(table.h, foot - table.y);
}

float LargestFontSize(const CTextBase& item) {
    float largest = 0;
    if (const CTextLine* line = AsLine(&item))
        for (const CTextBase* child : line->children)
            if (const CTextWord* word = AsWord(child)) largest = std::max(largest, word->font.size);
    return largest;
}

// Whether a line `pitch` apart from the next stands in a plain block: from its font's size to
// half as much again. A word processor's own line height of the font it sets such lines in (a
// substitute, often) or a multiple of it parts from the page's pitch line by line, the parting
// adding up down the page, where an exact height keeps it. More widely spaced lines, which an
// exact height would set lower by most of their spacing, keep a proportion of their heights.
bool PlainPitch(const CTextBase& line, float pitch) {
    const float size = LargestFontSize(line);
    // Lines set solid measure a hair under their size from rounded places (a Calc cell's 12 pt
    // lines 11.995 apart), and a proportion under one sets them closer than the page does.
    return pitch >= 0.995f * size && pitch <= 1.5f * size;
}

// How far the line stands under the one before: baseline to baseline where both tell theirs,
// for a line stacked against its neighbour starts as far above its baseline as its measured text
// reaches, one standing apart where the page's box of its font starts.
float StepFrom(const CTextBase& above, const CTextBase& line) {
    const float step = LineTextBaseline(line) - LineTextBaseline(above);
    return std::isfinite(step) ? step : line.y - above.y;
}

// Lines of a plain block at one pitch; lines of differing pitches (a heading run into its text)
// keep a proportion of their heights.
bool KeepsPagePitch(const std::vector<CTextBase*>& lines, float pitch) {
    for (size_t k = 0; k < lines.size(); ++k) {
        if (!PlainPitch(*lines[k], pitch)) return false;
        if (k > 0 && !(std::fabs(StepFrom(*lines[k - 1], *lines[k]) - pitch) <= 0.1f * pitch))
            return false;
    }
    return true;
}

// The step every line but the last keeps where the last stands nearer its line above (a closing
// mark set half a step under a column of characters); 0 where the steps part otherwise. Spaced
// by their mean, every line would stand higher than the page has it, the most the line before
// the last.
float StepBeforeShortLast(const std::vector<CTextBase*>& lines) {
    const size_t n = lines.size();
    if (n < 4) return 0;
    const float step = StepFrom(*lines[0], *lines[1]);
    if (!(step > 0)) return 0;
    for (size_t k = 2; k + 1 < n; ++k)
        if (!(std::fabs(StepFrom(*lines[k - 1], *lines[k]) - step) <= 0.05f * step)) return 0;
    const float last = StepFrom(*lines[n - 2], *lines[n - 1]);
    return last > 0 && last < 0.8f * step ? step : 0;
}

// A line of the lines holds a raised or lowered script.
bool HoldsScripts(const std::vector<CTextBase*>& lines) {
    for (const CTextBase* line : lines)
        if (const CTextLine* words = AsLine(line))
            for (const CTextBase* child : words->children)
                if (const CTextWord* word = AsWord(child); word && word->raise != 0) return true;
    return false;
}

// Where the page sets the line's baseline: where each word stands less its raise, when its words
// agree on it within a point; NaN where they do not (words of two lines taken as one) or no word
// tells.
float PageBaseline(const CTextBase& item) {
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    const CTextLine* line = AsLine(&item);
    if (!line) return kNone;
    float low = kNone;
    float high = kNone;
    for (const CTextBase* child : line->children) {
        const CTextWord* word = AsWord(child);
        if (!word || !std::isfinite(word->baseline)) continue;
        const float baseline = word->baseline + word->raise;
        low = std::isnan(low) ? baseline : std::min(low, baseline);
        high = std::isnan(high) ? baseline : std::max(high, baseline);
    }
    return high - low <= 1 ? high : kNone;
}

// The group above in the paragraph is a line holding a script whose baseline stands within half
// its size of the line's: a script stacked under that line's, set as a line of its own.
bool FollowsScripts(CTextLine& paragraph, ItemList::iterator at, const CTextBase& line) {
    if (at == paragraph.members.begin()) return false;
    const CTextLine* above = AsLine(*std::prev(at));
    if (!above || IsTable(above) || above->members.size() != 1) return false;
    CTextBase* aboveLine = above->members.front();
    const float apart = std::fabs(PageBaseline(line) - PageBaseline(*aboveLine));
    return HoldsScripts({aboveLine}) && apart < 0.5f * LargestFontSize(*aboveLine);
}

// A baseline nearer than this part of its size to the next line's is no line of text but a row
// stacked on it: a built-up fraction's numerators, its formula's line, its denominators.
constexpr float kMostRowStep = 0.8f;

// The line under stands as a denominator under a word of the line above: its baseline within a
// row's step under the text's, and a word of its size over it, higher by half that size, about
// as wide. The numerator, left flat in the line of text, parts that line's words, whose baseline
// is no row's then; a line of another column's text joined to a footnote's is wider than any
// of its words.
bool UnderNumerator(const CTextBase& above, const CTextBase& below) {
    const CTextLine* line = AsLine(&above);
    const float baseline = PageBaseline(below);
    const float size = LargestFontSize(below);
    const float step = baseline - LineTextBaseline(above);
    if (!line || IsTable(line) || !(size > 0) || !(step > 0 && step < kMostRowStep * size))
        return false;
    for (const CTextBase* child : line->children) {
        const CTextWord* word = AsWord(child);
        if (!word || std::fabs(word->font.size - size) > 0.1f * size) continue;
        if (!(word->baseline + 0.5f * size <= baseline) || below.w > 2 * word->w + size) continue;
        const float overlap =
            std::min(word->x + word->w, below.x + below.w) - std::max(word->x, below.x);
        if (overlap > 0.5f * std::min(word->w, below.w)) return true;
    }
    return false;
}

// The first line of the group next to `at` in the paragraph (`step` 1 the next, -1 the one
// before), null where there is none.
const CTextBase* NeighbourLine(CTextLine& paragraph, ItemList::iterator at, int step) {
    if (step < 0 && at == paragraph.members.begin()) return nullptr;
    const auto other = step < 0 ? std::prev(at) : std::next(at);
    if (other == paragraph.members.end()) return nullptr;
    const CTextLine* group = AsLine(*other);
    if (!group || IsTable(group) || group->members.size() != 1) return nullptr;
    return group->members.front();
}

// The line's baseline stands nearer to that of the group's line over or under it in the
// paragraph than a line of text can: a word processor's proportion of such a squeezed line
// sets it some points higher than the page.
bool InStackedRows(CTextLine& paragraph, ItemList::iterator at, const CTextBase& line) {
    const float baseline = PageBaseline(line);
    const float size = LargestFontSize(line);
    if (!std::isfinite(baseline) || !(size > 0)) return false;
    const auto near = [&](ItemList::iterator other) {
        const CTextLine* group = AsLine(*other);
        if (!group || IsTable(group) || group->members.size() != 1) return false;
        const float apart = std::fabs(PageBaseline(*group->members.front()) - baseline);
        return apart > 0 && apart < kMostRowStep * size;
    };
    const CTextBase* above = NeighbourLine(paragraph, at, -1);
    return (at != paragraph.members.begin() && near(std::prev(at))) ||
           (std::next(at) != paragraph.members.end() && near(std::next(at))) ||
           (above && UnderNumerator(*above, line));
}

// A line squeezed below its text's height (a script reaching into it, or a script stacked
// under it) is exact and as tall as puts its baseline where the page has it: LibreOffice sets
// an exact line's baseline, as a shrunk proportional first line's, at four fifths of its height
// from its top whatever the line holds, and a proportion of a line holding a raised script
// counts that script's reach, setting the line higher by some points. Its letters may reach
// past its top or into the next line's, as on the page. Where its words part (a letter set low
// beside a fraction, kept flat), the baseline its text stands on: a proportion of such a line
// counts every script's reach, and the text after it stood some points higher than the page's.
// 0 where the page gives no baseline.
float BaselineHeight(const CTextBase& item) {
    float baseline = PageBaseline(item);
    if (!std::isfinite(baseline)) baseline = LineTextBaseline(item);
    if (!std::isfinite(baseline)) return 0;
    return std::max(0.5f, Truncate05((baseline - item.y) / 0.8f));
}

// Every word of the line's text size stands on its text baseline (its scripts aside).
bool OnOneBaseline(const CTextBase& item) {
    constexpr float kOneBaseline = 0.15f;
    const CTextLine* line = AsLine(&item);
    if (!line || IsTable(line)) return false;
    const LineBaseline text = TextBaselineOf(*line);
    if (!(text.size > 0)) return false;
    for (const CTextBase* child : line->children) {
        const CTextWord* word = AsWord(child);
        if (!word || word->font.size < 0.9f * text.size) continue;
        if (!(std::fabs(word->baseline - text.baseline) <= kOneBaseline * text.size)) return false;
    }
    return true;
}

// The page sets the line's baseline deeper under its top than four fifths of the room down to
// the next line, where an exact line of that room would set it: a label over an arrow, whose
// box reaches into the line under it. The line keeps the height that puts its baseline on the
// page's, reaching past the next line's top as on the page.
// Only a label counts (`label`: a line whose words share one baseline in another size than the
// line after it, a row stacked on it, or the line of a numerator over it), of one baseline
// standing past that line's top. A row joining two columns' lines a few points apart, or tall
// CJK boxes over a code line, are no labels: an exact height past their room set them lower
// than the page, the next line's top cut down under them.
bool ReachesPastRoom(const CTextBase& item, float room, bool label) {
    const float depth = LineTextBaseline(item) - item.y;
    return label && std::isfinite(depth) && depth > 0.8f * room + 1 && depth > room &&
           OnOneBaseline(item);
}

// The line's text is of the size of the first line of the next group in the paragraph holding
// a line: a line of a block, not a label over or beside the next.
bool AsLargeAsNext(CTextLine& paragraph, ItemList::iterator at, const CTextBase& item) {
    constexpr float kSameSize = 0.1f;
    const CTextLine* line = AsLine(&item);
    const float size = line && !IsTable(line) ? TextBaselineOf(*line).size : 0;
    for (auto next = std::next(at); next != paragraph.members.end(); ++next) {
        const CTextLine* group = AsLine(*next);
        if (!group || IsTable(group) || group->members.empty()) continue;
        const CTextLine* nextLine = AsLine(group->members.front());
        const float nextSize = nextLine && !IsTable(nextLine) ? TextBaselineOf(*nextLine).size : 0;
        return size > 0 && std::fabs(size - nextSize) <= kSameSize * std::max(size, nextSize);
    }
    return false;
}

// How far apart the page sets the lines, baseline to baseline, on average; NaN where a line's
// words tell no baseline, the lines' text differs in size (a heading run into its text) or
// they do not stand in order.
float BaselinePitch(const std::vector<CTextBase*>& lines) {
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    LineBaseline first;
    LineBaseline previous;
    for (size_t k = 0; k < lines.size(); ++k) {
        const CTextLine* line = AsLine(lines[k]);
        if (!line || IsTable(line)) return kNone;
        const LineBaseline text = TextBaselineOf(*line);
        if (!(text.size > 0) || (k > 0 && !(text.baseline > previous.baseline))) return kNone;
        if (k == 0) first = text;
        if (std::fabs(text.size - first.size) > 0.1f * first.size) return kNone;
        previous = text;
    }
    return (previous.baseline - first.baseline) / static_cast<float>(lines.size() - 1);
}

// The room from the item's top down to what follows it and the page's foot.
float RoomUnder(const CTextBase& item, const FlowFrame& frame) {
    float room = frame.nextTop - item.y;
    if (frame.pageHeight > 0) room = std::min(room, frame.pageHeight - 1 - item.y);
    return room;
}

// `onBaseline`: the line was given the height that puts its baseline on the page's.
GroupExtent MeasureOneLine(CTextLine& group, CTextBase& item, float shift, float u,
                           const FlowFrame& frame, FittedFonts& fonts, MeasureTextFn measure,
                           bool scripted, bool label, bool& onBaseline) {
    GroupExtent extent;
    onBaseline = false;
    if (auto* table = AsTable(&item)) {
        EndTableAtFoot(*table, frame.pageHeight);
        SetSpacing(group, kSpacingExact, table->h);
        table->h -= shift;
        extent.bottom = LayoutTableInFlow(*table, fonts, measure);
    } else {
        const float text = LineTextHeight(item, measure);
        if (CTextLine* line = AsLine(&item)) line->naturalHeight = text;
        if (frame.pageHeight > 0 && item.y + item.h > frame.pageHeight - 1)
            item.h = frame.pageHeight - 1 - item.y;
        if (std::fabs(item.h - text) < 0.1f) {
            SetSpacing(group, kSpacingSingle, 12);
            extent.bottom = item.y + text;
        } else if (const float exact =
                       text > 0 && item.h < 0.8f * text && !PlainPitch(item, item.h) && scripted
                           ? BaselineHeight(item)
                           : 0;
                   exact > 0) {
            SetSpacing(group, kSpacingExact, exact);
            extent.bottom = item.y + exact;
            onBaseline = true;
        } else if (text > 0 && item.h < 0.8f * text && !PlainPitch(item, item.h)) {
            // Lower than its font's size: a proportion, for an exact height would cut the
            // letters; from that size on the line keeps the page's height exactly.
            const float factor = ProportionOf(item.h / text, RoomUnder(item, frame) / text);
            SetSpacing(group, kSpacingMultiple, 12 * factor);
            extent.bottom = item.y + text * factor;
        } else if (const float exact = ReachesPastRoom(item, u, label) ? BaselineHeight(item) : 0;
                   exact > 0) {
            SetSpacing(group, kSpacingExact, exact);
            extent.bottom = item.y + exact;
            onBaseline = true;
        } else {
            SetSpacing(group, kSpacingExact, Truncate05(u));
            extent.bottom = item.y + group.lineSpacing;
        }
    }
    group.leftIndent = item.x - frame.left;
    extent.rightmost = frame.right;
    if (item.x + item.w > frame.right && !IsTable(&item)) item.w = frame.right - item.x;
    group.rightIndent = 0;
    return extent;
}

// A word processor breaks a line when its letters pass the margin and draws the next line's
// first word up when it fits after a blank: the margin stands a blank past the widest line's
// letters (LibreOffice sets a DOCX line a little wider than an RTF one), but never beyond half
// the room up to where a line's next word would have fitted.
float MarginBetween(float widest, float blank, float lowestFit) {
    return widest + std::min(blank, std::max(0.0f, (lowestFit - widest) / 2));
}

// The lines' pitch to the nearest twentieth where the room under their first line holds them:
// a typesetter's pitch (13.6 of its points, 13.549 of the page's) cut to 13.5 would set each line
// higher than the one before by 0.05 more, adding up down a long paragraph.
float PitchStep(float pitch, const CTextBase& first, size_t n, const FlowFrame& frame) {
    const float nearest = static_cast<float>(TruncateToInt(20.0 * pitch + 0.5)) / 20.0f;
    float room = frame.nextTop - first.y;
    if (frame.pageHeight > 0) room = std::min(room, frame.pageHeight - 1 - first.y);
    return nearest * static_cast<float>(n) <= room ? nearest : Truncate05(pitch);
}

GroupExtent MeasureLines(CTextLine& group, const std::vector<CTextBase*>& lines, float u,
                         const FlowFrame& frame, MeasureTextFn measure) {
    const size_t n = lines.size();
    CTextBase& first = *lines.front();
    std::vector<float> heights;
    float sum = 0;
    float minX = frame.right;
    for (CTextBase* line : lines) {
        heights.push_back(LineTextHeight(*line, measure));
        sum += heights.back();
        minX = std::min(minX, line->x);
    }
    GroupExtent extent;
    const float extra = u - sum;
    const float pitch = u / static_cast<float>(n);
    // A line holding a raised or lowered script grows taller in a word processor's single or
    // proportional spacing (the script's reach is added to the line's), and every line after it
    // moves down: such lines are exact, where the script moves its glyphs only.
    const bool scripts = HoldsScripts(lines);
    if (sum > 0 && KeepsPagePitch(lines, pitch)) {
        SetSpacing(group, kSpacingExact, PitchStep(pitch, first, n, frame));
        extent.bottom = first.y + static_cast<float>(n) * group.lineSpacing;
    } else if (!(sum > 0) || (!scripts && extra > 0 && extra < 0.1f * static_cast<float>(n))) {
        // Lines that measure to nothing have no proportion to space them by: single spacing.
        SetSpacing(group, kSpacingSingle, 12);
        extent.bottom = first.y + (sum > 0 ? sum : u);
    } else if ((frame.severalColumns && u > sum) || scripts) {
        // LibreOffice makes a column section taller than a later column's widened proportional
        // lines, pushing the page's foot onto a new page; exact lines keep their place. The
        // first column's lines are exact too: LibreOffice sets an exact line's text lower than
        // a proportional one's, and the columns' lines would not be level.
        SetSpacing(group, kSpacingExact, PitchStep(pitch, first, n, frame));
        extent.bottom = first.y + static_cast<float>(n) * group.lineSpacing;
    } else {
        // Lines at one step but a shorter last keep that step where the room under them holds
        // the last line lowered by the difference.
        const float step = StepBeforeShortLast(lines);
        const float room = RoomUnder(first, frame);
        const float height =
            step > 0 && step * static_cast<float>(n) <= room ? step * static_cast<float>(n) : u;
        const float factor = ProportionOf(height / sum, room / sum);
        SetSpacing(group, kSpacingMultiple, 12 * factor);
        extent.bottom = first.y;
        for (float height : heights) extent.bottom += factor * height;
    }
    group.leftIndent = minX - frame.left;
    extent.rightmost = 0;
    float widest = 0;
    float widestBlank = 0;
    float lowestFit = frame.right;
    for (size_t k = 0; k < n; ++k) {
        CTextBase& line = *lines[k];
        float right = line.x + line.w;
        CTextWord* last = LastWordOf(&line);
        const float blank = last ? MeasureSpace(*last, measure).width : 0;
        if (right > widest) {
            widest = right;
            widestBlank = blank;
        }
        if (k + 1 < n) {
            right += blank;
            if (CTextWord* next = FirstWord(lines[k + 1]))
                lowestFit = std::min(lowestFit, right + next->w * LeadingPieceShare(*next));
        }
        right = std::min(right, frame.right);
        line.w = right - line.x;
        extent.rightmost = std::max(extent.rightmost, right);
    }
    extent.rightmost = std::min(frame.right, MarginBetween(widest, widestBlank, lowestFit));
    group.firstLineIndent = first.x - lines[1]->x;
    if (group.firstLineIndent < 0) group.leftIndent -= group.firstLineIndent;
    group.rightIndent = frame.right - extent.rightmost;
    return extent;
}

// Tabs in an indented group count from the indent.
void ShiftTabsByIndent(CTextLine& group) {
    if (!(group.leftIndent > 0)) return;
    for (CTextBase* member : group.members) {
        CTextLine* line = AsLine(member);
        if (!line) continue;
        for (CTextBase* child : line->children) {
            CTextWord* word = AsWord(child);
            if (word && word->blankCount < 0) word->tabPosition += group.leftIndent;
        }
    }
}

std::vector<CTextLine*> GroupsOf(CTextLine& container) {
    std::vector<CTextLine*> groups;
    for (CTextBase* member : container.members) {
        CTextLine* line = AsLine(member);
        if (line && !IsTable(line) && line->kind == kKindGroup && !line->members.empty())
            groups.push_back(line);
    }
    return groups;
}

bool CellInTable(const CLogicTable& table, const LogicTableCell& cell) {
    const auto rows = static_cast<int64_t>(table.rowEdges.size());
    const auto cols = static_cast<int64_t>(table.columnEdges.size());
    return cell.firstRow >= 1 && cell.firstColumn >= 1 && cell.lastRow < rows &&
           cell.lastColumn < cols;
}

void LayoutCell(CLogicTable& table, LogicTableCell& cell, FittedFonts& fonts,
                MeasureTextFn measure) {
    CTextLine* content = AsLine(cell.content);
    if (!content || IsTable(content) || !CellInTable(table, cell)) return;
    FlowFrame frame;
    frame.left = table.columnEdges[cell.firstColumn - 1] + cell.borders.widths[0];
    frame.previousBottom = table.rowEdges[cell.firstRow - 1] + cell.borders.widths[2];
    frame.right = table.columnEdges[cell.lastColumn];
    frame.pageHeight = -1;
    const float bottom = table.rowEdges[cell.lastRow];
    GroupFlowLines(measure, *content, content->x + content->w, bottom, fonts);
    const std::vector<CTextLine*> groups = GroupsOf(*content);
    for (size_t g = 0; g < groups.size(); ++g) {
        frame.nextTop = g + 1 < groups.size() ? groups[g + 1]->y : bottom;
        auto at = std::find(content->members.begin(), content->members.end(), groups[g]);
        frame.previousBottom =
            MeasureFlowGroup(*groups[g], *content, at, frame, fonts, measure).bottom;
        ShiftTabsByIndent(*groups[g]);
    }
    for (CTextLine* group : groups) FitGroupLines(*group, content->x, fonts, measure);
}

}  // namespace

GroupExtent MeasureFlowGroup(CTextLine& group, CTextLine& paragraph, ItemList::iterator position,
                             const FlowFrame& frame, FittedFonts& fonts, MeasureTextFn measure) {
    std::vector<CTextBase*> lines(group.members.begin(), group.members.end());
    if (lines.empty()) return GroupExtent{frame.previousBottom, frame.left};
    CTextBase& first = *lines.front();
    const float shift = TakeGapAbove(group, first, paragraph, position, frame.previousBottom);
    float gaps = 0;
    for (size_t k = 1; k < lines.size(); ++k) {
        gaps += lines[k]->y - (lines[k - 1]->y + lines[k - 1]->h);
    }
    const float average = lines.size() > 1 ? gaps / static_cast<float>(lines.size() - 1) : 0;
    const CTextBase& last = *lines.back();
    float u = last.y + last.h - first.y + average;
    // Lines stacked to touch reach down to the next line, the last to the next group: the
    // page's baselines give their pitch, whatever gap follows or their scripts reach.
    if (const float pitch = lines.size() > 1 ? BaselinePitch(lines) : 0; pitch > 0)
        u = pitch * static_cast<float>(lines.size());
    u = std::min(u, frame.nextTop - first.y);
    // Lines reaching below the page end at its foot, or their height would open a new page.
    if (frame.pageHeight > 0 && first.y + u > frame.pageHeight - 1)
        u = frame.pageHeight - 1 - first.y;
    if (lines.size() == 1) {
        bool onBaseline = false;
        const bool stacked = InStackedRows(paragraph, position, first);
        const bool scripted =
            stacked || HoldsScripts(lines) || FollowsScripts(paragraph, position, first);
        const CTextBase* next = NeighbourLine(paragraph, position, 1);
        const bool label =
            stacked || (next && UnderNumerator(first, *next)) ||
            (std::isfinite(PageBaseline(first)) && !AsLargeAsNext(paragraph, position, first));
        GroupExtent extent = MeasureOneLine(group, first, shift, u, frame, fonts, measure, scripted,
                                            label, onBaseline);
        const CTextLine* line = AsLine(&first);
        if (line && !onBaseline && group.lineSpacingRule == kSpacingExact)
            extent.bottom -= RaiseExactLines(group, paragraph, position, OneLineDepth(group, *line),
                                             frame, extent.unraised);
        return extent;
    }
    GroupExtent extent = MeasureLines(group, lines, u, frame, measure);
    if (group.lineSpacingRule == kSpacingExact) {
        // The page's line is as tall as its text, or shorter where the text is measured in a
        // font taller than the page's: the baseline stands where the shorter of them puts it.
        const float text = std::min(LineTextHeight(first, measure), first.h);
        extent.bottom -= RaiseExactLines(group, paragraph, position, BaselineDepth(first, text),
                                         frame, extent.unraised);
    }
    return extent;
}

float LayoutTableInFlow(CLogicTable& table, FittedFonts& fonts, MeasureTextFn measure) {
    for (LogicTableCell* cell : table.cells) {
        if (cell) LayoutCell(table, *cell, fonts, measure);
    }
    return table.y + table.h;
}

void LayoutTextBox(PageTextBox& entry, FittedFonts& fonts, MeasureTextFn measure) {
    CTextBase* item = entry.item;
    CTextLine* itemLine = AsLine(item);
    CTextLine* group = itemLine ? NewLayoutGroup(*itemLine) : new CTextLine(kKindGroup);
    group->members.push_back(item);
    SetRect(*group, RectOf(*item));
    auto* para = new CTextLine(kKindParagraph);
    para->members.push_back(group);
    SetRect(*para, RectOf(*item));
    entry.item = para;
    if (auto* table = AsTable(item)) {
        SetSpacing(*group, kSpacingExact, table->h);
        LayoutTableInFlow(*table, fonts, measure);
        return;
    }
    const float text = LineTextHeight(*item, measure);
    if (itemLine) itemLine->naturalHeight = text;
    const float extent = entry.rotation == 90 || entry.rotation == 270 ? item->w : item->h;
    if (extent - text < 0.1f || !(text > 0)) {
        SetSpacing(*group, kSpacingSingle, 12);
    } else {
        SetSpacing(*group, kSpacingMultiple, extent / text * 12);
    }
    if (itemLine && itemLine->kind == kKindLine) FitTextBoxLine(entry.rotation, *itemLine, measure);
}

}  // namespace nsPDFData
