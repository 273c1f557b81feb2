/*
 * Fills the cells of a table with text and then takes that text out of the page. FillTableCells
 * runs cell by cell: the blocks lying in the cell are gathered from the area text, pieces of one
 * text are merged, and the result is stacked into rows that become the cell's content. The area
 * text consists of copies that borrow the page's words, so the passes talk to each other through
 * each word's orderKey, where a negative value means taken or dropped. RemoveTakenWords has to run
 * after filling, because it reads those marks to unlink or delete the words in the page's own
 * blocks.
 */
#include "layout/cell_text.h"

#include <algorithm>
#include <iterator>

#include "layout/line_merging.h"
#include "layout/page_tree.h"
#include "layout/rect_ops.h"
#include "layout/structure_tables.h"
#include "layout/table_grid.h"

namespace nsPDFData {

namespace {

// The first member of a container as a container, or null.
CTextLine* FirstMember(const CTextLine& container) {
    return container.members.empty() ? nullptr : AsLine(container.members.front());
}

// A new empty copy container that borrows its words.
CTextLineCopy* NewCopy(int kind, int32_t firstWordIndex) {
    CTextLine blank(kind);
    auto* copy = new CTextLineCopy(blank);
    copy->firstWordIndex = firstWordIndex;
    return copy;
}

float WordCentre(const CTextBase& word) {
    return word.x + 0.5f * word.w;
}

// A word belongs to a cell's column when its centre lies between the cell's left and right
// edges: a cell never takes words left of it that the cells before it left behind.
bool CentreInColumn(const CTextBase& word, const RectF& cellRect) {
    const float centre = WordCentre(word);
    // Both edges count as inside, so a word centred exactly on a shared border fits either
    // neighbour and goes to the cell that is filled first. For a cell with x 100 and w 50, a word
    // at x 140 with w 20 has its centre at 150 and is in; with w 22 the centre is 151 and it is
    // out.
    return !(centre < cellRect.x) && !(centre > cellRect.x + cellRect.w);
}

// Calls f(word) for every word of the lines of the block's only paragraph.
template <typename F>
void ForFirstParagraphWords(const CTextLine& block, F f) {
    // A block of two or more paragraphs yields no words here, so both BlockReaches tests answer
    // false for it and GatherCellBlocks leaves it in the area text.
    if (block.members.size() >= 2) return;
    const CTextLine* paragraph = FirstMember(block);
    if (!paragraph) return;
    for (const CTextBase* member : paragraph->members) {
        const CTextLine* line = AsLine(member);
        if (!line) continue;
        for (const CTextBase* word : line->children) f(*word);
    }
}

// Walks children as well as members, because lines keep their words in children while blocks and
// paragraphs keep their parts in members. The key is written to the word itself, which the page's
// own line also points to.
void MarkWords(CTextBase* item, int32_t key) {
    if (auto* word = AsWord(item)) {
        word->orderKey = key;
        return;
    }
    if (CTextLine* line = AsLine(item)) {
        for (CTextBase* child : line->children) MarkWords(child, key);
        for (CTextBase* member : line->members) MarkWords(member, key);
    }
}

// The first line of the block's first paragraph, or null.
CTextLine* FirstLineOf(const CTextLine& block) {
    const CTextLine* paragraph = FirstMember(block);
    return paragraph ? FirstMember(*paragraph) : nullptr;
}

// Moves the words of cur's first line into prev's, in front when prev's lies right of cur's.
void JoinFirstLines(CTextLine& prev, CTextLine& cur) {
    CTextLine* l1 = FirstLineOf(prev);
    CTextLine* l2 = FirstLineOf(cur);
    if (!l1 || !l2) return;
    auto where = l1->x > l2->x ? l1->children.begin() : l1->children.end();
    l1->children.splice(where, l2->children);
    SetRect(*l1, RectUnion(RectOf(*l2), RectOf(*l1)));
    SetRect(*FirstMember(prev), RectOf(*l1));
    SetRect(prev, RectOf(*l1));
}

// The block must share at least 0.4 of the smaller height with every block already in the row, not
// just with the last one. Heights 10 and 20 need an overlap of 4.
bool RowAccepts(const ItemList& row, const CTextBase& block) {
    for (const CTextBase* other : row) {
        const float overlap = RectIntersection(RectOf(*other), RectOf(block)).h;
        if (overlap < 0.4f * std::min(other->h, block.h)) return false;
    }
    return true;
}

// One row of a cell's blocks becomes one line of the content.
void FlushRow(LogicTableCell& cell, ItemList& row) {
    // Left to right order matters: the leftmost block supplies the line, and the words of the
    // others are appended to it in this order.
    row.sort(LessByLeft);
    CTextBase* first = row.front();
    row.pop_front();
    CTextLine* leftmost = AsLine(first);
    CTextLine* paragraph = leftmost ? FirstMember(*leftmost) : nullptr;
    CTextLine* line = paragraph ? FirstMember(*paragraph) : nullptr;
    if (paragraph) {
        if (!cell.content) {
            cell.content = paragraph;
            // Unlinks the paragraph before the block is deleted below, since the cell now holds
            // it. The first row's paragraph serves as the content itself; later rows only add
            // their lines to it.
            leftmost->members.clear();
        } else if (auto* content = AsLine(cell.content)) {
            content->members.splice(content->members.end(), paragraph->members);
        }
    }
    // Splicing moves list nodes, not lines, so once the line hangs in the content it outlives this
    // block and can still take words in the loop below.
    delete first;
    for (CTextBase* item : row) {
        CTextLine* block = AsLine(item);
        CTextLine* words = block ? FirstLineOf(*block) : nullptr;
        if (line && words && words != line) {
            line->children.splice(line->children.end(), words->children);
        }
        delete item;
    }
    row.clear();
}

}  // namespace

bool BlockReachesIntoCell(const CTextLine& block, const RectF& cellRect) {
    bool reaches = false;
    ForFirstParagraphWords(
        block, [&](const CTextBase& word) { reaches = reaches || CentreInColumn(word, cellRect); });
    return reaches;
}

// A word centred off either side counts, left or right. Height plays no part here; the caller
// tests that separately.
bool BlockReachesBeyondCell(const CTextLine& block, const RectF& cellRect) {
    bool beyond = false;
    ForFirstParagraphWords(
        block, [&](const CTextBase& word) { beyond = beyond || !CentreInColumn(word, cellRect); });
    return beyond;
}

// Cuts one run of words out of each line and leaves the rest in place. With a cell from 100 to 150
// and word centres 80, 110, 140 and 170, the new line gets 110 and 140 while 80 and 170 stay.
// Returns null when no line gave up a word. The source block's box is not updated and the block
// may end up without members, so the caller must handle both.
CTextLine* SplitBlockAtCellRight(const RectF& cellRect, CTextLine& block) {
    CTextLine* paragraph = FirstMember(block);
    if (!paragraph) return nullptr;
    const float left = cellRect.x, right = cellRect.x + cellRect.w;
    CTextLineCopy* newBlock = NewCopy(kKindBlock, block.firstWordIndex);
    CTextLineCopy* newParagraph = NewCopy(kKindParagraph, paragraph->firstWordIndex);
    newBlock->members.push_back(newParagraph);
    for (auto it = paragraph->members.begin(); it != paragraph->members.end();) {
        CTextLine* line = AsLine(*it);
        if (!line) {
            ++it;
            continue;
        }
        auto from = std::find_if(line->children.begin(), line->children.end(),
                                 [&](const CTextBase* w) { return !(WordCentre(*w) < left); });
        // The search starts at `from`, which keeps the range valid: if no word reaches the left
        // edge, both iterators are the end and nothing is moved.
        auto cut = std::find_if(from, line->children.end(),
                                [right](const CTextBase* w) { return WordCentre(*w) > right; });
        if (cut != from) {
            CTextLineCopy* newLine = NewCopy(kKindLine, line->firstWordIndex);
            newLine->children.splice(newLine->children.end(), line->children, from, cut);
            newParagraph->members.push_back(newLine);
        }
        if (line->children.empty()) {
            delete line;
            it = paragraph->members.erase(it);
        } else {
            ++it;
        }
    }
    if (paragraph->members.empty()) {
        block.members.remove(paragraph);
        delete paragraph;
    }
    if (newParagraph->members.empty()) {
        delete newBlock;
        return nullptr;
    }
    RecomputeBox(*newBlock);
    return newBlock;
}

void GatherCellBlocks(const LogicTableCell& cell, const CLogicTable& table, RectF& cellRect,
                      ItemList& areaText, ItemList& cellBlocks) {
    cellRect = CellRect(table, cell);
    const float bottom = cellRect.y + cellRect.h;
    for (auto it = areaText.begin(); it != areaText.end();) {
        auto* block = AsLine(*it);
        if (!block || block->y + block->h < cellRect.y) {
            ++it;
            continue;
        }
        // Relies on the area text being sorted by top, as FillTableCells does before the first
        // cell: once one block starts below the cell, those after it do too.
        if (block->y > bottom) break;
        const RectF overlap = RectIntersection(RectOf(*block), cellRect);
        // More than half of the block's height must lie in the cell, so a block 12 high needs over
        // 6. A block of zero height never passes.
        if (!(overlap.h > 0.5f * block->h) || !BlockReachesIntoCell(*block, cellRect)) {
            ++it;
            continue;
        }
        // A line that crosses the cell's borders is cut at them whatever share of it the cell
        // holds (a short value ending at the border, the next cell's text right after it):
        // each word goes to the cell that holds it. Only a block wholly in the cell must
        // cover a tenth of its width to count.
        const bool crosses = BlockReachesBeyondCell(*block, cellRect);
        if (!crosses && !(overlap.w > 0.1f * block->w)) {
            ++it;
            continue;
        }
        if (crosses) {
            if (CTextLine* part = SplitBlockAtCellRight(cellRect, *block)) {
                cellBlocks.push_back(part);
                if (!block->members.empty()) {
                    // What remains stays in the area text for other cells, and its box must shrink
                    // to the words left, because the overlap tests for those cells use it.
                    RecomputeBox(*block);
                    ++it;
                } else {
                    delete block;
                    it = areaText.erase(it);
                }
                continue;
            }
        }
        cellBlocks.push_back(block);
        it = areaText.erase(it);
    }
}

void DropBlockWords(CTextBase* block) {
    // The marks must be set while the block still leads to its words. They outlive it, and
    // RemoveMarkedWords later finds the mark in the page's line.
    MarkWords(block, kWordDropped);
    delete block;
}

// Compares neighbours in order of their first word's key. `prev` stays put while it absorbs the
// blocks after it, and moves on only when the pair is left separate.
void MergeCellBlocks(ItemList& cellBlocks) {
    if (cellBlocks.size() < 2) return;
    cellBlocks.sort(LessByFirstWordKey);
    auto prev = cellBlocks.begin();
    auto cur = std::next(prev);
    // Set whenever prev changes or its words may have, so that its last key is read again before
    // the next comparison.
    bool stale = true;
    int prevLast = -1;
    auto advance = [&] {
        prev = cur;
        ++cur;
        stale = true;
    };
    auto dropCur = [&] {
        DropBlockWords(*cur);
        cur = cellBlocks.erase(cur);
    };
    while (cur != cellBlocks.end()) {
        auto* a = AsLine(*prev);
        auto* b = AsLine(*cur);
        if (stale) {
            prevLast = BlockKeyRange(*a).last;
            stale = false;
        }
        const RectF overlap = RectIntersection(RectOf(*b), RectOf(*a));
        if (overlap.h <= 0.8f * std::min(a->h, b->h)) {
            advance();
            continue;
        }
        if (overlap.w > 0) {
            if (MergeFirstLines(*a, *b, kWordDropped)) {
                dropCur();
                RecomputeBox(*a);
                stale = true;
                continue;
            }
            int which = 0;
            if (FindContainedLine(which, *b, *a)) {
                // With 1 the earlier block goes and the later one takes its place as prev;
                // otherwise the later one goes. Erasing a list node leaves `cur` valid.
                if (which == 1) {
                    DropBlockWords(a);
                    cellBlocks.erase(prev);
                    prev = cur;
                    ++cur;
                } else {
                    dropCur();
                }
                stale = true;
                continue;
            }
        }
        const KeyRange curRange = BlockKeyRange(*b);
        // Joins side by side pieces whose keys follow on without a hole: if a ends at key 14, b
        // must start at 15. Widths 30 and 80 allow an overlap below 6, and no pair may reach 10.
        // The width of a gap between them is not limited.
        if (overlap.w < 0.2f * std::min(a->w, b->w) && overlap.w < 10 && b->x > a->x &&
            curRange.first == prevLast + 1) {
            JoinFirstLines(*a, *b);
            prevLast = curRange.last;
            // Must follow the join: the words moved into a are no longer in b, so they escape the
            // dropped mark.
            dropCur();
            continue;
        }
        advance();
    }
}

void BuildCellContent(LogicTableCell& cell, ItemList& cellBlocks) {
    cellBlocks.sort(LessByTop);
    ItemList row;
    while (!cellBlocks.empty()) {
        CTextBase* block = cellBlocks.front();
        cellBlocks.pop_front();
        // Blocks arrive by top, so a block that does not fit closes the row and the content's
        // lines come out from top to bottom.
        if (!row.empty() && !RowAccepts(row, *block)) FlushRow(cell, row);
        row.push_back(block);
    }
    if (!row.empty()) FlushRow(cell, row);
    auto* content = dynamic_cast<CTextLineCopy*>(cell.content);
    if (!content || content->members.empty()) return;
    for (CTextBase* member : content->members) {
        if (CTextLine* line = AsLine(member)) MarkLineWordsTaken(*line);
    }
    RecomputeBox(*content);
    // Ownership passes to the content here. The page's lines still point to the same words until
    // RemoveTakenWords unlinks them without deleting them.
    content->ownsWords = true;
}

void FillTableCells(CLogicTable& table, ItemList& areaText, const CMarkedArea& area,
                    const GroupList& boxCandidates, const FillBitmap* bitmap,
                    const ColourTable& colours) {
    areaText.sort(LessByTop);
    for (LogicTableCell* cell : table.cells) {
        // A cell outside the grid is skipped entirely, borders included, while one without text
        // still gets its borders below.
        if (!CellInGrid(table, *cell)) continue;
        ItemList cellBlocks;
        RectF cellRect;
        GatherCellBlocks(*cell, table, cellRect, areaText, cellBlocks);
        if (!cellBlocks.empty()) {
            MergeCellBlocks(cellBlocks);
            BuildCellContent(*cell, cellBlocks);
        }
        SetCellBordersFromLines(table, *cell, area, boxCandidates, bitmap, colours);
    }
}

namespace {

// Takes the marked words out of one line; true when it lost any.
bool RemoveMarkedWords(CTextLine& line) {
    bool lost = false;
    for (auto it = line.children.begin(); it != line.children.end();) {
        auto* word = AsWord(*it);
        // The marks are negative, so a word with a key of zero or above stays, as does a child
        // that is not a word.
        if (!word || word->orderKey >= 0) {
            ++it;
            continue;
        }
        // Taken words belong to a cell's content now; dropped ones to nobody.
        if (word->orderKey == kWordDropped) delete word;
        it = line.children.erase(it);
        lost = true;
    }
    return lost;
}

// Removes emptied members of a container; `strip` handles one member and says whether
// that member lost anything.
template <typename Strip>
bool StripMembers(std::list<CTextBase*>& members, Strip strip, bool viaChildren) {
    bool lost = false;
    for (auto it = members.begin(); it != members.end();) {
        CTextLine* member = AsLine(*it);
        // A member that lost nothing is kept even if it was already empty; only those emptied by
        // this pass are deleted.
        if (!member || !strip(*member)) {
            ++it;
            continue;
        }
        lost = true;
        // Lines are empty when they have no children, paragraphs when they have no members, so the
        // caller names the list that counts.
        const bool empty = viaChildren ? member->children.empty() : member->members.empty();
        if (empty) {
            delete member;
            it = members.erase(it);
        } else {
            ++it;
        }
    }
    return lost;
}

bool StripParagraph(CTextLine& paragraph) {
    return StripMembers(paragraph.members, RemoveMarkedWords, true);
}

bool StripBlock(CTextLine& block) {
    return StripMembers(block.members, StripParagraph, false);
}

}  // namespace

void RemoveTakenWords(ItemList& areaText, ItemList& pageItems) {
    // The copies go first, so that none of them is left pointing at a word deleted from the page
    // below.
    for (CTextBase* copy : areaText) delete copy;
    areaText.clear();
    for (auto it = pageItems.begin(); it != pageItems.end();) {
        CTextLine* item = AsLine(*it);
        if (!item || !StripBlock(*item)) {
            ++it;
            continue;
        }
        if (item->members.empty()) {
            delete item;
            it = pageItems.erase(it);
        } else {
            RecomputeBox(*item);
            ++it;
        }
    }
}

// Passes over paragraphs without lines, and falls back to the height of the whole block when no
// line is found.
float FirstLineHeight(const CTextLine& block) {
    for (const CTextBase* member : block.members) {
        const CTextLine* paragraph = AsLine(member);
        if (paragraph && !paragraph->members.empty()) return paragraph->members.front()->h;
    }
    return block.h;
}

}  // namespace nsPDFData
