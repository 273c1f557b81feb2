#include "writers/xlsx/cell_grid.h"

#include <algorithm>

#include "util/safe_numbers.h"
#include "writers/xlsx/list_marks.h"
#include "writers/xlsx/piece_cuts.h"
#include "writers/xlsx/spanning_pieces.h"

namespace nsPDFData {

namespace {

float Right(const CTextBase& item) {
    return item.x + item.w;
}

float Bottom(const CTextBase& item) {
    return item.y + item.h;
}

RectF BoxOf(const CTextBase& item) {
    return {item.x, item.y, item.w, item.h};
}

// The line's words, or nothing when a child is not a word.
std::vector<CTextWord*> EditableWordsOf(const CTextLine& line) {
    std::vector<CTextWord*> words;
    for (CTextBase* child : line.children) {
        auto* word = AsWord(child);
        if (!word) return {};
        words.push_back(word);
    }
    return words;
}

bool IsLineOfWords(const CTextBase* item) {
    const auto* line = AsLine(item);
    return line && !AsTable(line) && line->kind == kKindLine && !line->children.empty() &&
           EditableWordsOf(*line).size() == line->children.size();
}

void FilePiece(CTextLine& item, const std::vector<RectF>& regions,
               std::vector<PieceGroup>& groups) {
    for (size_t r = 0; r < regions.size() && r < groups.size(); ++r) {
        if (!CoversPiece(regions[r], BoxOf(item))) continue;
        CSortCell piece;
        piece.item = &item;
        groups[r].push_back(piece);
    }
}

// Gathers the lines to cut, in page order, so that cuts can look at the lines around.
struct PieceCutter {
    std::vector<LineCuts>& lines;

