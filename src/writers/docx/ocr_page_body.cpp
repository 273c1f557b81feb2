/*
 * Assembles one OCR page by gathering drawings and text boxes into a leading paragraph and then
 * writing the blocks in page order. In layout mode 3 the columns go into boxes in that same
 * paragraph and nothing flows. The flowing path carries the lowest y reached from block to block:
 * WriteOcrDocxBlock raises it through a pointer, and the next block's preceding section is
 * computed from it. A flowing block with columns ends with its own section, so a page section is
 * added only when no item flows.
 */
#include "writers/docx/ocr_page_body.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "writers/docx/ocr_lines.h"
#include "writers/docx/text_boxes.h"
#include "writers/docx/word_sections.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;

namespace {

std::vector<CTextLine*> Columns(CTextLine& block) {
    std::vector<CTextLine*> columns;
    for (CTextBase* member : block.members)
        if (auto* column = AsLine(member)) columns.push_back(column);
    return columns;
}

std::wstring TextBoxes(CTextPage& page, int n, DocxLinks& links) {
    std::wstring out;
    for (nsPDFData::PageTextBox* entry : page.textBoxes)
        if (entry) out += WriteOcrTextBoxItem(*entry, n, links);
    return out;
}

// Layout mode 3: every column of every block in a box of its own.
std::wstring BlockTextBoxes(CTextPage& page, int n, DocxLinks& links) {
    std::wstring out;
    for (CTextBase* item : page.items) {
        auto* block = AsLine(item);
        if (!block) continue;
        for (CTextLine* m : Columns(*block))
            out += WriteOcrVmlTextBox({m->x, m->y, m->w, m->h}, *m, n, links);
    }
    return out;
}

std::wstring Blocks(CTextPage& page, const DocxPageCall& call, bool isFirstPage, DocxLinks& links) {
    std::wstring out;
    // Shared with WriteOcrDocxBlock through place.prevBottom, which raises it to the deepest
    // column written so far.
    float prevBottom = 0;
    float gapBase = 0;
    size_t i = 0;
    // The index also counts items that are not lines, so firstItem means the first item of the
    // page and not the first block written.
    for (auto it = page.items.begin(); it != page.items.end(); ++it, ++i) {
        auto* block = AsLine(*it);
        if (!block) continue;
        // For the first item the base stays 0, the top of the page.
        if (i > 0) gapBase = prevBottom;
        OcrBlockPlace place;
        place.keep = i > 0 || isFirstPage;
        place.firstItem = i == 0;
        const OcrSectionBreak pre = WriteOcrContinuousSection(
            gapBase, *block, place.keep, place.firstItem, call.n, page.w, page.h);
        out += pre.text;
        // Once a section stands before the block, the block no longer counts as the first item and
        // does not ask for the page bookmark.
        if (pre.written) {
            place.keep = true;
            place.firstItem = false;
        }
        const auto next = std::next(it);
        place.nextTop = next == page.items.end() ? page.h : (*next)->y;
        // The lines start higher by the offset the section reports, so WriteOcrParagraphs sees a
        // larger gap above the first line when that offset is positive.
        place.top = block->y - pre.offset;
        place.prevBottom = &prevBottom;
        place.notLastOfDocument = !(call.isLastPage && next == page.items.end());
        out += WriteOcrDocxBlock(*block, place, call.n, links, page.w, page.h);
    }
    return out;
}

}  // namespace

std::wstring WriteOcrDocxPageBody(DocxLinks& links, CTextPage& page, const DocxPageCall& call,
                                  bool isFirstPage) {
    // Mode 2 writes no body and leaves the page model untouched.
    if (call.layoutMode == 2) return {};
    // OCR pages have no margins: their tables start from the page's left edge.
    UpdateMarginExcess(0, 0, 0, 0);
    std::wstring picts = WriteDrawings(page, call.tempFolder, call.layoutMode, true, links);
    picts += TextBoxes(page, call.n, links);
    const bool flowing = call.layoutMode != 3;
    if (!flowing) picts += BlockTextBoxes(page, call.n, links);
    std::wstring out = WritePictsParagraph(call.n, false, picts);
    if (flowing) out += Blocks(page, call, isFirstPage, links);
    if (!flowing || page.items.empty())
        out += WriteOcrPageSection(call.n, page.w, page.h, !call.isLastPage);
    return out;
}

std::wstring WriteOcrDocxBlock(CTextLine& block, const OcrBlockPlace& place, int n,
                               DocxLinks& links, float pageWidth, float pageHeight) {
    const std::vector<CTextLine*> columns = Columns(block);
    // A block without columns writes no section either and leaves prevBottom as it was.
    if (columns.empty()) return {};
    const bool several = columns.size() > 1;
    // With several columns, room for the break paragraph is held back: a next top of 700 gives a
    // bottom of 699.05.
    const float bottom = several ? place.nextTop - kColumnBreakHeight : place.nextTop;
    // Kept across the columns: one that writes no lines leaves the value of the column before it.
    float run = 0;
    std::wstring out;
    for (size_t j = 0; j < columns.size(); ++j) {
        CTextLine& column = *columns[j];
        const bool last = j + 1 == columns.size();
        const float right = last ? pageWidth : columns[j + 1]->x;
        OcrColumnStart start;
        start.firstColumn = j == 0;
        start.pageBookmark = j == 0 && place.firstItem;
        start.breakIndent = j == 0 ? 0.0f : CarriedColumnIndent(block, j, pageWidth);
        // The first column's indents are measured from the page edge, those of later columns from
        // the column's own x.
        const float left = j == 0 ? 0.0f : column.x;
        out += WriteOcrParagraphs(column, {left, place.top, right, bottom}, run, start, links, n,
                                  false, several);
        // The break paragraph that ends this column takes its height too. The deepest column then
        // sets prevBottom, which must not be null.
        if (several && !last) run = run + kColumnBreakHeight;
        *place.prevBottom = std::max(*place.prevBottom, run);
    }
    return out +
           WriteOcrColumnSection(block, place.keep, place.notLastOfDocument, pageWidth, pageHeight);
}

float CarriedColumnIndent(const CTextLine& block, size_t j, float pageWidth) {
    std::vector<const CTextLine*> columns;
    for (const CTextBase* member : block.members)
        if (const auto* c = AsLine(member)) columns.push_back(c);
    if (j == 0 || j >= columns.size()) return 0;
    // Matches the left edge WriteOcrDocxBlock uses for that column: 0 for the first one, its own x
    // for the others.
    const float base = j == 1 ? 0.0f : columns[j - 1]->x;
    const float right = j + 1 < columns.size() ? columns[j + 1]->x : pageWidth;
    const CTextLine& previous = *columns[j - 1];
    const float lastX = previous.members.empty() ? previous.x : previous.members.back()->x;
    const float offset = lastX - base;
    // The offset is kept when it is smaller than the width of column j. With a last paragraph at x
    // 40 in the first column, column 1 at x 300 and a page width of 600, 300 > 40 keeps 40; with
    // column 1 at x 570 only 30 points remain and the indent is 0.
    return right - columns[j]->x > offset ? offset : 0.0f;
}
