#include <algorithm>

#include "layout/column_sections.h"
#include "layout/page_tree.h"
#include "model/script_raise.h"

namespace nsPDFData {

namespace {

using Iter = std::list<CTextBase*>::iterator;

enum class PlaceKind { kAppendWords, kInsertBefore, kInsertAtEnd };

struct Placement {
    PlaceKind kind;
    Iter at;
};

float VerticalOverlap(const CTextBase& a, const CTextBase& b) {
    return RectIntersection(RectOf(a), RectOf(b)).h;
}
float MinHeight(const CTextBase& a, const CTextBase& b) {
    return std::min(a.h, b.h);
}

// Where a source line goes among the target's lines (sorted by top).
Placement PlaceLine(const CTextBase& s, std::list<CTextBase*>& lines) {
    Iter d0 = lines.begin();
    for (Iter d1 = std::next(d0); d1 != lines.end(); d0 = d1, ++d1) {
        const float over0 = VerticalOverlap(s, **d0);
        const float over1 = VerticalOverlap(s, **d1);
        if (over0 > 0.3 * MinHeight(s, **d0)) {
            return {PlaceKind::kAppendWords, over1 > over0 ? d1 : d0};
        }
        if (over1 > 0.3 * MinHeight(s, **d1)) {
            if (over1 > 0.6 * MinHeight(s, **d1)) return {PlaceKind::kAppendWords, d1};
            continue;
        }
        const double t = s.y + 0.4 * s.h;
        if ((*d0)->y + (*d0)->h > t) return {PlaceKind::kInsertBefore, d0};
        if ((*d1)->y + (*d1)->h > t) return {PlaceKind::kInsertBefore, d1};
    }
    if (VerticalOverlap(s, **d0) > 0.6 * MinHeight(s, **d0)) return {PlaceKind::kAppendWords, d0};
    if ((*d0)->y > s.y + s.h) return {PlaceKind::kInsertBefore, d0};
    return {PlaceKind::kInsertAtEnd, lines.end()};
}

bool HoldsWords(const CTextBase* item) {
    return AsLine(item) != nullptr && !IsTable(item);
}

// Inserts an item among lines sorted by top, after those that start no lower.
void InsertByTop(std::list<CTextBase*>& lines, CTextBase* item) {
    auto at = std::find_if(lines.begin(), lines.end(),
                           [item](const CTextBase* line) { return line->y > item->y; });
    lines.insert(at, item);
}

// A line of a row of one-line paragraphs shares a band with a line already joined when their
// boxes overlap over this part of the smaller one's height and their text stands on one
// baseline or as a script beside the other's; one that merely touches it, or whose baseline
// stands a line's step off (a footer's page number set under the lines at its sides), stays a
// line of its own.
constexpr float kLeastRowOverlap = 0.3f;

// Whether the piece stays a line apart from the row: on a baseline of its own, unless it is a
// smaller label that read output keeps in the line it labels.
bool ApartFromRow(const CTextLine& piece, const CTextLine& row, LabelLines labels) {
    if (!StandsOnBaselineOfItsOwn(piece, row)) return false;
    return labels == LabelLines::kApart || !StandsApartAsLine(piece, row);
}

// The joined line the piece shares a band with, the one it overlaps most, or null.
CTextLine* RowOf(const CTextLine& piece, std::list<CTextBase*>& rows, LabelLines labels) {
    CTextLine* best = nullptr;
    float most = 0;
    for (CTextBase* item : rows) {
        CTextLine* row = AsLine(item);
        if (!row || IsTable(row)) continue;
        const float over = VerticalOverlap(piece, *row);
        if (over > kLeastRowOverlap * MinHeight(piece, *row) && over > most &&
            !ApartFromRow(piece, *row, labels)) {
            best = row;
            most = over;
        }
    }
    return best;
}

void AddGap(CTextLine& block, float x, float w) {
    block.columnRects.push_back(new RectF{x, 0, w, 0});
}

bool FirstMemberIsTable(CTextBase* para) {
    CTextLine* line = AsLine(para);
    return line && !line->members.empty() && IsTable(line->members.front());
}

}  // namespace

void MergeParagraphLines(CTextLine& source, CTextLine& target) {
    if (source.members.empty() || target.members.empty()) return;
    source.members.sort(LessByTop);
    target.members.sort(LessByTop);
    auto& lines = target.members;
    for (Iter s = source.members.begin(); s != source.members.end();) {
        CTextBase* item = *s;
        const Placement place = PlaceLine(*item, lines);
        if (place.kind == PlaceKind::kAppendWords) {
            if (HoldsWords(item) && HoldsWords(*place.at)) {
                CTextLine& from = *AsLine(item);
                CTextLine& to = *AsLine(*place.at);
                to.children.splice(to.children.end(), from.children);
                SetRect(to, RectUnion(RectOf(from), RectOf(to)));
                ++s;
            } else {
                s = source.members.erase(s);
                InsertByTop(lines, item);
            }
            continue;
        }
        s = source.members.erase(s);
        lines.insert(place.at, item);
    }
    RecomputeBox(target);
}

void MergeParagraphsInto(std::vector<CTextLine*> paragraphs, CTextLine& target) {
    if (paragraphs.empty()) return;
    std::stable_sort(paragraphs.begin(), paragraphs.end(),
                     [](const CTextLine* a, const CTextLine* b) { return a->x < b->x; });
    // The first paragraph goes to the column's end; later ones are merged line by line.
    target.members.splice(target.members.end(), paragraphs.front()->members);
    for (auto it = std::next(paragraphs.begin()); it != paragraphs.end(); ++it) {
        if (target.members.empty()) {
            target.members.splice(target.members.end(), (*it)->members);
        } else {
            MergeParagraphLines(**it, target);
        }
    }
}

void JoinSingleLineParagraphs(CTextLine& block, LabelLines labels) {
    auto& paras = block.members;
    if (paras.size() < 2) return;
    for (CTextBase* member : paras) {
        CTextLine* para = AsLine(member);
        if (!para || IsTable(para) || para->members.size() != 1) return;
        if (!HoldsWords(para->members.front())) return;
    }
    CTextLine& firstPara = *AsLine(paras.front());
    for (Iter it = std::next(paras.begin()); it != paras.end();) {
        CTextLine& para = *AsLine(*it);
        CTextLine& line = *AsLine(para.members.front());
        CTextLine* row = RowOf(line, firstPara.members, labels);
        if (row) {
            row->children.splice(row->children.end(), line.children);
            SetRect(*row, RectUnion(RectOf(*row), RectOf(line)));
        } else {
            para.members.pop_front();
            InsertByTop(firstPara.members, &line);
        }
        SetRect(firstPara, RectUnion(RectOf(firstPara), RectOf(para)));
        it = DestroyAt(paras, it);
    }
}

void ColumnGaps(CTextLine& block, float pageWidth) {
    auto& paras = block.members;
    if (paras.empty()) return;
    for (RectF* gap : block.columnRects) delete gap;
    block.columnRects.clear();
    paras.sort(LessByLeft);
    AddGap(block, -10, paras.front()->x + 10);
    Iter p = paras.begin();
    for (Iter q = std::next(p); q != paras.end();) {
        const float gap = (*q)->x - ((*p)->x + (*p)->w);
        CTextLine* target = AsLine(*p);
        CTextLine* source = AsLine(*q);
        const bool mergeable = target && source && !IsTable(target) && !IsTable(source) &&
                               !FirstMemberIsTable(target) && !FirstMemberIsTable(source);
        if (gap <= 1 && mergeable) {
            // An empty left paragraph takes the right one's lines rather than losing them.
            if (target->members.empty()) {
                target->members.splice(target->members.end(), source->members);
                RecomputeBox(*target);
            } else {
                MergeParagraphLines(*source, *target);
            }
            q = DestroyAt(paras, q);
        } else {
            AddGap(block, (*p)->x + (*p)->w, std::max(gap, 0.0f));
            p = q;
            ++q;
        }
    }
    const CTextBase& last = *paras.back();
    const float right = last.x + last.w;
    AddGap(block, right, std::max(pageWidth - right + 100, 0.0f));
}

std::vector<RectF> GapsOf(const CTextLine& block) {
    std::vector<RectF> gaps;
    gaps.reserve(block.columnRects.size());
    for (const RectF* gap : block.columnRects) {
        if (gap) gaps.push_back(*gap);
    }
    return gaps;
}

}  // namespace nsPDFData
