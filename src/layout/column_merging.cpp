#include "layout/column_sections.h"
#include "layout/page_tree.h"

namespace nsPDFData {

namespace {

// Every gap of `more` overlaps exactly one gap of `fewer`, and `fewer` has gaps.
bool GapsAgree(const std::vector<RectF>& more, const std::vector<RectF>& fewer) {
    if (fewer.empty()) return false;
    for (const RectF& m : more) {
        int hits = 0;
        for (const RectF& e : fewer) {
            if (RectIntersection(m, e).w > 0) ++hits;
        }
        if (hits != 1) return false;
    }
    return true;
}

// Moves each paragraph of E into the first paragraph of M that it overlaps horizontally; one
// that overlaps none joins M as a paragraph of its own.
void MergeInto(CTextLine& m, CTextLine& e) {
    for (auto x = e.members.begin(); x != e.members.end();) {
        CTextLine* source = AsLine(*x);
        CTextLine* target = nullptr;
        for (CTextBase* member : m.members) {
            CTextLine* para = AsLine(member);
            if (para && source && RectIntersection(RectOf(*source), RectOf(*para)).w > 0) {
                target = para;
                break;
            }
        }
        if (target && !IsTable(target) && !IsTable(source)) {
            target->members.splice(target->members.end(), source->members);
            x = DestroyAt(e.members, x);
        } else {
            m.members.push_back(*x);
            x = e.members.erase(x);
        }
    }
}

}  // namespace

void MergeBlocksByColumns(CTextPage& page) {
    auto& items = page.items;
    for (CTextBase* item : items) {
        if (CTextLine* block = AsLine(item)) ColumnGaps(*block, page.w);
    }
    items.sort(LessByTop);
    if (items.size() < 2) return;
    ItemIter a = items.begin();
    ItemIter b = std::next(a);
    // Each merge weighs paragraph against paragraph: a stopped job merges no more.
    while (b != items.end() && !page.stop.Requested()) {
        CTextLine* blockA = AsLine(*a);
        CTextLine* blockB = AsLine(*b);
        if (!blockA || !blockB) {
            a = b;
            ++b;
            continue;
        }
        const std::vector<RectF> gapsA = GapsOf(*blockA);
        const std::vector<RectF> gapsB = GapsOf(*blockB);
        const bool aHasMore = gapsA.size() >= gapsB.size();
        const std::vector<RectF>& more = aHasMore ? gapsA : gapsB;
        const std::vector<RectF>& fewer = aHasMore ? gapsB : gapsA;
        if (!GapsAgree(more, fewer)) {
            a = b;
            ++b;
            continue;
        }
        CTextLine& m = aHasMore ? *blockA : *blockB;
        CTextLine& e = aHasMore ? *blockB : *blockA;
        MergeInto(m, e);
        if (aHasMore) {
            b = DestroyAt(items, b);
        } else {
            DestroyAt(items, a);
            a = b;
            ++b;
        }
        RecomputeBox(m);
        ColumnGaps(m, page.w);
    }
}

}  // namespace nsPDFData
