/*
 * Runs the layout passes that turn a page's collected lines into blocks and paragraphs, with one
 * entry point per kind of output. The pipelines share line merging, table insertion, block merging
 * and the paragraph pass, and differ in the options they hand to it. Flow and plain text pages
 * then build column sections, while text box and slide pages merge blocks by columns and give
 * tables paragraphs of their own. The OCR variants level font sizes as their last step. A page
 * without items leaves early with just its tables.
 */
#include "layout/layout_pipelines.h"

#include "layout/block_merging.h"
#include "layout/column_sections.h"
#include "layout/entry_numbers.h"
#include "layout/font_sizes.h"
#include "layout/formula_rows.h"
#include "layout/line_merging.h"
#include "layout/page_tree.h"
#include "layout/paragraphs.h"
#include "layout/rect_ops.h"

namespace nsPDFData {

namespace {

using Iter = std::list<CTextBase*>::iterator;

// A page without text gets its tables as blocks and nothing else; true when that was the case.
bool LayoutPageWithoutText(CTextPage& page, bool ocr) {
    if (!page.items.empty()) return false;
    if (!page.tableAreas.empty()) InsertTablesIntoBlocks(page, ocr);
    return true;
}

// How the collected lines that overlap are merged first.
enum class LineMerge { kNone, kTextBoxes, kInitialsJoined };

// What text pages (not OCR pages, nor sheets, whose cells keep a far number apart) join.
enum class EntryNumbers { kApart, kJoined };

// The steps every pipeline shares up to the paragraph pass.
void MergeAndBuildParagraphs(CTextPage& page, LineMerge merge, bool ocrTables,
                             EntryNumbers numbers = EntryNumbers::kApart) {
    if (merge == LineMerge::kTextBoxes) MergeOverlappingLines(page);
    if (merge == LineMerge::kInitialsJoined) MergeOverlappingLinesJoiningInitials(page);
    InsertTablesIntoBlocks(page, ocrTables);
    // Plain text reads an arrow's label in its line.
    MergeOverlappingBlocks(
        page, merge == LineMerge::kInitialsJoined ? LabelLines::kInLine : LabelLines::kApart);
    for (CTextBase* item : page.items) {
        CTextLine* block = AsLine(item);
        // Tables were inserted among the page's items above and have no lines to merge, so they
        // are passed over.
        if (!block || IsTable(block)) continue;
        MergeBlockLines(*block, page.stop);
        if (numbers == EntryNumbers::kJoined) JoinEntryNumbers(*block);
    }
    BuildParagraphs(page);
}

// Anything that is not a line counts as empty too, so CleanFlowParagraph also destroys a bare item
// that sits directly among the members.
bool IsEmptyLine(const CTextBase* item) {
    const auto* line = AsLine(item);
    return !line || line->children.empty();
}

// Flowing clean-up of one paragraph: drops lines without words and, outside the first column,
// takes tables out of the flow.
void CleanFlowParagraph(CTextPage& page, CTextLine& para, bool firstColumn) {
    auto& members = para.members;
    members.sort(LessByTop);
    for (Iter it = members.begin(); it != members.end();) {
        if (IsTable(*it)) {
            if (firstColumn) {
                ++it;
                continue;
            }
            // The table is handed to a text box and only its list entry is erased; DestroyAt is
            // kept for empty lines, which nobody needs any more.
            AddTextBox(page, *it);
            it = members.erase(it);
        } else if (IsEmptyLine(*it)) {
            it = DestroyAt(members, it);
        } else {
            ++it;
        }
    }
}

void CleanFlowBlocks(CTextPage& page) {
    auto& items = page.items;
    items.sort(LessByTop);
    for (Iter b = items.begin(); b != items.end();) {
        CTextLine* block = AsLine(*b);
        if (!block || IsTable(block)) {
            ++b;
            continue;
        }
        auto& paras = block->members;
        // Puts the leftmost paragraph in front, which is then taken as the first column and may
        // keep its tables in the flow.
        paras.sort(LessByLeft);
        const Iter first = paras.begin();
        for (Iter p = paras.begin(); p != paras.end();) {
            CTextLine* para = AsLine(*p);
            if (para && !IsTable(para)) CleanFlowParagraph(page, *para, p == first);
            // Emptiness travels upwards: a paragraph left without members is destroyed here, and a
            // block left without paragraphs is destroyed below. Tables are exempt at both levels.
            if (para && !IsTable(para) && para->members.empty()) {
                p = DestroyAt(paras, p);
            } else {
                ++p;
            }
        }
        b = paras.empty() ? DestroyAt(items, b) : std::next(b);
    }
}

CTextLine* NewParagraph() {
    return new CTextLine(kKindParagraph);
}

// Cuts the paragraphs of one block so that a table stands alone in its paragraph. A paragraph of
// line, table, line becomes three: the original keeps the first line, and two new ones after it
// take the table and the last line. It relies on list iterators staying valid while paragraphs are
// inserted and members spliced.
class TableSplitter {
public:
    explicit TableSplitter(CTextLine& block) : paras_(block.members) {}

