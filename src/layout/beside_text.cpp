#include "layout/beside_text.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "layout/page_tree.h"
#include "layout/paragraphs.h"
#include "model/rect.h"

namespace nsPDFData {

namespace {

// Paths longer than this are no mark beside a line of ordinary text.
constexpr float kLongestMark = 30;
// A page of more small paths than this is a chart or a pattern, not marks beside text.
constexpr size_t kMostMarkPaths = 4000;

struct FlowLine {
    CTextLine* group = nullptr;
    const CTextLine* line = nullptr;
};

// A group holding a table is written as that table: its marks would have no paragraph.
void CollectGroupLines(CTextLine& group, std::vector<FlowLine>& out) {
    if (std::any_of(group.members.begin(), group.members.end(),
                    [](const CTextBase* m) { return IsTable(m); }))
        return;
    for (CTextBase* member : group.members) {
        const CTextLine* line = AsLine(member);
        if (line && line->kind == kKindLine && !line->children.empty() && line->h > 0)
            out.push_back({&group, line});
    }
}

// The lines of the page's flow paragraphs (not those in tables) with their layout groups.
std::vector<FlowLine> FlowLines(CTextPage& page) {
    std::vector<FlowLine> lines;
    for (CTextBase* item : page.items) {
        CTextLine* block = AsLine(item);
        if (!block || block->kind != kKindBlock) continue;
        for (CTextBase* member : block->members) {
            CTextLine* column = AsLine(member);
            if (!column || IsTable(column)) continue;
            for (CTextBase* entry : column->members) {
                CTextLine* group = AsLine(entry);
                if (group && group->kind == kKindGroup && !group->paragraphFormat)
                    CollectGroupLines(*group, lines);
            }
        }
    }
    return lines;
}

RectF BoxOf(const PageGraphicGroup& g) {
    return {g.x, g.y, g.w, g.h};
}

bool Touch(const RectF& a, const RectF& b) {
    constexpr float kSlack = 1;
    return a.x - kSlack <= b.x + b.w && b.x <= a.x + a.w + kSlack && a.y - kSlack <= b.y + b.h &&
           b.y <= a.y + a.h + kSlack;
}

RectF Union(const RectF& a, const RectF& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

struct Mark {
    RectF box;
    std::vector<size_t> paths;  // places in the page's list
};

bool MayBeMark(const PageGraphicGroup* g) {
    return g && g->visible && !g->decoration && !g->pieces.empty() &&
           std::max(g->w, g->h) <= kLongestMark;
}

// Small visible paths joined while they touch (a box drawn as four strokes is one mark).
std::vector<Mark> Marks(const CTextPage& page) {
    // Counted before any is joined: each joins against all the marks so far, and small paths
    // that keep touching would otherwise be joined one by one into a mark that never ends.
    if (std::count_if(page.graphics.begin(), page.graphics.end(), MayBeMark) >
        static_cast<std::ptrdiff_t>(kMostMarkPaths))
        return {};
    std::vector<Mark> marks;
    for (size_t k = 0; k < page.graphics.size(); ++k) {
        const PageGraphicGroup* g = page.graphics[k];
        if (!MayBeMark(g)) continue;
        Mark joined{BoxOf(*g), {k}};
        for (auto it = marks.begin(); it != marks.end();) {
            if (!Touch(it->box, joined.box)) {
                ++it;
                continue;
            }
            joined.box = Union(joined.box, it->box);
            joined.paths.insert(joined.paths.end(), it->paths.begin(), it->paths.end());
            it = marks.erase(it);
        }
        marks.push_back(std::move(joined));
    }
    // Written in the page's drawing order.
    for (Mark& mark : marks) std::sort(mark.paths.begin(), mark.paths.end());
    return marks;
}

// A mark touching a larger drawing is a piece of it (a tick on a chart's axis, a frame's side).
bool TouchesLargerDrawing(const Mark& mark, const CTextPage& page) {
    for (const PageGraphicGroup* g : page.graphics) {
        if (g && g->visible && !(std::max(g->w, g->h) <= kLongestMark) &&
            Touch(BoxOf(*g), mark.box))
            return true;
    }
    return false;
}

// The mark stands at the line's height, about its size, close before or after one of its
// words and over none of them.
bool StandsBeside(const RectF& mark, const CTextLine& line) {
    const float size = line.h;
    const float middle = mark.y + mark.h / 2;
    if (middle < line.y || middle > line.y + line.h) return false;
    if (mark.h < 0.3f * size || mark.w < 0.3f * size || mark.h > 2 * size || mark.w > 2 * size)
        return false;
    bool near = false;
    for (const CTextBase* child : line.children) {
        const CTextWord* word = AsWord(child);
        if (!word) continue;
        const float before = word->x - (mark.x + mark.w);
        const float after = mark.x - (word->x + word->w);
        if (before < -1 && after < -1) return false;
        near = near || (before >= -1 && before <= 1.5f * size) ||
               (after >= -1 && after <= 1.5f * size);
    }
    return near;
}

}  // namespace

void AnchorMarksBesideText(CTextPage& page) {
    const std::vector<FlowLine> lines = FlowLines(page);
    if (lines.empty()) return;
    for (Mark& mark : Marks(page)) {
        auto beside = std::find_if(lines.begin(), lines.end(), [&mark](const FlowLine& l) {
            return StandsBeside(mark.box, *l.line);
        });
        if (beside == lines.end() || TouchesLargerDrawing(mark, page)) continue;
        CTextLine* group = beside->group;
        // Where the reader sets an exact line's text depends on the text's own height.
        auto* first = AsLine(group->members.front());
        if (first && !(first->naturalHeight > 0) && page.measureText)
            first->naturalHeight = LineTextHeight(*first, page.measureText);
        for (size_t k : mark.paths) {
            PageGraphicGroup* g = page.graphics[k];
            g->besideText = true;
            group->besideGraphics.push_back(g);
        }
    }
}

}  // namespace nsPDFData
