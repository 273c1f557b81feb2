#include "layout/block_merging.h"

#include <algorithm>

#include "layout/font_sizes.h"
#include "layout/page_tree.h"
#include "layout/rect_ops.h"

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

void MergeOverlappingBlocks(CTextPage& page) {
    auto& items = page.items;
    items.sort(LessByTop);
    if (items.size() < 2) return;
    auto a = items.begin();
    auto b = std::next(a);
    while (b != items.end() && !page.stop.Requested()) {
        CTextLine* blockA = AsLine(*a);
        CTextLine* blockB = AsLine(*b);
        const bool overlap = RectIntersection(RectOf(**b), RectOf(**a)).h > 1;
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