    void Run() {
        // The end iterator means that no paragraph has been made in this block yet.
        lastMade_ = paras_.end();
        for (Iter p = paras_.begin(); p != paras_.end();) {
            CTextLine* para = AsLine(*p);
            bool made = false;
            if (para && !IsTable(para)) {
                // Scan cuts by list order, so the members must run from top to bottom first.
                para->members.sort(LessByTop);
                made = Scan(p);
            }
            // Goes on behind the last paragraph made, as Scan has already cut the pieces it
            // produced.
            p = made ? std::next(lastMade_) : std::next(p);
        }
    }

private:
    // Where a new paragraph goes: after the last one made in this block, else after P.
    Iter InsertAfterLastMade(Iter outer, CTextBase* para) {
        const Iter after = lastMade_ != paras_.end() ? lastMade_ : outer;
        return paras_.insert(std::next(after), para);
    }

    bool Scan(Iter outer) {
        bool made = false;
        CTextLine* scanned = AsLine(*outer);
        while (scanned) {
            auto& members = scanned->members;
            Iter table = members.begin();
            while (table != members.end() && !IsTable(*table)) ++table;
            // Nothing to cut without a table, or when the table is already alone. The second test
            // also stops a lone table from being split off into new paragraphs without end.
            if (table == members.end() || members.size() == 1) break;
            made = true;
            // A leading table keeps the scanned paragraph, and what follows moves to a new one
            // that is scanned next. Table, line, table thus gives the first table, then the line,
            // then the second table.
            if (table == members.begin()) {
                CTextLine* rest = NewParagraph();
                rest->members.splice(rest->members.end(), members, std::next(table), members.end());
                lastMade_ = InsertAfterLastMade(outer, rest);
                RecomputeBox(*scanned);
                RecomputeBox(*rest);
                scanned = rest;
                continue;
            }
            // Taken before the splice: afterwards the table's node belongs to the new paragraph,
            // and its successor there would be that list's end.
            const Iter afterTable = std::next(table);
            CTextLine* alone = NewParagraph();
            alone->members.splice(alone->members.end(), members, table);
            RecomputeBox(*alone);
            lastMade_ = InsertAfterLastMade(outer, alone);
            if (afterTable == members.end()) {
                // The scanned paragraph has lost its table, so its box must shrink to the lines it
                // keeps.
                RecomputeBox(*scanned);
                break;
            }
            CTextLine* rest = NewParagraph();
            rest->members.splice(rest->members.end(), members, afterTable, members.end());
            RecomputeBox(*rest);
            RecomputeBox(*scanned);
            lastMade_ = InsertAfterLastMade(outer, rest);
            scanned = rest;
        }
        return made;
    }