    void CutItem(CTextBase* item);
    void CutTable(CLogicTable& table);
};

// Where the page's layout has a table in place of a line, the lines of its cells are cut.
void PieceCutter::CutTable(CLogicTable& table) {
    for (LogicTableCell* cell : table.cells) {
        auto* content = cell ? AsLine(cell->content) : nullptr;
        if (!content) continue;
        if (IsLineOfWords(content)) {
            CutItem(content);
            continue;
        }
        for (CTextBase* member : content->members) CutItem(member);
    }
}

void PieceCutter::CutItem(CTextBase* item) {
    if (auto* table = AsTable(item)) {
        CutTable(*table);
    } else if (IsLineOfWords(item)) {
        lines.push_back(WideGapCuts(*static_cast<CTextLine*>(item)));
    } else if (auto* container = AsLine(item)) {
        // A paragraph inside a cell: its lines.
        if (container->kind == kKindLine) return;
        for (CTextBase* member : container->members) CutItem(member);
    }
}

// Files the pieces of one line: the line itself when it has no cut.
void CutIntoPieces(const LineCuts& cuts, const std::vector<RectF>& regions,
                   std::vector<PieceGroup>& groups, PieceLines& pieceLines) {
    const std::vector<CTextWord*>& words = cuts.words;
    std::vector<size_t> ends;
    for (size_t k = 1; k < words.size(); ++k) {
        if (cuts.cutBefore[k]) ends.push_back(k);
    }
    if (ends.empty() && !cuts.joined) {
        FilePiece(*cuts.line, regions, groups);
        return;
    }
    ends.push_back(words.size());
    size_t start = 0;
    for (size_t end : ends) {
        auto piece = std::make_unique<CPieceLine>();
        for (size_t k = start; k < end; ++k) piece->children.push_back(words[k]);
        piece->x = words[start]->x;
        piece->y = cuts.line->y;
        piece->w = Right(*words[end - 1]) - words[start]->x;
        piece->h = cuts.line->h;
        FilePiece(*piece, regions, groups);
        pieceLines.push_back(std::move(piece));
        start = end;
    }
}

int32_t AssignRows(PieceGroup& group, CTable& table) {
    std::stable_sort(group.begin(), group.end(), SortCellBefore);
    int32_t rowCount = 0;
    for (size_t i = 0; i < group.size(); ++i) {
        CSortCell& first = group[i];
        if (first.row == 0) {
            ++rowCount;
            std::vector<const CSortCell*> row{&first};
            if (table.rowEdges.empty()) table.rowEdges.push_back(first.item->y);
            table.rowEdges.push_back(Bottom(*first.item));
            first.row = rowCount;
            for (size_t j = i + 1; j < group.size(); ++j) {
                CSortCell& other = group[j];
                if (other.row != 0) continue;
                const float overlap = Bottom(*first.item) - other.item->y;
                if (overlap > 0.1 * first.item->h && !OverlapsRowMember(row, other)) {
                    other.row = rowCount;
                    first.alone = 0;
                    other.alone = 0;
                    row.push_back(&other);
                }
            }
        }
        first.sortByRight = 1;
    }
    return rowCount;
}

struct ColumnSpan {
    int32_t number = 0;
    float left = 0;
    float right = 0;
    std::vector<CSortCell*> members;
};

void TakeIntoColumn(CSortCell& piece, bool mayWiden, ColumnSpan& column) {
    piece.column = column.number;
    // A piece alone in its row (a title) or one spanning columns never widens the column.
    if (mayWiden && piece.alone == 0) {
        column.right = std::max(column.right, Right(*piece.item));
        column.left = std::min(column.left, piece.item->x);
    }
    column.members.push_back(&piece);
}

// A piece joins a column it lines up with: it overlaps the span of the column's pieces, and
// its row has no piece there yet.
bool FitsColumn(const CSortCell& piece, const ColumnSpan& column) {
    if (piece.column != 0 || !(piece.item->x < column.right) ||
        !(Right(*piece.item) > column.left)) {
        return false;
    }
    return std::none_of(column.members.begin(), column.members.end(),
                        [&](const CSortCell* m) { return m->row == piece.row; });
}

// Grows the column seeded by group[seed]. Whenever its right edge grows, the later pieces are
// scanned again from the start, so that a row's left piece (which sorts first) is reached
// before its right one and the columns of a row keep the row's order.
void GrowColumn(PieceGroup& group, size_t seed, const std::vector<char>& deferred,
                bool takeDeferred, ColumnSpan& column) {
    CSortCell& first = group[seed];
    first.column = column.number;
    column.left = first.item->x;
    column.right = Right(*first.item);
    column.members.push_back(&first);
    for (size_t j = seed + 1; j < group.size(); ++j) {
        if ((deferred[j] != 0 && !takeDeferred) || !FitsColumn(group[j], column)) continue;
        const float before = column.right;
        TakeIntoColumn(group[j], deferred[j] == 0, column);
        if (column.right > before) j = seed;
    }
}

// What a column's pieces cover: their rows and their left and right edges.
struct ColumnReach {
    int32_t firstRow = 0;
    int32_t lastRow = 0;
    float left = 0;
    float right = 0;
};

ColumnReach ReachOf(const ColumnSpan& column) {
    ColumnReach reach{column.members.front()->row, column.members.front()->row,
                      column.members.front()->item->x, Right(*column.members.front()->item)};
    for (const CSortCell* member : column.members) {
        reach.firstRow = std::min(reach.firstRow, member->row);
        reach.lastRow = std::max(reach.lastRow, member->row);
        reach.left = std::min(reach.left, member->item->x);
        reach.right = std::max(reach.right, Right(*member->item));
    }
    return reach;
}

// A column's head set at its left edge over values set at its right (a spreadsheet's text
// header over its numbers) overlaps none of them, so the two form columns of their own, side
// by side: the head's rows just above the values' rows, nothing between them, and the gap
// narrower than the wider of the two. Such a head joins its values' column. Gives the columns
// kept, each member numbered with the column it is in.
std::vector<size_t> MergeHeadsIntoTheirValues(std::vector<ColumnSpan>& columns) {
    constexpr int32_t kMostHeadRows = 3;
    std::vector<ColumnReach> reach;
    for (const ColumnSpan& column : columns) reach.push_back(ReachOf(column));
    std::vector<size_t> byLeft(columns.size());
    for (size_t c = 0; c < byLeft.size(); ++c) byLeft[c] = c;
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [&](size_t a, size_t b) { return reach[a].left < reach[b].left; });
    std::vector<char> merged(columns.size(), 0);
    for (size_t k = 1; k < byLeft.size(); ++k) {
        const size_t head = byLeft[k - 1];
        const size_t values = byLeft[k];
        const ColumnReach& h = reach[head];
        const ColumnReach& v = reach[values];
        const float gap = v.left - h.right;
        const bool fits = merged[head] == 0 && h.lastRow - h.firstRow < kMostHeadRows &&
                          v.firstRow == h.lastRow + 1 && v.lastRow > v.firstRow && gap > 0 &&
                          gap < std::max(h.right - h.left, v.right - v.left) &&
                          (k + 1 == byLeft.size() || reach[byLeft[k + 1]].left > v.right);
        if (!fits) continue;
        for (CSortCell* member : columns[values].members) {
            columns[head].members.push_back(member);
        }
        columns[values].members.clear();
        reach[head] = ReachOf(columns[head]);
        reach[values] = reach[head];
        byLeft[k] = head;
        merged[values] = 1;
    }
    std::vector<size_t> kept;
    for (size_t c = 0; c < columns.size(); ++c) {
        if (merged[c] == 0) kept.push_back(c);
        for (CSortCell* member : columns[c].members) {
            member->column = columns[c].number;
        }
    }
    return kept;
}

int32_t AssignColumns(PieceGroup& group, CTable& table) {
    std::stable_sort(group.begin(), group.end(), SortCellBefore);
    // A piece alone in its row (a title, a line of text) or one that spans columns waits until
    // the pieces of rows with others have made the columns, then joins the leftmost column it
    // lines up with: taken earlier, it would stretch a column over others, or a narrow title at
    // the right would gather the wide pieces under it into a column of their own.
    std::vector<char> deferred = MarkSpanningPieces(group);
    for (size_t i = 0; i < group.size(); ++i) deferred[i] |= group[i].alone != 0 ? 1 : 0;
    std::vector<size_t> seeds;
    std::vector<ColumnSpan> columns;
    const auto seed = [&](size_t i, bool takeDeferred) {
        columns.emplace_back();
        columns.back().number = static_cast<int32_t>(columns.size());
        GrowColumn(group, i, deferred, takeDeferred, columns.back());
        seeds.push_back(i);
    };
    for (size_t i = 0; i < group.size(); ++i) {
        if (group[i].column == 0 && deferred[i] == 0) seed(i, false);
    }
    for (size_t i = 0; i < group.size(); ++i) {
        if (group[i].column != 0) continue;
        ColumnSpan* leftmost = nullptr;
        for (ColumnSpan& column : columns) {
            if (FitsColumn(group[i], column) && (!leftmost || column.left < leftmost->left)) {
                leftmost = &column;
            }
        }
        if (leftmost) {
            TakeIntoColumn(group[i], false, *leftmost);
        } else {
            seed(i, true);
        }
    }
    const std::vector<size_t> kept = MergeHeadsIntoTheirValues(columns);
    // Columns stand in the order of their first pieces' right edges.
    std::vector<size_t> order(kept);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return seeds[a] < seeds[b]; });
    std::vector<int32_t> numberOf(seeds.size());
    for (size_t c = 0; c < order.size(); ++c) numberOf[order[c]] = static_cast<int32_t>(c) + 1;
    for (CSortCell& piece : group) piece.column = numberOf[piece.column - 1];
    for (size_t c = 0; c < order.size(); ++c) {
        const CTextBase& first = *group[seeds[order[c]]].item;
        if (table.columnEdges.empty()) table.columnEdges.push_back(first.x);
        table.columnEdges.push_back(Right(first));
    }
    return static_cast<int32_t>(order.size());
}

}  // namespace

