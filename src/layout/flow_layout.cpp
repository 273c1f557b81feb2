#include "layout/flow_layout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "layout/flow_grouping.h"
#include "layout/page_tree.h"
#include "util/safe_numbers.h"

namespace nsPDFData {

namespace {

// Enough 10-point spacers for the tallest page there is; a gap beyond that is no real gap.
constexpr int kMostSpacers = 2000;

CTextLine* NewSpacer(const CTextBase& before, float top, float height) {
    CTextLine* spacer = nullptr;
    if (dynamic_cast<const CTextLineCopy*>(&before)) {
        const CTextLine pattern(kKindGroup);
        spacer = new CTextLineCopy(pattern);
    } else {
        spacer = new CTextLine(kKindGroup);
    }
    spacer->paragraphFormat = true;
    spacer->lineSpacingRule = kSpacingExact;
    spacer->lineSpacing = height;
    spacer->x = before.x;
    spacer->w = before.w;
    spacer->y = top;
    spacer->h = height;
    return spacer;
}

std::vector<CTextLine*> BlocksOf(CTextPage& page) {
    std::vector<CTextLine*> blocks;
    for (CTextBase* item : page.items) {
        CTextLine* block = AsLine(item);
        if (block && block->kind == kKindBlock) blocks.push_back(block);
    }
    return blocks;
}

std::vector<CTextLine*> ContainersOf(CTextLine& parent, int32_t kind) {
    std::vector<CTextLine*> found;
    for (CTextBase* member : parent.members) {
        CTextLine* line = AsLine(member);
        if (line && !IsTable(line) && line->kind == kind) found.push_back(line);
    }
    return found;
}

class FlowPass {
public:
    explicit FlowPass(CTextPage& page) : page_(page), measure_(page.measureText) {}

    void Run() {
        const std::vector<CTextLine*> blocks = BlocksOf(page_);
        // Each block is looked up in the page's list: a stopped job lays out no more.
        for (size_t k = 0; k < blocks.size(); ++k) {
            if (page_.stop.Requested()) return;
            LayoutBlock(*blocks[k], k + 1 < blocks.size() ? blocks[k + 1] : nullptr);
        }
        for (CTextLine* block : blocks) FitBlockLines(*block);
        for (PageTextBox* entry : page_.textBoxes) {
            if (entry && entry->item) LayoutTextBox(*entry, fonts_, measure_);
        }
    }

private:
    void LayoutBlock(CTextLine& block, const CTextLine* nextBlock) {
        float flowTop = running_;
        const float gap = block.y - running_;
        CTextLine* spacerAbove = nullptr;
        if (gap > 4) {
            auto at = std::find(page_.items.begin(), page_.items.end(), &block);
            flowTop = block.y - InsertSpacers(page_.items, at, gap, block);
            if (at != page_.items.begin()) spacerAbove = AsLine(*std::prev(at));
        }
        const float nextTop = nextBlock ? nextBlock->y : page_.h;
        const std::vector<CTextLine*> paras = ContainersOf(block, kKindParagraph);
        const bool several = block.members.size() > 1;
        float rightExtent = 0;
        std::vector<GroupExtent> columns;
        for (size_t p = 0; p < paras.size(); ++p) {
            const bool last = p + 1 == paras.size();
            FlowFrame frame;
            frame.left = p == 0 ? 0 : paras[p]->x;
            frame.right = last ? page_.w : paras[p + 1]->x;
            frame.nextTop = nextTop;
            frame.pageHeight = page_.h;
            frame.severalColumns = several;
            if (!several) frame.spacerAbove = spacerAbove;
            columns.push_back(
                LayoutParagraph(*paras[p], frame, flowTop, nextBlock ? nextTop : -1, last));
            rightExtent = std::max(rightExtent, columns.back().rightmost);
        }
        if (several) RaiseSectionTop(paras, columns, spacerAbove);
        if (several && !paras.empty()) OpeningSpaceToSpacer(*paras.front());
        for (const GroupExtent& extent : columns) running_ = std::max(running_, extent.bottom);
        block.w = rightExtent - block.x;
        block.h = running_ - block.y;
    }

    // A column of a section opening with exact lines has no room above them to give up for the
    // lower baseline LibreOffice sets them at (a form's check-box labels beside a column of
    // boxes stood up to 8 pt low): the section opens higher by the most any column wants, taken
    // from the spacer above it, and every column opens lower again by what it did not want.
    static void RaiseSectionTop(const std::vector<CTextLine*>& paras,
                                std::vector<GroupExtent>& columns, CTextLine* spacerAbove) {
        float wanted = 0;
        for (const GroupExtent& extent : columns) wanted = std::max(wanted, extent.unraised);
        // A spacer keeps a point: LibreOffice gives a line of no height the default font's.
        if (!(wanted > 0) || !spacerAbove || !spacerAbove->paragraphFormat ||
            spacerAbove->lineSpacingRule != kSpacingExact)
            return;
        const float taken = Truncate05(std::min(wanted, spacerAbove->lineSpacing - 1));
        if (!(taken > 0)) return;
        spacerAbove->lineSpacing -= taken;
        spacerAbove->h -= taken;
        for (size_t p = 0; p < paras.size() && p < columns.size(); ++p) {
            const float raised = std::min(columns[p].unraised, taken);
            // What follows the raised lines in their column was measured from their foot on
            // the page: it keeps its place.
            if (raised > 0 && paras[p]->members.size() > 1)
                MoreRoomAbove(*std::next(paras[p]->members.begin()), raised);
            else
                columns[p].bottom -= raised;
            if (taken - raised > 0 && !paras[p]->members.empty())
                MoreRoomAbove(paras[p]->members.front(), taken - raised);
        }
    }

