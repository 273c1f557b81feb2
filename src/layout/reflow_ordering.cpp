/*
 * Turns a page's items into ordered blocks for reflowed output. Lines are merged first, then
 * blocks, then the paragraphs inside each block; stacking, column sections and entry numbers
 * follow. A final sweep sorts each level and removes what is empty, editing the lists in place.
 */
#include "layout/reflow_ordering.h"

#include "layout/block_merging.h"
#include "layout/column_sections.h"
#include "layout/entry_numbers.h"
#include "layout/line_merging.h"
#include "layout/page_tree.h"
#include "layout/paragraphs.h"
#include "layout/rect_ops.h"

namespace nsPDFData {

namespace {

using Iter = std::list<CTextBase*>::iterator;

// The kind test keeps other containers without children, such as a paragraph holding only members,
// from being taken for an empty line.
bool IsWordlessLine(const CTextBase* item) {
    const CTextLine* line = AsLine(item);
    return line && !IsTable(line) && line->kind == kKindLine && line->children.empty();
}

// Sorts a container's members and drops the lines without words; true when it is left empty.
bool SortAndPruneParagraph(CTextLine& para) {
    para.members.sort(LessByTop);
    for (Iter it = para.members.begin(); it != para.members.end();) {
        // DestroyAt supplies the iterator to go on from, so the loop must not advance again after
        // a removal.
        it = IsWordlessLine(*it) ? DestroyAt(para.members, it) : std::next(it);
    }
    return para.members.empty();
}

void SortAndPrune(CTextPage& page) {
    page.items.sort(LessByTop);
    for (Iter b = page.items.begin(); b != page.items.end();) {
        CTextLine* block = AsLine(*b);
        if (!block || IsTable(block)) {
            ++b;
            continue;
        }
        // Paragraphs go left to right, while blocks and the lines in a paragraph go top to bottom;
        // list sort is stable, so ties keep their order.
        block->members.sort(LessByLeft);
        for (Iter p = block->members.begin(); p != block->members.end();) {
            CTextLine* para = AsLine(*p);
            const bool empty = para && !IsTable(para) && SortAndPruneParagraph(*para);
            p = empty ? DestroyAt(block->members, p) : std::next(p);
        }
        // Checked after the paragraphs are pruned, so a block that has just lost its last one goes
        // too.
        b = block->members.empty() ? DestroyAt(page.items, b) : std::next(b);
    }
}

}  // namespace

void OrderBlocksForReflow(CTextPage& page) {
    if (page.items.empty()) return;
    MergeOverlappingLinesForReflow(page);
    MergeOverlappingBlocks(page, LabelLines::kInLine);
    for (CTextBase* item : page.items) {
        CTextLine* block = AsLine(item);
        if (block && !IsTable(block)) MergeReflowParagraphs(*block, page.stop);
    }
    BuildReflowParagraphs(page);
    BuildColumnSections(page, LabelLines::kInLine);
    // Once the blocks are settled: a joined line must not draw a running head into the text.
    for (CTextBase* item : page.items)
        if (CTextLine* block = AsLine(item)) JoinEntryNumbers(*block);
    SortAndPrune(page);
}

}  // namespace nsPDFData
