#include "writers/xlsx/cell_grid.h"

#include <algorithm>

#include "util/safe_numbers.h"

namespace nsPDFData {

namespace {

constexpr double kCutGapFactor = 0.8;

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

struct PieceCutter {
    const std::vector<RectF>& regions;
    std::vector<PieceGroup>& groups;
    PieceLines& pieceLines;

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
        CutLineIntoPieces(*static_cast<CTextLine*>(item), regions, groups, pieceLines);
    } else if (auto* container = AsLine(item)) {
        // A paragraph inside a cell: its lines.
        if (container->kind == kKindLine) return;
        for (CTextBase* member : container->members) CutItem(member);
    }
}

void TakeIntoColumn(CSortCell& piece, int32_t column, float& right,
                    std::vector<const CSortCell*>& members) {
    piece.column = column;
    // A piece alone in its row (a title) never widens the column.
    if (Right(*piece.item) > right && piece.alone == 0) right = Right(*piece.item);
    members.push_back(&piece);
}

bool FitsColumn(const CSortCell& piece, float right, const std::vector<const CSortCell*>& members) {
    if (piece.column != 0 || !(piece.item->x < right)) return false;
    return std::none_of(members.begin(), members.end(),
                        [&](const CSortCell* m) { return m->row == piece.row; });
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

int32_t AssignColumns(PieceGroup& group, CTable& table) {
    std::stable_sort(group.begin(), group.end(), SortCellBefore);
    int32_t columnCount = 0;
    for (size_t i = 0; i < group.size(); ++i) {
        CSortCell& first = group[i];
        if (first.column != 0) continue;
        ++columnCount;
        std::vector<const CSortCell*> members{&first};
        float right = Right(*first.item);
        if (table.columnEdges.empty()) table.columnEdges.push_back(first.item->x);
        table.columnEdges.push_back(right);
        first.column = columnCount;
        for (size_t j = i + 1; j < group.size(); ++j) {
            if (!FitsColumn(group[j], right, members)) continue;
            TakeIntoColumn(group[j], columnCount, right, members);
            // A wider column may now reach pieces passed over before.
            for (size_t k = i + 1; k < group.size(); ++k) {
                if (FitsColumn(group[k], right, members)) {
                    TakeIntoColumn(group[k], columnCount, right, members);
                }
            }
        }
    }
    return columnCount;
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
    const std::vector<CTextWord*> words = EditableWordsOf(line);
    std::vector<size_t> cuts;
    for (size_t k = 1; k < words.size(); ++k) {
        const float gap = words[k]->x - Right(*words[k - 1]);
        if (gap > kCutGapFactor * words[k]->font.size) cuts.push_back(k);
    }
    if (cuts.empty()) {
        FilePiece(line, regions, groups);
        return;
    }
    cuts.push_back(words.size());
    size_t start = 0;
    for (size_t end : cuts) {
        auto piece = std::make_unique<CPieceLine>();
        for (size_t k = start; k < end; ++k) piece->children.push_back(words[k]);
        piece->x = words[start]->x;
        piece->y = line.y;
        piece->w = Right(*words[end - 1]) - words[start]->x;
        piece->h = line.h;
        FilePiece(*piece, regions, groups);
        pieceLines.push_back(std::move(piece));
        start = end;
    }
}

void CollectPagePieces(const CTextPage& page, const std::vector<RectF>& regions,
                       std::vector<PieceGroup>& groups, PieceLines& pieceLines) {
    PieceCutter cutter{regions, groups, pieceLines};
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
            CutLineIntoPieces(*line, regions, groups, pieceLines);
        }
    }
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