bool CoversPiece(const RectF& region, const RectF& box) {
    if (TruncateToInt(region.w) == 0 || TruncateToInt(region.h) == 0) return false;
    const float overlapX = std::min(region.x + region.w, box.x + box.w) - std::max(region.x, box.x);
    const float overlapY = std::min(region.y + region.h, box.y + box.h) - std::max(region.y, box.y);
    if (!(overlapX > 0) || !(overlapY > 0)) return false;
    return RatioAbove(overlapX * overlapY, box.w * box.h, static_cast<double>(0.6f));
}

bool OverlapsHorizontally(const RectF& a, const RectF& b) {
    const float overlap = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    return overlap >= 0.3 * std::min(a.w, b.w);
}

bool OverlapsRowMember(const std::vector<const CSortCell*>& row, const CSortCell& piece) {
    return std::any_of(row.begin(), row.end(), [&](const CSortCell* member) {
        return OverlapsHorizontally(BoxOf(*piece.item), BoxOf(*member->item));
    });
}

void CutLineIntoPieces(CTextLine& line, const std::vector<RectF>& regions,
                       std::vector<PieceGroup>& groups, PieceLines& pieceLines) {
    CutIntoPieces(WideGapCuts(line), regions, groups, pieceLines);
}

void CollectPagePieces(const CTextPage& page, const std::vector<RectF>& regions,
                       std::vector<PieceGroup>& groups, PieceLines& pieceLines) {
    std::vector<LineCuts> lines;
    PieceCutter cutter{lines};
    for (CTextBase* item : page.items) {
        if (auto* table = AsTable(item)) {
            cutter.CutTable(*table);
            continue;
        }
        auto* top = AsLine(item);
        if (!top) continue;
        for (CTextBase* member : top->members) {
            auto* second = AsLine(member);
            if (!second) continue;
            for (CTextBase* third : second->members) {
                if (AsTable(third) || IsLineOfWords(third)) {
                    cutter.CutItem(third);
                }
            }
        }
    }
    for (const PageTextBox* box : page.textBoxes) {
        if (auto* table = box ? AsTable(box->item) : nullptr) {
            cutter.CutTable(*table);
        } else if (auto* line = box ? AsLine(box->item) : nullptr) {
            lines.push_back(WideGapCuts(*line));
        }
    }
    JoinListMarks(lines);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const LineCuts& cuts) { return cuts.line == nullptr; }),
                lines.end());
    AddColumnCuts(lines);
    for (const LineCuts& cuts : lines) CutIntoPieces(cuts, regions, groups, pieceLines);
}

void BuildCellTable(PieceGroup& group, CTable& table) {
    const int32_t rowCount = AssignRows(group, table);
    const int32_t columnCount = AssignColumns(group, table);
    table.grid.assign(static_cast<size_t>(rowCount),
                      std::vector<CExcelCell>(static_cast<size_t>(columnCount)));
    for (const CSortCell& piece : group) {
        auto cell = std::make_unique<CShowCell>();
        cell->item = piece.item;
        cell->start.row = piece.row;
        cell->start.column = piece.column;
        cell->end = cell->start;
        table.showCells.push_back(std::move(cell));
        table.grid[piece.row - 1][piece.column - 1].showCellIndex =
            static_cast<int32_t>(table.showCells.size());
    }
}

}  // namespace nsPDFData
