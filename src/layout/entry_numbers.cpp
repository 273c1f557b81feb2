/*
 * Finds page numbers standing alone as lines and appends each to the contents entry on its
 * baseline, and tells whether a finished line ends in such a number. JoinEntryNumbers first
 * gathers the block's lines with their paragraphs, then decides all joins, and only then changes
 * anything, so every decision sees the untouched layout. Lines emptied by a join, and paragraphs
 * emptied with them, are removed last.
 */
#include "layout/entry_numbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "layout/page_tree.h"
#include "layout/rect_ops.h"
#include "layout/reflow_blocks.h"

namespace nsPDFData {

namespace {

constexpr size_t kMostNumberDigits = 4;
// A page number set well apart from its entry ("Conventions syntaxiques   3"): farther than
// the widest word space a justified line stretches to.
constexpr float kEntryGapEm = 1.5f;
// Two lines whose baselines differ by less than this share of their size stand on one.
constexpr float kSameBaselineShare = 0.25f;

// Borrowed pointers into the block's tree, valid until DropEmptyLines runs.
struct PlacedLine {
    CTextLine* line = nullptr;
    CTextLine* para = nullptr;
};

bool IsPageNumber(const std::wstring& text) {
    // Only the digits 0 to 9 count, so "1234" passes while "12345" and "iv" do not.
    return !text.empty() && text.size() <= kMostNumberDigits &&
           std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

bool IsNumberLine(const CTextLine& line) {
    if (line.children.size() != 1) return false;
    const CTextWord* word = AsWord(line.children.front());
    return word && IsPageNumber(word->text);
}

bool SetFarApart(const CTextWord& entry, const CTextWord& number) {
    const float size = std::max(entry.font.size, number.font.size);
    // At size 10 the gap must be at least 15: an entry ending at 200 needs its number at 215 or
    // beyond. Without a font size there is no scale to judge by, and the answer is false.
    return size > 0 && number.x - (entry.x + entry.w) >= kEntryGapEm * size;
}

// A mark set alone before an entry's page number in place of leaders.
bool IsLeaderMark(const std::wstring& text) {
    return text == L"\u00B7" || text == L"\u2026";
}

const CTextWord* LastWord(const CTextLine& line) {
    for (auto it = line.children.rbegin(); it != line.children.rend(); ++it)
        if (const CTextWord* word = AsWord(*it)) return word;
    return nullptr;
}

float BaselineOf(const CTextWord& word) {
    // A word without a baseline is placed by the bottom of its box.
    return std::isnan(word.baseline) ? word.y + word.h : word.baseline;
}

bool OnOneBaseline(const CTextLine& a, const CTextLine& b) {
    const CTextWord* wa = LastWord(a);
    const CTextWord* wb = LastWord(b);
    if (!wa || !wb) return false;
    const float size = std::max(wa->font.size, wb->font.size);
    // The larger size sets the allowance, so with 12 point text baselines may part by 3.
    return std::fabs(BaselineOf(*wa) - BaselineOf(*wb)) <= kSameBaselineShare * size;
}

std::vector<PlacedLine> LinesOf(CTextLine& block) {
    std::vector<PlacedLine> lines;
    for (CTextBase* member : block.members) {
        CTextLine* para = AsLine(member);
        if (!para || IsTable(para)) continue;
        for (CTextBase* item : para->members) {
            CTextLine* line = AsLine(item);
            if (line && !IsTable(line) && line->kind == kKindLine && !line->children.empty())
                lines.push_back({line, para});
        }
    }
    return lines;
}

bool HoldsNumbersOnly(const CTextLine& para) {
    for (const CTextBase* item : para.members) {
        const CTextLine* line = AsLine(item);
        if (!line || IsTable(line) || !IsNumberLine(*line)) return false;
    }
    return true;
}

// The line the number ends, or null: the nearest line on its baseline to its left, where no
// line stands to its right on that baseline.
CTextLine* EntryOf(const PlacedLine& number, const std::vector<PlacedLine>& lines) {
    const CTextLine& n = *number.line;
    const PlacedLine* nearest = nullptr;
    for (const PlacedLine& other : lines) {
        if (other.line == number.line || !OnOneBaseline(*other.line, n)) continue;
        const float right = other.line->x + other.line->w;
        // Ends the search even if an entry was already found, as the number is then not the last
        // thing on its baseline.
        if (other.line->x >= n.x + n.w) return nullptr;
        if (right > n.x) continue;
        // The greatest right edge wins: of lines ending at 180 and 240 before a number at 300, the
        // second is taken.
        if (!nearest || right > nearest->line->x + nearest->line->w) nearest = &other;
    }
    // A number as nearest neighbour ends the matter rather than sending the search further left.
    // So no line is both an entry and a number being joined.
    if (!nearest || IsNumberLine(*nearest->line)) return nullptr;
    if (nearest->para != number.para && !HoldsNumbersOnly(*number.para)) return nullptr;
    return nearest->line;
}

void Join(CTextLine& entry, CTextLine& number, CTextLine& entryPara) {
    for (CTextBase* child : number.children)
        if (CTextWord* word = AsWord(child)) word->followsSpace = true;
    // Moves the word over and leaves the number's line without children, which is how
    // DropEmptyLines recognises it. The spacing flag is set before, while the word is still
    // reachable through that line.
    entry.children.splice(entry.children.end(), number.children);
    SetRect(entry, RectUnion(RectOf(entry), RectOf(number)));
    SetRect(entryPara, RectUnion(RectOf(entryPara), RectOf(entry)));
}

void DropEmptyLines(CTextLine& block) {
    for (auto p = block.members.begin(); p != block.members.end();) {
        CTextLine* para = AsLine(*p);
        if (!para || IsTable(para)) {
            ++p;
            continue;
        }
        for (auto it = para->members.begin(); it != para->members.end();) {
            const CTextLine* line = AsLine(*it);
            const bool empty =
                line && !IsTable(line) && line->kind == kKindLine && line->children.empty();
            it = empty ? DestroyAt(para->members, it) : std::next(it);
        }
        // Tested after the paragraph's lines are gone, so a column of numbers that were all joined
        // disappears as a whole.
        p = para->members.empty() ? DestroyAt(block.members, p) : std::next(p);
    }
}

}  // namespace

// Only words are weighed; other children between them are skipped. A number that is the line's
// sole word counts only if HasLeaderRun finds leaders.
bool EndsInEntryNumber(const CTextLine& line) {
    const CTextWord* last = nullptr;
    const CTextWord* beforeLast = nullptr;
    for (const CTextBase* child : line.children) {
        if (const auto* word = AsWord(child)) {
            beforeLast = last;
            last = word;
        }
    }
    if (!last || !IsPageNumber(last->text)) return false;
    if (beforeLast && IsLeaderMark(beforeLast->text)) return true;
    return HasLeaderRun(line) || (beforeLast && SetFarApart(*beforeLast, *last));
}

void JoinEntryNumbers(CTextLine& block) {
    if (IsTable(&block)) return;
    const std::vector<PlacedLine> lines = LinesOf(block);
    // Points into the list of lines, which must not grow or move while the joins are pending.
    std::vector<std::pair<const PlacedLine*, CTextLine*>> joins;
    std::vector<CTextLine*> refused;  // paragraphs of numbers one of whose numbers has no entry
    for (const PlacedLine& line : lines) {
        if (!IsNumberLine(*line.line)) continue;
        CTextLine* entry = EntryOf(line, lines);
        if (entry) {
            joins.emplace_back(&line, entry);
        } else if (HoldsNumbersOnly(*line.para)) {
            refused.push_back(line.para);
        }
    }
    bool joined = false;
    for (const auto& [number, entry] : joins) {
        // One number without an entry holds back its whole paragraph: if 7 in a column of 3, 7 and
        // 12 has none, 3 and 12 stay too. That is known only once every line has been looked at,
        // hence the second pass.
        if (std::find(refused.begin(), refused.end(), number->para) != refused.end()) continue;
        CTextLine* entryPara = nullptr;
        for (const PlacedLine& line : lines)
            if (line.line == entry) entryPara = line.para;
        Join(*entry, *number->line, *entryPara);
        joined = true;
    }
    // Runs after the last join, because it destroys lines that the gathered pointers refer to.
    if (joined) DropEmptyLines(block);
}

}  // namespace nsPDFData
