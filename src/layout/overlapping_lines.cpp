#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "layout/initial_word.h"
#include "layout/line_merging.h"
#include "layout/page_tree.h"
#include "layout/rect_ops.h"
#include "layout/text_units.h"
#include "util/safe_numbers.h"

namespace nsPDFData {

namespace {

using Iter = std::list<CTextBase*>::iterator;

// A big initial is set at least this large (a drop capital beside two lines of 9-point text).
constexpr float kLeastInitialSize = 18;

// The first paragraph, line and word of a collected one-line block.
struct FirstParts {
    CTextLine* block = nullptr;
    CTextLine* para = nullptr;
    CTextLine* line = nullptr;
    CTextWord* word = nullptr;
};

bool GetFirstParts(CTextBase* item, FirstParts& out) {
    out.block = AsLine(item);
    if (!out.block || IsTable(out.block)) return false;
    out.para = FirstMemberLine(out.block);
    if (!out.para || IsTable(out.para) || out.para->members.empty()) return false;
    out.line = AsLine(out.para->members.front());
    if (!out.line || IsTable(out.line)) return false;
    out.word = FirstWord(out.line);
    return out.word != nullptr;
}

// Sets the first line's box and copies it to its paragraph and block.
void SetFirstLineBox(const FirstParts& parts, const RectF& box) {
    SetRect(*parts.line, box);
    SetRect(*parts.para, box);
    SetRect(*parts.block, box);
}

// A big initial of one letter and the rest of its word read as one word: the letter touches
// it, no blank between ("N" "orthwind"). An initial that is a word of its own keeps its blank.
void GlueInitial(CTextWord& initial, CTextWord& next) {
    if (!InitialStartsWord(initial, next)) return;
    initial.x = next.x - initial.w;
    next.followsSpace = false;
}

// A line of one big letter alone (a drop capital), or null.
CTextWord* LoneInitial(const FirstParts& parts) {
    if (parts.block->members.size() != 1 || parts.para->members.size() != 1) return nullptr;
    if (parts.line->children.size() != 1 || parts.word->font.size < kLeastInitialSize)
        return nullptr;
    // A big sign in the margin (an icon, a "!") is no initial of a word.
    if (Utf16Length(parts.word->text) != 1) return nullptr;
    return IsInitialLetter(parts.word->text[0]) ? parts.word : nullptr;
}

// The first line of text standing at the right of `initial` from its top, smaller than it: the
// line the drop capital begins.
Iter LineOfInitial(std::list<CTextBase*>& items, const CTextWord& initial) {
    Iter found = items.end();
    FirstParts parts;
    for (Iter it = items.begin(); it != items.end(); ++it) {
        if (!GetFirstParts(*it, parts) || parts.word == &initial) continue;
        const CTextLine& line = *parts.line;
        const float right = initial.x + initial.w;
        const float size = initial.font.size;
        if (line.x < right - 1 || line.x > right + 0.5f * size) continue;
        if (line.y < initial.y - 0.25f * size || line.y > initial.y + 0.5f * size) continue;
        if (!RatioAbove(size, parts.word->font.size, 1.8)) continue;
        if (found == items.end() || line.y < RectOf(**found).y) found = it;
    }
    return found;
}

// Takes the first line out of its paragraph into a new text box.
void MoveFirstLineToTextBox(CTextPage& page, const FirstParts& parts) {
    parts.para->members.pop_front();
    AddTextBox(page, parts.line);
}

class LineWalk {
public:
    // `initials`: a big initial joins the line it begins rather than standing in a text box
    // (reflowed output and plain text read it as the start of its word).
    LineWalk(CTextPage& page, bool reflow, bool initials)
        : page_(page), items_(page.items), reflow_(reflow), initials_(initials) {}

    void Run() {
        if (initials_) JoinLateInitials();
        if (!initials_) BoxLateInitials();
        items_.sort(LessByFirstWordKey);
        if (items_.size() < 2) return;
        a_ = items_.begin();
        b_ = std::next(a_);
        // A merge can copy a whole line's words: a stopped job walks no further.
        while (b_ != items_.end() && !page_.stop.Requested()) Step();
    }

private:
    void Advance() {
        stale_ = true;
        a_ = b_;
        ++b_;
    }
    void DropB() { b_ = DestroyAt(items_, b_); }
    void DestroyAAndAdvance() {
        items_.erase(a_);
        delete pa_.block;
        Advance();
    }