    std::list<CTextBase*>& paras_;
    Iter lastMade_;
};

// Text boxes that hold a bare table get it wrapped in a paragraph.
void WrapTextBoxTables(CTextPage& page) {
    // Gives these tables the same form as those split out of blocks, a paragraph holding one
    // table. The text box then points to the paragraph, which takes over the table's box.
    for (PageTextBox* box : page.textBoxes) {
        if (!box || !IsTable(box->item)) continue;
        CTextLine* para = NewParagraph();
        para->members.push_back(box->item);
        SetRect(*para, RectOf(*box->item));
        box->item = para;
    }
}

void SplitAllBlocks(CTextPage& page) {
    page.items.sort(LessByTop);
    for (CTextBase* item : page.items) {
        CTextLine* block = AsLine(item);
        if (!block || IsTable(block)) continue;
        // Sorting comes before the split, because new paragraphs are placed by list position.
        block->members.sort(LessByLeft);
        SplitParagraphsAroundTables(*block);
    }
}

void LayoutPositionedPage(CTextPage& page, EntryNumbers numbers) {
    if (LayoutPageWithoutText(page, false)) return;
    MergeAndBuildParagraphs(page, LineMerge::kTextBoxes, false, numbers);
    MergeBlocksByColumns(page);
    SplitAllBlocks(page);
    WrapTextBoxTables(page);
}

}  // namespace

// A splitter remembers the last paragraph made, so a fresh one is used per block.
void SplitParagraphsAroundTables(CTextLine& block) {
    TableSplitter(block).Run();
}

void LayoutFlowPage(CTextPage& page) {
    if (LayoutPageWithoutText(page, false)) return;
    SplitFormulaRows(page);
    MergeAndBuildParagraphs(page, LineMerge::kTextBoxes, false, EntryNumbers::kJoined);
    BuildColumnSections(page);
    // Comes after the sections are built, since it reads a block's members from left to right as
    // columns.
    CleanFlowBlocks(page);
}

// Differs from the flow page in joining drop initials while merging lines and in reading labels
// within their line, both when blocks merge and when sections are built. Formula rows are not
// split.
void LayoutPlainTextPage(CTextPage& page) {
    if (LayoutPageWithoutText(page, false)) return;
    MergeAndBuildParagraphs(page, LineMerge::kInitialsJoined, false, EntryNumbers::kJoined);
    BuildColumnSections(page, LabelLines::kInLine);
    CleanFlowBlocks(page);
}

void LayoutTextBoxPage(CTextPage& page) {
    LayoutPositionedPage(page, EntryNumbers::kApart);
}

void LayoutSlidePage(CTextPage& page) {
    // Runs ahead of the check for an empty page, which sits in LayoutPositionedPage.
    SplitFormulaRows(page);
    LayoutPositionedPage(page, EntryNumbers::kJoined);
}

// Follows the text box pipeline but leaves overlapping lines unmerged, keeps entry numbers apart
// and levels the font sizes at the end.
void LayoutOcrTextBoxPage(CTextPage& page) {
    if (LayoutPageWithoutText(page, false)) return;
    MergeAndBuildParagraphs(page, LineMerge::kNone, false);
    MergeBlocksByColumns(page);
    SplitAllBlocks(page);
    WrapTextBoxTables(page);
    LevelParagraphFontSizes(page);
}

void LayoutOcrFlowPage(CTextPage& page) {
    if (LayoutPageWithoutText(page, true)) return;
    MergeAndBuildParagraphs(page, LineMerge::kTextBoxes, true);
    BuildColumnSections(page);
    // CleanFlowBlocks, which sorts the items on the other flow pages, is not run here, so the
    // order by top is set directly. Tables therefore stay in the flow in later columns as well.
    page.items.sort(LessByTop);
    LevelParagraphFontSizes(page);
}

}  // namespace nsPDFData
