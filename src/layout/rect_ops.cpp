/*
 * Rebuilds boxes from the bottom of the page tree upwards, finds the span of word order keys under
 * a block or line, and compares blocks by their first word. Box recomputation changes the tree: it
 * reorders a line's words and writes each new box back on the way up. The key and comparison
 * functions only read.
 */
#include "layout/rect_ops.h"

#include <algorithm>
#include <cmath>

#include "layout/page_tree.h"
#include "model/line_order.h"
#include "model/script_raise.h"

namespace nsPDFData {

namespace {

// Needs at least one child, since the union starts from the front one; RecomputeBox returns before
// this call for a line without any.
RectF UniteWordBoxes(CTextLine& line) {
    MarkJoinedScripts(line);
    OrderLineWords(line.children);
    RectF box = RectOf(*line.children.front());
    for (const CTextBase* child : line.children) box = RectUnion(box, RectOf(*child));
    return box;
}

// Widens the range in place, so one range can gather several lines: keys 7, 3 and 9 turn (65535,
// -1) into (3, 9).
void AddWordKeys(const CTextBase* item, KeyRange& range) {
    const auto* line = AsLine(item);
    if (!line) return;
    for (const CTextBase* child : line->children) {
        const auto* word = AsWord(child);
        if (!word) continue;
        range.first = std::min(range.first, word->orderKey);
        range.last = std::max(range.last, word->orderKey);
    }
}

const CTextWord* FirstWordOfBlock(const CTextBase* block) {
    const auto* b = AsLine(block);
    if (!b || b->members.empty()) return nullptr;
    const auto* para = AsLine(b->members.front());
    if (!para || para->members.empty()) return nullptr;
    const auto* line = AsLine(para->members.front());
    if (!line || line->children.empty()) return nullptr;
    return AsWord(line->children.front());
}

}  // namespace

RectF RecomputeBox(CTextBase& item) {
    CTextLine* container = AsLine(&item);
    if (!container) return RectOf(item);
    // Members take precedence: words held directly by a container that also has members do not
    // count towards its box.
    if (container->members.empty()) {
        if (IsTable(container)) return RectOf(*container);
        if (container->children.empty()) return EmptyRect();
        const RectF box = UniteWordBoxes(*container);
        SetRect(*container, box);
        return box;
    }
    RectF box = EmptyRect();
    bool any = false;
    for (CTextBase* member : container->members) {
        CTextLine* sub = AsLine(member);
        RectF part;
        if (sub && (!sub->members.empty() || !sub->children.empty())) {
            part = RecomputeBox(*sub);
        } else if (IsTable(member)) {
            part = RectOf(*member);
        } else {
            // A wordless line adds nothing, so its stale box cannot stretch the parent.
            continue;
        }
        if (IsEmptyRect(part)) continue;
        box = any ? RectUnion(box, part) : part;
        any = true;
    }
    // If no member counted, the empty box is written here, whereas a wordless line keeps its old
    // one.
    SetRect(*container, box);
    return box;
}

KeyRange BlockKeyRange(const CTextBase& block) {
    KeyRange range;
    const auto* b = AsLine(&block);
    if (!b) return range;
    for (const CTextBase* member : b->members) {
        const auto* para = AsLine(member);
        if (!para) continue;
        for (const CTextBase* line : para->members) AddWordKeys(line, range);
    }
    return range;
}

KeyRange LineKeyRange(const CTextBase& line) {
    KeyRange range;
    AddWordKeys(&line, range);
    return range;
}

bool LessByFirstWordKey(const CTextBase* a, const CTextBase* b) {
    const CTextWord* wa = FirstWordOfBlock(a);
    const CTextWord* wb = FirstWordOfBlock(b);
    // Two blocks without a first word compare as equal, which keeps this a strict weak ordering,
    // as sorting requires.
    if (!wa || !wb) return wa != nullptr && wb == nullptr;
    return wa->orderKey < wb->orderKey;
}

}  // namespace nsPDFData