    void Step() {
        if (!GetFirstParts(*a_, pa_) || !GetFirstParts(*b_, pb_)) return Advance();
        const CTextLine& a = *pa_.block;
        const CTextLine& b = *pb_.block;
        if (stale_) {
            lastA_ = BlockKeyRange(a).last;
            stale_ = false;
        }
        const RectF i = RectIntersection(RectOf(b), RectOf(a));
        if (reflow_ && i.h > 0.9 * std::min(a.h, b.h) &&
            RatioAbove(std::max(a.h, b.h), std::min(a.h, b.h), 1.3)) {
            AlignSameFontLines(*pa_.block, *pb_.block);
        }
        if (i.h <= 0.8 * std::min(a.h, b.h)) return Advance();
        if (i.w > 0 && MergeOrDropDuplicate()) return;
        if (RatioAbove(a.h, b.h, 1.8) && b.x > a.x) return TallerFirst(i);
        if (RatioAbove(b.h, a.h, 1.8) && b.x > a.x) return TallerSecond();
        if (i.w < 0.2 * std::min(a.w, b.w) && i.w < 10 && b.x > a.x) return SameTextLine();
        Advance();
    }

    // Overlapping pieces: word-by-word merge, or a whole line drawn twice.
    bool MergeOrDropDuplicate() {
        std::vector<CTextWord*> dropped;
        const bool merged = MergeFirstLines(*pa_.block, *pb_.block, 0, &dropped);
        for (CTextWord* word : dropped) delete word;
        if (merged) {
            DropB();
            stale_ = true;
            RecomputeBox(*pa_.block);
            return true;
        }
        int which = 0;
        if (!FindContainedLine(which, *pb_.block, *pa_.block)) return false;
        if (which == 1) {
            DestroyAAndAdvance();
        } else {
            DropB();
            stale_ = true;
        }
        return true;
    }

    // A is much taller and B lies to its right: a big initial, or a line that continues it.
    void TallerFirst(const RectF& i) {
        if (pa_.word->font.size < 18 || i.w > 0.7 * std::min(pa_.block->w, pb_.block->w)) {
            return Advance();
        }
        const bool continues = Utf16Length(pa_.word->text) > 3 && Utf16Length(pb_.word->text) < 4;
        if (pa_.line->children.size() > 1 || continues) {
            const RectF box = RectUnion(RectOf(*pb_.line), RectOf(*pa_.line));
            pa_.line->children.splice(pa_.line->children.end(), pb_.line->children);
            SetFirstLineBox(pa_, box);
            DropB();
            stale_ = true;
            return;
        }
        if (initials_) return JoinInitial();
        MoveFirstLineToTextBox(page_, pa_);
        DestroyAAndAdvance();
    }

    // A drop capital drawn after the text it begins (LibreOffice draws them last), or null;
    // `target` receives the line it begins.
    CTextWord* LateInitial(CTextBase* item, FirstParts& initial, FirstParts& target) {
        CTextWord* letter = GetFirstParts(item, initial) ? LoneInitial(initial) : nullptr;
        const Iter line = letter ? LineOfInitial(items_, *letter) : items_.end();
        if (line == items_.end() || !GetFirstParts(*line, target) ||
            letter->orderKey < target.word->orderKey)
            return nullptr;
        return letter;
    }

    // Pages of boxes and flowing pages set such a drop capital in a text box of its own, as
    // they do one drawn first; a flowing page seats it in its paragraph once laid out.
    void BoxLateInitials() {
        FirstParts initial, target;
        for (Iter it = items_.begin(); it != items_.end();) {
            if (!LateInitial(*it, initial, target)) {
                ++it;
                continue;
            }
            MoveFirstLineToTextBox(page_, initial);
            it = DestroyAt(items_, it);
        }
    }

    // Drop capitals drawn after the text they begin (LibreOffice draws them last) join the
    // line they begin, read where that line is.
    void JoinLateInitials() {
        FirstParts initial, target;
        for (Iter it = items_.begin(); it != items_.end();) {
            CTextWord* letter = LateInitial(*it, initial, target);
            if (!letter) {
                ++it;
                continue;
            }
            initial.line->children.clear();
            letter->orderKey = target.word->orderKey;
            GlueInitial(*letter, *target.word);
            // Read at the height of its line: its own box would reach the lines above.
            letter->y = target.line->y;
            letter->h = target.line->h;
            const RectF box = RectUnion(RectOf(*target.line), RectOf(*letter));
            target.line->children.push_front(letter);
            SetFirstLineBox(target, box);
            it = DestroyAt(items_, it);
        }
    }