    // More room above a paragraph: its spacer's height or its spacing before.
    static void MoreRoomAbove(CTextBase* item, float room) {
        CTextLine* first = AsLine(item);
        if (!first || IsTable(first)) return;
        if (first->paragraphFormat && first->lineSpacingRule == kSpacingExact) {
            first->lineSpacing += room;
            first->y -= room;
            first->h += room;
        } else {
            first->spaceBefore += room;
        }
    }

    GroupExtent LayoutParagraph(CTextLine& para, FlowFrame frame, float flowTop, float followTop,
                                bool last) {
        GroupFlowLines(measure_, para, frame.right, followTop, fonts_);
        const std::vector<CTextLine*> groups = ContainersOf(para, kKindGroup);
        const float blockNextTop = frame.nextTop;
        GroupExtent total{flowTop, frame.left};
        frame.previousBottom = flowTop;
        for (size_t g = 0; g < groups.size(); ++g) {
            frame.nextTop = g + 1 < groups.size() ? groups[g + 1]->y : blockNextTop;
            auto at = std::find(para.members.begin(), para.members.end(), groups[g]);
            const GroupExtent extent =
                MeasureFlowGroup(*groups[g], para, at, frame, fonts_, measure_);
            if (g == 0) total.unraised = extent.unraised;
            frame.previousBottom = extent.bottom;
            frame.spacerAbove = nullptr;
            total.rightmost = std::max(total.rightmost, extent.rightmost);
            total.bottom = std::max(total.bottom, extent.bottom);
        }
        const float free = last ? 0 : frame.right - total.rightmost;
        for (CTextLine* group : groups) {
            if (frame.severalColumns) {
                group->rightIndent -= free;
            } else if (group->rightIndent < 0) {
                group->rightIndent = 0;
            }
            if (group->members.size() == 1) group->rightIndent = 0;
        }
        para.x = frame.left;
        para.w = (last ? page_.w : total.rightmost) - frame.left;
        para.h = total.bottom - para.y;
        return total;
    }

    // LibreOffice sets every column of a section lower by the spacing before the first
    // column's first paragraph (a resume's right column stood 3.6 pt low): that spacing becomes
    // a spacer paragraph of the first column's own. Below a point, which a spacer cannot hold
    // (LibreOffice gives a line of no height the default font's), it is dropped.
    static void OpeningSpaceToSpacer(CTextLine& para) {
        if (para.members.empty()) return;
        CTextLine* first = AsLine(para.members.front());
        if (!first || first->paragraphFormat || !(first->spaceBefore > 0)) return;
        const float space = first->spaceBefore;
        first->spaceBefore = 0;
        if (space >= 1) InsertSpacers(para.members, para.members.begin(), space, *first);
    }

    void FitBlockLines(CTextLine& block) {
        for (CTextLine* para : ContainersOf(block, kKindParagraph)) {
            for (CTextLine* group : ContainersOf(*para, kKindGroup)) {
                FitGroupLines(*group, para->x, fonts_, measure_);
            }
        }
    }

    CTextPage& page_;
    MeasureTextFn measure_;
    FittedFonts fonts_;
    float running_ = 0;
};

}  // namespace

void FitGroupLines(CTextLine& group, float leftBoundary, const FittedFonts& fonts,
                   MeasureTextFn measure) {
    for (auto it = group.members.begin(); it != group.members.end(); ++it) {
        CTextLine* line = AsLine(*it);
        if (!line || IsTable(line)) continue;
        const bool last = std::next(it) == group.members.end();
        FitLineWords(line->x + line->w, *line, last, fonts, leftBoundary, measure);
    }
}

float InsertSpacers(ItemList& list, ItemList::iterator position, float gap,
                    const CTextBase& before) {
    if (!std::isfinite(gap)) return 0;
    float top = before.y - gap;
    for (int k = 0; gap >= 20 && k < kMostSpacers; ++k) {
        list.insert(position, NewSpacer(before, top, 10));
        top += 10;
        gap -= 10;
    }
    const float height = Truncate05(gap);
    list.insert(position, NewSpacer(before, top, height));
    return gap - height;
}

void AnalyzeFlowLayout(CTextPage& page) {
    FlowPass(page).Run();
}

}  // namespace nsPDFData
