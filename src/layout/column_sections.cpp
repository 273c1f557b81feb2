/*
 * Groups a page's blocks into runs that share one column layout and turns each run into a single
 * block with one paragraph per column. The walk in BuildColumnSections keeps one open Section
 * holding its blocks, the gaps they all agree on and the span of their order keys. Each candidate
 * block is matched against those gaps and either extends the section or closes it and opens the
 * next. Blocks with tables end a section and are never merged. Gaps must be computed and the items
 * sorted by top before the walk starts.
 */
#include <algorithm>
#include <cstdint>

#include "layout/column_sections.h"
#include "layout/page_tree.h"

namespace nsPDFData {

namespace {

// Column j of a gap list lies between gaps j-1 and j.
bool LiesInColumn(const CTextBase& para, const RectF& left, const RectF& right, float tolerance) {
    // A column reaches from the middle of its left gap to the middle of its right one, and the
    // tolerance loosens the right edge only. With gaps at x 100 and 300, both 20 wide, the column
    // is 110 to 310: a paragraph from 115 to 311 fits with tolerance 2 but not with 0.
    return para.x > left.x + left.w / 2 && para.x + para.w < right.x + right.w / 2 + tolerance;
}

// Horizontal overlap of a paragraph with column j (negative: the distance to it).
float ColumnOverlap(const CTextBase& para, const RectF& left, const RectF& right) {
    const float from = left.x + left.w / 2;
    const float to = right.x + right.w / 2;
    return std::min(para.x + para.w, to) - std::max(para.x, from);
}

// Takes the first column that holds the paragraph, else the one it overlaps most. The result is a
// valid column index only for a list of two or more gaps; a shorter one gives 0.
size_t ColumnFor(const CTextBase& para, const std::vector<RectF>& gaps) {
    for (size_t j = 1; j < gaps.size(); ++j) {
        if (LiesInColumn(para, gaps[j - 1], gaps[j], 2)) return j - 1;
    }
    size_t best = 0;
    float bestOverlap = 0;
    for (size_t j = 1; j < gaps.size(); ++j) {
        const float overlap = ColumnOverlap(para, gaps[j - 1], gaps[j]);
        // The first column is taken whatever its overlap, since a paragraph outside every column
        // has only negative ones and the least distant must still win. On a tie the column further
        // left stays.
        if (j == 1 || overlap > bestOverlap) {
            best = j - 1;
            bestOverlap = overlap;
        }
    }
    return best;
}

// The blocks are kept as list iterators, which stay valid while other items are erased. The
// starting lo and hi form an empty key range that any real key narrows.
struct Section {
    std::vector<ItemIter> blocks;
    std::vector<RectF> gaps;
    int32_t lo = 65535;
    int32_t hi = -1;