    // Reflowed text keeps a big initial in its line, at the height of the text that follows.
    void JoinInitial() {
        RectF box = RectUnion(RectOf(*pb_.line), RectOf(*pa_.line));
        if (LoneInitial(pa_)) GlueInitial(*pa_.word, *pb_.word);
        pa_.line->children.splice(pa_.line->children.end(), pb_.line->children);
        box.y = pb_.line->y;
        box.h = pb_.line->h;
        SetFirstLineBox(pa_, box);
        DropB();
        stale_ = true;
    }

    // B is much taller and lies to A's right.
    void TallerSecond() {
        const bool single = pb_.line->children.size() == 1 && Utf16Length(pb_.word->text) <= 1;
        if (pb_.word->font.size >= 18 || single) {
            MoveFirstLineToTextBox(page_, pb_);
            DropB();
            return;
        }
        Advance();
    }

    // B follows A on the same text line.
    void SameTextLine() {
        const KeyRange rangeB = BlockKeyRange(*pb_.block);
        const float limit = pa_.block->x + pa_.block->w + 20;
        if (static_cast<int64_t>(lastA_) + 1 != rangeB.first || pb_.block->x >= limit) {
            return Advance();
        }
        const float ha = pa_.line->h;
        const float hb = pb_.line->h;
        if (hb < ha && RatioAbove(ha, hb, 2.5)) {
            MoveFirstLineToTextBox(page_, pa_);
            return DestroyAAndAdvance();
        }
        if (hb >= ha && RatioAbove(hb, ha, 2.5)) {
            MoveFirstLineToTextBox(page_, pb_);
            return DropB();
        }
        const RectF box = RectUnion(RectOf(*pb_.line), RectOf(*pa_.line));
        auto& words = pa_.line->children;
        words.splice(pa_.line->x > pb_.line->x ? words.begin() : words.end(), pb_.line->children);
        SetFirstLineBox(pa_, box);
        DropB();
        lastA_ = rangeB.last;
    }

    CTextPage& page_;
    std::list<CTextBase*>& items_;
    Iter a_, b_;
    FirstParts pa_, pb_;
    bool stale_ = true;
    int32_t lastA_ = -1;
    bool reflow_;
    bool initials_;
};

// The block's only line when it has at most one paragraph of at most one line, else null.
CTextLine* SoleLine(CTextLine& block) {
    if (block.members.size() > 1) return nullptr;
    CTextLine* para = FirstMemberLine(&block);
    if (!para || IsTable(para) || para->members.size() != 1) return nullptr;
    CTextLine* line = AsLine(para->members.front());
    return line && !IsTable(line) ? line : nullptr;
}

// The one font name of all the line's words and their largest size; false when the names
// differ or there is no word.
bool SingleFont(const CTextLine& line, std::wstring& name, float& size) {
    bool any = false;
    size = 0;
    for (const CTextBase* child : line.children) {
        const auto* word = AsWord(child);
        if (!word) continue;
        if (any && word->font.sourceName != name) return false;
        name = word->font.sourceName;
        size = std::max(size, word->font.size);
        any = true;
    }
    return any;
}

void TakeVerticalExtent(CTextLine& block, CTextLine& line, float y, float h) {
    for (CTextBase* child : line.children) {
        child->y = y;
        child->h = h;
    }
    for (CTextBase* item :
         {static_cast<CTextBase*>(&line), block.members.front(), static_cast<CTextBase*>(&block)}) {
        item->y = y;
        item->h = h;
    }
}

}  // namespace

void MergeOverlappingLines(CTextPage& page) {
    LineWalk(page, false, false).Run();
}

void MergeOverlappingLinesJoiningInitials(CTextPage& page) {
    LineWalk(page, false, true).Run();
}

void MergeOverlappingLinesForReflow(CTextPage& page) {
    LineWalk(page, true, true).Run();
}

void AlignSameFontLines(CTextLine& blockA, CTextLine& blockB) {
    CTextLine* lineA = SoleLine(blockA);
    CTextLine* lineB = SoleLine(blockB);
    if (!lineA || !lineB) return;
    std::wstring nameA, nameB;
    float sizeA = 0, sizeB = 0;
    if (!SingleFont(*lineA, nameA, sizeA) || !SingleFont(*lineB, nameB, sizeB)) return;
    if (nameA != nameB || std::fabs(sizeA - sizeB) > 0.1f) return;
    if (blockB.h < blockA.h) {
        TakeVerticalExtent(blockA, *lineA, blockB.y, blockB.h);
    } else {
        TakeVerticalExtent(blockB, *lineB, blockA.y, blockA.h);
    }
}

}  // namespace nsPDFData
