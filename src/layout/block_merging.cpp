#include "layout/block_merging.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

#include "layout/font_sizes.h"
#include "layout/page_tree.h"
#include "layout/rect_ops.h"
#include "model/script_raise.h"

namespace nsPDFData {

namespace {

CTextLine* WrapInContainer(int32_t kind, CTextBase* member) {
    auto* container = new CTextLine(kind);
    container->members.push_back(member);
    SetRect(*container, RectOf(*member));
    return container;
}

bool StartsWithTable(CTextLine& block) {
    CTextLine* para = FirstMemberLine(&block);
    return para && !para->members.empty() && IsTable(para->members.front());
}

// The lines of a block whose paragraphs hold one line each (pieces of the page's lines side by
// side, not yet joined); empty otherwise.
std::vector<const CTextLine*> PieceLines(CTextBase* item) {
    std::vector<const CTextLine*> lines;
    CTextLine* block = AsLine(item);
    if (!block || IsTable(block)) return {};
    for (CTextBase* member : block->members) {
        const CTextLine* para = AsLine(member);
        if (!para || IsTable(para) || para->members.size() != 1) return {};
        const CTextLine* line = AsLine(para->members.front());
        if (!line || IsTable(line)) return {};
        lines.push_back(line);
    }
    return lines;
}

using ItemIter = std::list<CTextBase*>::iterator;

// Which sides of `label` the words standing on the text's baseline of `line` take.
struct Sides {
    bool left = false;
    bool right = false;
};
constexpr float kSameBaseline = 0.08f;
void NoteSides(const CTextLine& line, const LineBaseline& text, const CTextLine& label,
               Sides& sides) {
    const float slack = 0.1f * text.size;
    for (const CTextBase* child : line.children) {
        const CTextWord* word = AsWord(child);
        if (!word || !(std::fabs(word->baseline - text.baseline) < kSameBaseline * text.size))
            continue;
        sides.left = sides.left || word->x + word->w <= label.x + slack;
        sides.right = sides.right || word->x >= label.x + label.w - slack;
    }
}

// How many blocks after a pair are looked through for the rest of a line a label stands over.
constexpr int kBandReach = 32;

// The label stands between two words of the text's line (over an arrow from one to the other),
// found among the pieces of the blocks from `from` on that start above the label's foot: a
// note in the margin beside the lines is none.
bool StandsBetween(const CTextLine& label, const LineBaseline& text, ItemIter from, ItemIter end,
                   CTextBase* a) {
    Sides sides;
    for (const CTextLine* line : PieceLines(a)) NoteSides(*line, text, label, sides);
    int looked = 0;
    for (ItemIter it = from; it != end && looked < kBandReach && !(sides.left && sides.right);
         ++it, ++looked) {
        if ((*it)->y > label.y + label.h) break;
        for (const CTextLine* line : PieceLines(*it)) NoteSides(*line, text, label, sides);
    }
    return sides.left && sides.right;
}

// Two blocks whose boxes merely touch (a label's descent reaching the cap height of the line
// under it) stay apart where every line of the one that reaches a line of the other stands
// off it as a line, not as its script, between two of its words: joined side by side, the
// label would be written on the line's baseline.
bool ApartAsLines(CTextBase* a, ItemIter b, ItemIter end) {
    bool any = false;
    for (const CTextLine* lineA : PieceLines(a)) {
        for (const CTextLine* lineB : PieceLines(*b)) {
            if (!(RectIntersection(RectOf(*lineA), RectOf(*lineB)).h > 1)) continue;
            if (!StandsApartAsLine(*lineA, *lineB)) return false;
            const LineBaseline textA = TextBaselineOf(*lineA);
            const LineBaseline textB = TextBaselineOf(*lineB);
            const bool labelA = textA.size < textB.size;
            if (!StandsBetween(labelA ? *lineA : *lineB, labelA ? textB : textA, b, end, a))
                return false;
            any = true;
        }
    }
    return any;
}

}  // namespace

void InsertTablesIntoBlocks(CTextPage& page, bool ocr) {
    for (CMarkedArea* area : page.tableAreas) {
        if (!area || !area->table) {
            DeleteMarkedArea(area);
            continue;
        }
        CLogicTable* table = area->table;
        area->table = nullptr;  // the block owns it now, not the area
        DeleteMarkedArea(area);
        if (ocr) NormaliseTableFontSize(*table);
        table->firstWordIndex = 65535;
        CTextLine* para = WrapInContainer(kKindParagraph, table);
        page.items.push_back(WrapInContainer(kKindBlock, para));
    }
    page.tableAreas.clear();
}

void MergeOverlappingBlocks(CTextPage& page, LabelLines labels) {
    auto& items = page.items;
    items.sort(LessByTop);
    if (items.size() < 2) return;
    auto a = items.begin();
    auto b = std::next(a);
    while (b != items.end() && !page.stop.Requested()) {
        CTextLine* blockA = AsLine(*a);
        CTextLine* blockB = AsLine(*b);
        const bool overlap = RectIntersection(RectOf(**b), RectOf(**a)).h > 1 &&
                             !(labels == LabelLines::kApart && ApartAsLines(*a, b, items.end()));
        if (!overlap || !blockA || !blockB || IsTable(blockA) || IsTable(blockB)) {
            a = b;
            ++b;
            continue;
        }
        const RectF box = RectUnion(RectOf(*blockB), RectOf(*blockA));
        if (StartsWithTable(*blockA)) {
            blockB->members.splice(blockB->members.end(), blockA->members);
            SetRect(*blockB, box);
            DestroyAt(items, a);
            a = b;
            ++b;
        } else {
            blockA->members.splice(blockA->members.end(), blockB->members);
            SetRect(*blockA, box);
            b = DestroyAt(items, b);
        }
    }
}

namespace {

// Paragraphs that overlap horizontally merge; with `sideBySide` also those on one band less
// than 4 apart.
void MergeParagraphsOfBlock(CTextLine& block, bool sideBySide, const StopToken& stop) {
    auto& paras = block.members;
    paras.sort(LessByLeft);
    if (paras.size() < 2) return;
    auto a = paras.begin();
    auto b = std::next(a);
    while (b != paras.end() && !stop.Requested()) {
        CTextLine* paraA = AsLine(*a);
        CTextLine* paraB = AsLine(*b);
        const RectF i = RectIntersection(RectOf(**b), RectOf(**a));
        bool overlap = i.w > 0;
        if (sideBySide && i.h > 0.8 * std::min((*a)->h, (*b)->h) && i.w > -4) overlap = true;
        if (!overlap || !paraA || !paraB || IsTable(paraA) || IsTable(paraB)) {
            a = b;
            ++b;
            continue;
        }
        paraA->members.splice(paraA->members.end(), paraB->members);
        SetRect(*paraA, RectUnion(RectOf(*paraB), RectOf(*paraA)));
        b = DestroyAt(paras, b);
    }
}

}  // namespace

void MergeBlockLines(CTextLine& block, const StopToken& stop) {
    MergeParagraphsOfBlock(block, false, stop);
}

void MergeReflowParagraphs(CTextLine& block, const StopToken& stop) {
    MergeParagraphsOfBlock(block, true, stop);
}

}  // namespace nsPDFData