    CTextLine& first() const { return *AsLine(*blocks.front()); }
    std::vector<CTextLine*> lines() const {
        std::vector<CTextLine*> out;
        for (ItemIter it : blocks) out.push_back(AsLine(*it));
        return out;
    }
};

// Overwrites whatever the section held without finishing it, so a section whose blocks still need
// merging goes through CloseSection first.
void OpenSection(Section& section, ItemIter at) {
    const CTextLine& block = *AsLine(*at);
    section.blocks.assign(1, at);
    section.gaps = GapsOf(block);
    const KeyRange range = BlockKeyRange(block);
    section.lo = range.first;
    section.hi = range.last;
}

void CloseSection(CTextPage& page, Section& section, LabelLines labels) {
    if (section.blocks.size() == 1) {
        JoinSingleLineParagraphs(section.first(), labels);
    } else {
        MakeColumnSection(page, section.blocks, section.gaps);
    }
    // After a merge all but the first of these iterators point at erased items, so none may be
    // used again.
    section.blocks.clear();
}

// The intersections of the gaps of two lists that meet or touch, longer list outermost.
std::vector<RectF> MatchGaps(const std::vector<RectF>& candidate,
                             const std::vector<RectF>& section) {
    const bool sectionOuter = section.size() >= candidate.size();
    const std::vector<RectF>& outer = sectionOuter ? section : candidate;
    const std::vector<RectF>& inner = sectionOuter ? candidate : section;
    std::vector<RectF> matches;
    for (const RectF& o : outer) {
        // One gap may meet several of the other list, so the number of matches can exceed either
        // list's length; Joins compares that number with the longer list.
        for (const RectF& i : inner) {
            const RectF& f = sectionOuter ? i : o;
            const RectF& g = sectionOuter ? o : i;
            const RectF meet = RectIntersection(f, g);
            if (meet.w >= 0) matches.push_back(meet);
        }
    }
    return matches;
}

bool Joins(const Section& section, const CTextLine& candidate, const KeyRange& range,
           const std::vector<RectF>& matches) {
    const std::vector<RectF> own = GapsOf(candidate);
    const size_t pairs = matches.size();
    const size_t longer = std::max(own.size(), section.gaps.size());
    // More than two gaps means at least two columns. Here reading order decides too: keys 10 to 40
    // and 30 to 60 interleave, as columns running through both blocks do, while 41 to 60 after 10
    // to 40 must pass ContinuesColumns.
    if (pairs == longer && pairs > 2) {
        const bool interleaves = range.first < section.hi && range.last > section.lo;
        return interleaves || ContinuesColumns(matches, section.lines(), candidate);
    }
    // Two gaps on both sides enclose a single column, where agreeing edges are enough and order
    // keys are not asked.
    return pairs == 2 && own.size() == 2 && section.gaps.size() == 2;
}

}  // namespace

// Looks at the block's members and at the items directly inside them, no deeper.
bool HasTableInMembers(const CTextLine& block) {
    for (const CTextBase* member : block.members) {
        if (IsTable(member)) return true;
        const auto* para = AsLine(member);
        if (!para) continue;
        for (const CTextBase* item : para->members) {
            if (IsTable(item)) return true;
        }
    }
    return false;
}

KeyRange ParagraphKeyRange(const CTextLine& paragraph) {
    KeyRange range;
    for (const CTextBase* member : paragraph.members) {
        const KeyRange line = LineKeyRange(*member);
        range.first = std::min(range.first, line.first);
        range.last = std::max(range.last, line.last);
    }
    return range;
}

// For each column, compares the section's largest key with the candidate's smallest. If the
// section's column ends at key 10, the candidate's must start at 11; a start at 21 rejects the
// candidate at once.
bool ContinuesColumns(const std::vector<RectF>& gaps, const std::vector<CTextLine*>& section,
                      const CTextLine& candidate) {
    bool continued = false;
    for (size_t j = 1; j < gaps.size(); ++j) {
        bool haveA = false, haveC = false;
        int32_t a = 0, c = 0;
        for (const CTextLine* block : section) {
            for (const CTextBase* member : block->members) {
                const auto* para = AsLine(member);
                if (!para || !LiesInColumn(*para, gaps[j - 1], gaps[j], 0)) continue;
                const int32_t last = ParagraphKeyRange(*para).last;
                a = haveA ? std::max(a, last) : last;
                haveA = true;
            }
        }
        // A column with paragraphs on one side only proves nothing and is passed over; if that
        // holds for all columns the answer is false.
        if (!haveA) continue;
        for (const CTextBase* member : candidate.members) {
            const auto* para = AsLine(member);
            if (!para || !LiesInColumn(*para, gaps[j - 1], gaps[j], 0)) continue;
            const int32_t first = ParagraphKeyRange(*para).first;
            c = haveC ? std::min(c, first) : first;
            haveC = true;
        }
        if (!haveC) continue;
        // Widened to 64 bits so that adding one cannot overflow at the largest key.
        if (static_cast<int64_t>(c) != static_cast<int64_t>(a) + 1) return false;
        continued = true;
    }
    return continued;
}

void MakeColumnSection(CTextPage& page, const std::vector<ItemIter>& blocks,
                       const std::vector<RectF>& gaps) {
    if (blocks.empty()) return;
    const size_t columns = gaps.size() >= 2 ? gaps.size() - 1 : 1;
    // Without two gaps there is one column spanning everything.
    const std::vector<RectF> edges =
        gaps.size() >= 2 ? gaps : std::vector<RectF>{RectF{-1e30f, 0, 0, 0}, RectF{1e30f, 0, 0, 0}};
    auto* section = new CTextLine(kKindBlock);
    std::vector<CTextLine*> columnParas;
    // Every column gets its paragraph up front, even if no text lands in it, so paragraph j of the
    // new block stands for column j.
    for (size_t j = 0; j < columns; ++j) {
        columnParas.push_back(new CTextLine(kKindParagraph));
        section->members.push_back(columnParas.back());
    }
    for (ItemIter it : blocks) {
        CTextLine* block = AsLine(*it);
        std::vector<std::vector<CTextLine*>> collected(columns);
        for (CTextBase* member : block->members) {
            CTextLine* para = AsLine(member);
            if (para) collected[ColumnFor(*para, edges)].push_back(para);
        }
        // Merging block by block keeps the order of the blocks within each column. It must come
        // before the block is deleted, while its paragraphs still exist.
        for (size_t j = 0; j < columns; ++j) MergeParagraphsInto(collected[j], *columnParas[j]);
        delete block;
    }
    RecomputeBox(*section);
    *blocks.front() = section;
    // The first block's place in the list now holds the new block; the other places still hold
    // pointers to deleted blocks and are removed.
    for (size_t k = 1; k < blocks.size(); ++k) page.items.erase(blocks[k]);
}

void BuildColumnSections(CTextPage& page, LabelLines labels) {
    auto& items = page.items;
    for (CTextBase* item : items) {
        // This may also merge paragraphs, so it runs on every block before any gaps or key ranges
        // are read.
        if (CTextLine* block = AsLine(item)) ColumnGaps(*block, page.w);
    }
    items.sort(LessByTop);
    // Top-level items that are not containers take no part in sections.
    auto isBlock = [](CTextBase* item) { return AsLine(item) != nullptr; };
    ItemIter it = std::find_if(items.begin(), items.end(), isBlock);
    if (it == items.end()) return;
    Section section;
    OpenSection(section, it);
    // The loop head does not advance, because the table branch can move the walk on by more than
    // one item.
    for (++it; it != items.end();) {
        // A candidate is weighed against every block of the section so far: a stopped job
        // leaves the blocks as they are.
        if (page.stop.Requested()) return;
        if (!isBlock(*it)) {
            ++it;
            continue;
        }
        CTextLine& candidate = *AsLine(*it);
        // Such a section holds just the table's block, since this test comes before any joining.
        // It is left behind unclosed and so unchanged.
        if (HasTableInMembers(section.first())) {
            OpenSection(section, it);
            ++it;
            continue;
        }
        if (HasTableInMembers(candidate)) {
            CloseSection(page, section, labels);
            ItemIter after = std::find_if(std::next(it), items.end(), isBlock);
            if (after == items.end()) {
                OpenSection(section, it);
                it = after;
            } else {
                // The section opens at the block after the table and the walk goes on after
                // it, so that no block is ever compared with, or added to, its own section.
                OpenSection(section, after);
                it = std::next(after);
            }
            continue;
        }
        const KeyRange range = BlockKeyRange(candidate);
        const std::vector<RectF> matches = MatchGaps(GapsOf(candidate), section.gaps);
        if (Joins(section, candidate, range, matches)) {
            section.blocks.push_back(it);
            // The gaps shrink to what all blocks so far share: 100 to 120 meeting 110 to 140
            // leaves 110 to 120, and the next candidate is matched against that.
            section.gaps = matches;
            section.lo = std::min(section.lo, range.first);
            section.hi = std::max(section.hi, range.last);
        } else {
            // Closing erases only the section's own later blocks, so the iterator to the candidate
            // stays valid.
            CloseSection(page, section, labels);
            OpenSection(section, it);
        }
        ++it;
    }
    // The last section has no following candidate to close it.
    CloseSection(page, section, labels);
}

}  // namespace nsPDFData
