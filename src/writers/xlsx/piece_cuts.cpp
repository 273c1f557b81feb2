#include "writers/xlsx/piece_cuts.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace nsPDFData {

namespace {

constexpr double kCutGapFactor = 0.8;
// Printed columns line up to a small fraction of a point; words of running text rarely do.
constexpr float kSameEdge = 0.25f;
// Less than this is no gap: glyphs of one word set next to each other.
constexpr float kLeastGap = 0.1f;
// Rows within this many of a line's heights above or below are its neighbours.
constexpr float kNeighbourReach = 3.5f;
// Rows above a line within this many of its heights set column edges for it.
constexpr float kEdgeReach = 15.0f;
// A page of many lines in one place costs no more than this many looks per line.
constexpr size_t kMostNearRows = 64;
// A blank of a proportional font, in ems (Helvetica's and Arial's; Times' is 0.25).
constexpr float kBlankEm = 0.278f;
// Gaps between these many blanks are the line's word spacing: prose, a label of several
// words; wider ones stand clearly apart, narrower ones are no blank at all.
constexpr float kLeastWordGap = 0.8f;
constexpr float kMostWordGap = 1.8f;
// A line may set its words closer, down to this many blanks (a heading in a tight bold face),
// where two of its gaps agree to this many points.
constexpr float kLeastNarrowSpace = 0.5f;
constexpr float kSameSpace = 0.15f;
// A gap of more than this many ems never groups the digits of one number.
constexpr float kMostDigitGroupGapEm = 0.6f;
// A line of this many words that no wide gap parts is running text.
constexpr size_t kProseWords = 6;
// Rows whose other edge of a channel differs by more than this are ragged there.
constexpr float kRaggedEdge = 1.0f;

float RightOf(const CTextBase& item) {
    return item.x + item.w;
}

float MiddleOf(const CTextBase& item) {
    return item.y + item.h / 2;
}

bool SameEdge(float a, float b) {
    return std::fabs(a - b) <= kSameEdge;
}

bool HasLetterOrDigit(const std::wstring& text) {
    return std::any_of(text.begin(), text.end(), [](wchar_t c) { return std::iswalnum(c) != 0; });
}

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// The count of digits `text` ends with.
size_t TrailingDigits(const std::wstring& text) {
    size_t n = 0;
    while (n < text.size() && IsDigit(text[text.size() - 1 - n])) ++n;
    return n;
}

size_t LeadingDigits(const std::wstring& text) {
    size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    return n;
}

// "15 455", "1 649 692", "0,123 45": digits grouped by a blank (a narrow or no-break one
// too) are one number, whatever lines up with the groups.
bool GroupsOneNumber(const CTextWord& before, const CTextWord& word) {
    const float size = std::max(before.font.size, word.font.size);
    if (word.x - RightOf(before) > kMostDigitGroupGapEm * size) return false;
    const size_t tail = TrailingDigits(before.text);
    const size_t head = LeadingDigits(word.text);
    if (tail == 0 || head == 0) return false;
    // The whole part: a group of one to three digits, then groups of three.
    if (head == 3 && tail <= 3) return true;
    // The decimals: three after the point, then the rest.
    const size_t point = before.text.size() - tail;
    const bool afterPoint =
        point > 0 && (before.text[point - 1] == L'.' || before.text[point - 1] == L',');
    return afterPoint && tail == 3 && head <= 3 && head == word.text.size();
}

// A line's leading number (a listing's line number, an item's number): digits, perhaps
// closed by a full stop or a colon.
bool IsLineNumber(const CTextWord& word) {
    const size_t digits = LeadingDigits(word.text);
    return digits > 0 &&
           (digits == word.text.size() || (digits + 1 == word.text.size() &&
                                           (word.text.back() == L'.' || word.text.back() == L':')));
}

bool SameFont(const CTextWord& a, const CTextWord& b) {
    return a.font.sourceName == b.font.sourceName && a.font.size == b.font.size;
}

// Whether the line's words in the font of `sample` (all its words without one) have letters
// of one advance (a code listing): they stand on a grid of letters, which lines up from row to
// row without being columns. Words of other fonts (a listing's line numbers) do not count.
enum class Grid { kNo, kYes, kUnknown };

Grid LettersOnAGrid(const LineCuts& line, const CTextWord* sample) {
    float advance = 0;
    size_t letters = 0;
    bool alphabetic = false;  // digits alone share one width in most fonts
    for (const CTextWord* word : line.words) {
        if (sample && !SameFont(*word, *sample)) continue;
        if (word->charBoxes.size() != word->text.size() || word->charBoxes.size() < 2) continue;
        for (size_t k = 0; k < word->charBoxes.size(); ++k) {
            const float w = word->charBoxes[k].w;
            if (advance == 0) advance = w;
            if (!(std::fabs(w - advance) <= 0.02f * advance)) return Grid::kNo;
            alphabetic = alphabetic || std::iswalpha(word->text[k]) != 0;
            ++letters;
        }
    }
    return advance > 0 && alphabetic && letters >= 4 ? Grid::kYes : Grid::kUnknown;
}

// A font with too few letters in the line to tell (words of one letter each, digits alone)
// takes the line's look as a whole: letters set one by one on a grid.
bool IsMonospaced(const LineCuts& line, const CTextWord& sample, Grid& whole) {
    const Grid own = LettersOnAGrid(line, &sample);
    if (own != Grid::kUnknown) return own == Grid::kYes;
    if (whole == Grid::kUnknown) whole = LettersOnAGrid(line, nullptr);
    return whole == Grid::kYes;
}

// How wide a gap is against the line's own word spacing: the middle of its gaps of about a
// blank (a justified line stretches them), when wider than a blank of the font.
enum class GapKind { kNoBlank, kWordSpace, kClearlyWider };

struct LineLook {
    std::vector<char> monospaced;  // one per word: its font is monospaced in the line
    float wordSpace = 0;           // 0: a blank of the font
    float narrowSpace = 0;         // the line's word space under a blank, 0: none
};

// Two gaps of the line narrower than a blank yet more than half of one, alike to a hair: the
// line's own word space.
float NarrowSpace(const LineCuts& line) {
    std::vector<float> gaps;
    for (size_t j = 1; j < line.words.size(); ++j) {
        const float gap = line.words[j]->x - RightOf(*line.words[j - 1]);
        const float blank = kBlankEm * line.words[j]->font.size;
        if (line.cutBefore[j] == 0 && gap >= kLeastNarrowSpace * blank &&
            gap < kLeastWordGap * blank)
            gaps.push_back(gap);
    }
    std::sort(gaps.begin(), gaps.end());
    for (size_t j = 1; j < gaps.size(); ++j) {
        if (gaps[j] - gaps[j - 1] <= kSameSpace) return gaps[j - 1];
    }
    return 0;
}

LineLook LookAt(const LineCuts& line) {
    LineLook look;
    look.monospaced.assign(line.words.size(), 0);
    std::vector<size_t> fonts;  // the first word of each font of the line
    Grid whole = Grid::kUnknown;
    for (size_t k = 0; k < line.words.size(); ++k) {
        const CTextWord& word = *line.words[k];
        const auto seen = std::find_if(fonts.begin(), fonts.end(),
                                       [&](size_t f) { return SameFont(*line.words[f], word); });
        if (seen != fonts.end()) {
            look.monospaced[k] = look.monospaced[*seen];
            continue;
        }
        fonts.push_back(k);
        look.monospaced[k] = IsMonospaced(line, word, whole);
    }
    std::vector<float> spaces;
    for (size_t j = 1; j < line.words.size(); ++j) {
        const float gap = line.words[j]->x - RightOf(*line.words[j - 1]);
        const float blank = kBlankEm * line.words[j]->font.size;
        if (line.cutBefore[j] == 0 && gap >= kLeastWordGap * blank && gap <= kMostWordGap * blank) {
            spaces.push_back(gap);
        }
    }
    if (!spaces.empty()) {
        std::nth_element(spaces.begin(), spaces.begin() + spaces.size() / 2, spaces.end());
        look.wordSpace = spaces[spaces.size() / 2];
    }
    look.narrowSpace = NarrowSpace(line);
    return look;
}

GapKind KindOfGap(const LineCuts& line, const LineLook& look, size_t k) {
    const CTextWord& word = *line.words[k];
    const float blank = kBlankEm * word.font.size;
    const float gap = word.x - RightOf(*line.words[k - 1]);
    if (gap < kLeastWordGap * blank) {
        const bool narrowSpace =
            look.narrowSpace > 0 && std::fabs(gap - look.narrowSpace) <= kSameSpace;
        return narrowSpace ? GapKind::kWordSpace : GapKind::kNoBlank;
    }
    return gap <= kMostWordGap * std::max(blank, look.wordSpace) ? GapKind::kWordSpace
                                                                 : GapKind::kClearlyWider;
}

// Only a gap between two words that hold a letter or digit each can part cells: dots or dashes
// leading to a page number line up on a grid of their own. Never inside a number, nor in a
// line of a monospaced font, nor inside a word whose glyphs one run set a little apart.
bool MayPartCells(const LineCuts& line, const LineLook& look, size_t k) {
    const CTextWord& before = *line.words[k - 1];
    const CTextWord& word = *line.words[k];
    if (!HasLetterOrDigit(word.text) || !HasLetterOrDigit(before.text) ||
        !(word.x - RightOf(before) > kLeastGap)) {
        return false;
    }
    // A line number beside a listing stands in a font of its own.
    if ((look.monospaced[k] && SameFont(before, word)) || GroupsOneNumber(before, word))
        return false;
    return word.startsRun || word.x - RightOf(before) >= 0.5f * kBlankEm * word.font.size;
}

// The words of the lines that share one row of the page (the layout may keep the cells of a
// row as lines of their own), left to right; `starts` marks the words that begin a piece
// after something on their left.
struct PageRow {
    float top = 0;
    float bottom = 0;
    std::vector<const CTextWord*> words;
    std::vector<char> starts;
    std::vector<char> text;     // the word holds a letter or digit (no leader dot)
    std::vector<size_t> lines;  // indices of its lines

    float Middle() const { return (top + bottom) / 2; }
};

bool InRow(const PageRow& row, const CTextLine& line) {
    const float overlap = std::min(row.bottom, line.y + line.h) - std::max(row.top, line.y);
    return overlap > 0.5f * std::min(row.bottom - row.top, line.h);
}

void SortRowWords(PageRow& row, const std::vector<LineCuts>& lines) {
    struct Entry {
        const CTextWord* word;
        bool cut;
    };
    std::vector<Entry> entries;
    for (size_t i : row.lines) {
        const LineCuts& line = lines[i];
        for (size_t k = 0; k < line.words.size(); ++k) {
            entries.push_back({line.words[k], k == 0 || line.cutBefore[k] != 0});
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.word->x < b.word->x; });
    row.words.clear();
    row.starts.clear();
    row.text.clear();
    for (size_t k = 0; k < entries.size(); ++k) {
        row.words.push_back(entries[k].word);
        row.starts.push_back(k > 0 && entries[k].cut);
        row.text.push_back(HasLetterOrDigit(entries[k].word->text));
    }
}

// The rows of the page, top to bottom, and the row of each line.
struct PageRows {
    std::vector<PageRow> rows;
    std::vector<size_t> rowOf;
};

PageRows GroupRows(const std::vector<LineCuts>& lines) {
    std::vector<size_t> order(lines.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return MiddleOf(*lines[a].line) < MiddleOf(*lines[b].line);
    });
    PageRows out;
    out.rowOf.resize(lines.size());
    for (size_t i : order) {
        const CTextLine& line = *lines[i].line;
        if (out.rows.empty() || !InRow(out.rows.back(), line)) {
            out.rows.emplace_back();
            out.rows.back().top = line.y;
            out.rows.back().bottom = line.y + line.h;
        }
        PageRow& row = out.rows.back();
        row.top = std::min(row.top, line.y);
        row.bottom = std::max(row.bottom, line.y + line.h);
        row.lines.push_back(i);
        out.rowOf[i] = out.rows.size() - 1;
    }
    for (PageRow& row : out.rows) SortRowWords(row, lines);
    return out;
}

// A gap of a line, [right, x], between the piece it ends (from its left edge `from`) and the
// rest of the line up to the next cut (to `to`). For a gap of a word space, `lead` is the
// line's word before it.
struct ChannelGap {
    float from = 0;
    float right = 0;
    float x = 0;
    float to = 0;
    const CTextWord* lead = nullptr;
};

// Whether the word is the gap's lead word again, at its place: titles that open alike ("The
// article ...", "The editorial ...") line their next words up without any column.
bool RepeatsTheLead(const CTextWord& word, const ChannelGap& gap) {
    return gap.lead && SameEdge(word.x, gap.lead->x) && word.text == gap.lead->text;
}

// How the row carries the gap on: a word of it starting at x after a clear gap (a left-aligned
// column, kLeftEdge), a word ending at `right` before a clear gap (a right-aligned one,
// kRightEdge), both, or neither (0).
// The ragged bits say the row's other side of the gap stands elsewhere within the gap's pieces:
// a column edge, not the same words (or a grid of letters) repeated on the next row, nor a cell
// of another column beside a paragraph's next line. Only words of text border a column: a
// contents title ends and its leader dots start anywhere, in line by chance.
constexpr int kLeftEdge = 1;
constexpr int kRightEdge = 2;
constexpr int kLeftRagged = 4;
constexpr int kRightRagged = 8;

int ChannelEdges(const PageRow& row, const ChannelGap& gap) {
    int edges = 0;
    for (size_t k = 1; k < row.words.size(); ++k) {
        if (!row.text[k - 1] || !row.text[k]) continue;
        const CTextWord& before = *row.words[k - 1];
        const CTextWord& after = *row.words[k];
        if (RepeatsTheLead(before, gap)) continue;
        if (SameEdge(after.x, gap.x) && RightOf(before) < gap.x - kLeastGap) {
            edges |= kLeftEdge;
            if (std::fabs(RightOf(before) - gap.right) > kRaggedEdge && RightOf(before) > gap.from)
                edges |= kLeftRagged;
        }
        if (SameEdge(RightOf(before), gap.right) && after.x > gap.right + kLeastGap) {
            edges |= kRightEdge;
            if (std::fabs(after.x - gap.x) > kRaggedEdge && after.x < gap.to) edges |= kRightRagged;
        }
    }
    return edges;
}

// Whether the rows that carry the gap on with the edge `edge` (row r's neighbours, one after
// the other, up and down) show the other side of the gap somewhere else in one of them: a
// column edge, not the same words or a grid of letters repeated row after row.
bool RaggedDownTheChannel(const PageRows& page, size_t r, const ChannelGap& gap, float reach,
                          int edge) {
    const int ragged = edge << 2;
    const auto walk = [&](int step) {
        size_t q = r;
        for (size_t seen = 0; seen < kMostNearRows; ++seen) {
            const size_t next = q + static_cast<size_t>(step);
            if (next >= page.rows.size() ||
                std::fabs(page.rows[next].Middle() - page.rows[q].Middle()) > reach)
                return false;
            const int edges = ChannelEdges(page.rows[next], gap);
            if ((edges & edge) == 0) return false;
            if ((edges & ragged) != 0) return true;
            q = next;
        }
        return false;
    };
    return walk(-1) || walk(1);
}

// Whether the gap of row r runs on through two rows next to it (both above, both below or one
// on each side), with the same edge of a column in both: a column boundary. Rows of running
// text line a gap up with one neighbour now and then, rarely with two. A gap of the line's
// word spacing needs the channel ragged on its other side too (see above).
bool ChannelThroughRows(const PageRows& page, size_t r, const ChannelGap& gap, float reach,
                        bool needRagged) {
    const auto edges = [&](size_t q) {
        if (q >= page.rows.size() ||
            std::fabs(page.rows[q].Middle() - page.rows[r].Middle()) > reach)
            return 0;
        return ChannelEdges(page.rows[q], gap);
    };
    const size_t none = page.rows.size();
    const size_t above = r >= 1 ? r - 1 : none;
    const size_t second = r >= 2 ? r - 2 : none;
    const std::pair<size_t, size_t> pairs[] = {{above, r + 1}, {second, above}, {r + 1, r + 2}};
    for (const auto& pair : pairs) {
        const int shared = edges(pair.first) & edges(pair.second) & (kLeftEdge | kRightEdge);
        if (shared == 0) continue;
        if (!needRagged) return true;
        for (int edge : {kLeftEdge, kRightEdge}) {
            if ((shared & edge) != 0 && RaggedDownTheChannel(page, r, gap, reach, edge))
                return true;
        }
    }
    return false;
}

// Visits the rows above (and, with `below`, under) row r whose middles lie within `reach`,
// the nearest first; stops when the visit says so.
template <typename Visit>
void VisitNearRows(const PageRows& page, size_t r, float reach, bool below, Visit visit) {
    const float middle = page.rows[r].Middle();
    for (size_t q = r, seen = 0; q-- > 0 && seen < kMostNearRows; ++seen) {
        if (page.rows[q].Middle() < middle - reach) break;
        if (visit(page.rows[q])) return;
    }
    if (!below) return;
    for (size_t q = r + 1, seen = 0; q < page.rows.size() && seen < kMostNearRows; ++q, ++seen) {
        if (page.rows[q].Middle() > middle + reach) break;
        if (visit(page.rows[q])) return;
    }
}

bool CutIntoCells(const PageRow& row) {
    return std::find(row.starts.begin(), row.starts.end(), 1) != row.starts.end();
}

// The gap before word k and the line's pieces on its two sides, as the line is cut so far.
ChannelGap GapAt(const LineCuts& line, size_t k) {
    size_t first = k - 1;
    while (first > 0 && !line.cutBefore[first]) --first;
    size_t last = k;
    while (last + 1 < line.words.size() && !line.cutBefore[last + 1]) ++last;
    return {line.words[first]->x, RightOf(*line.words[k - 1]), line.words[k]->x,
            RightOf(*line.words[last])};
}

// For each word of the line, whether the piece it stands in is running text: as many words of
// letters as a sentence has, the piece's first word no leading number.
std::vector<char> ProsePieces(const LineCuts& line) {
    std::vector<char> prose(line.words.size(), 0);
    for (size_t first = 0; first < line.words.size();) {
        size_t end = first + 1;
        while (end < line.words.size() && !line.cutBefore[end]) ++end;
        size_t wordsOfLetters = 0;
        for (size_t k = first; k < end; ++k) {
            const std::wstring& text = line.words[k]->text;
            wordsOfLetters += std::any_of(text.begin(), text.end(),
                                          [](wchar_t c) { return std::iswalpha(c) != 0; });
        }
        if (wordsOfLetters >= kProseWords) {
            const size_t from = IsLineNumber(*line.words[first]) ? first + 2 : first + 1;
            for (size_t k = from; k < end; ++k) prose[k] = 1;
        }
        first = end;
    }
    return prose;
}

void AddChannelCuts(std::vector<LineCuts>& lines) {
    const PageRows page = GroupRows(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        LineCuts& line = lines[i];
        const LineLook look = LookAt(line);
        // A line of running text that no wider gap parts is cut at no gap of a word space or
        // less (but after its leading number): words of the lines around now and then start
        // at one place. So is a piece of running text that a wider gap set apart (a sentence
        // end stretched in a justified line, the next column of a page of two).
        const bool prose =
            line.words.size() >= kProseWords && !CutIntoCells(page.rows[page.rowOf[i]]);
        const std::vector<char> prosePiece = ProsePieces(line);
        for (size_t k = 1; k < line.words.size(); ++k) {
            if (line.cutBefore[k] || !MayPartCells(line, look, k)) continue;
            const GapKind kind = KindOfGap(line, look, k);
            if (kind != GapKind::kClearlyWider &&
                ((prose && !(k == 1 && IsLineNumber(*line.words[0]))) || prosePiece[k]))
                continue;
            const bool wordSpace = kind == GapKind::kWordSpace;
            ChannelGap gap = GapAt(line, k);
            if (wordSpace) gap.lead = line.words[k - 1];
            if (ChannelThroughRows(page, page.rowOf[i], gap, kNeighbourReach * line.line->h,
                                   wordSpace)) {
                line.cutBefore[k] = 1;
            }
        }
    }
}

bool ColumnStartsAt(const PageRow& row, float x) {
    for (size_t k = 1; k < row.words.size(); ++k) {
        if (row.starts[k] && SameEdge(row.words[k]->x, x)) return true;
    }
    return false;
}

void AddColumnEdgeCuts(std::vector<LineCuts>& lines) {
    const PageRows page = GroupRows(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        LineCuts& line = lines[i];
        const PageRow& own = page.rows[page.rowOf[i]];
        // Only a row already cut into cells.
        if (!CutIntoCells(own)) continue;
        const LineLook look = LookAt(line);
        for (size_t k = 1; k < line.words.size(); ++k) {
            if (line.cutBefore[k] || !MayPartCells(line, look, k)) continue;
            // A word space parts a phrase only where a channel shows it.
            if (KindOfGap(line, look, k) == GapKind::kWordSpace) continue;
            const float x = line.words[k]->x;
            bool edge = false;
            VisitNearRows(page, page.rowOf[i], kEdgeReach * line.line->h, false,
                          [&](const PageRow& row) { return edge = ColumnStartsAt(row, x); });
            if (edge) {
                line.cutBefore[k] = 1;
            }
        }
    }
}

// The x extent of each cell of a row (its words from one piece start to the next) and whether
// it holds a letter or digit (dots leading to a page number line up on a grid of their own).
struct CellSpan {
    float x = 0;
    float right = 0;
    bool text = false;
};

std::vector<CellSpan> CellsOf(const PageRow& row) {
    std::vector<CellSpan> cells;
    for (size_t k = 0; k < row.words.size(); ++k) {
        const CTextWord& word = *row.words[k];
        if (k == 0 || row.starts[k]) cells.push_back({word.x, RightOf(word), false});
        cells.back().right = std::max(cells.back().right, RightOf(word));
        cells.back().text = cells.back().text || HasLetterOrDigit(word.text);
    }
    return cells;
}

// A piece's words [first, last] and a gap before word k among them, in page places.
struct PieceGap {
    float x = 0;       // the piece's left edge
    float before = 0;  // the end of the word before the gap
    float after = 0;   // the start of the word after it
    float right = 0;   // the piece's right edge
};

// Whether the row sets the two sides of the gap as two cells: one of text whose left edge is
// the part before the gap's and that ends before the part after it begins, and a later one
// whose right edge is the part after's and that begins after the part before ends. The inner
// edges lining up are a channel (see above).
bool SetsTheSidesApart(const std::vector<CellSpan>& cells, const PieceGap& gap) {
    // The first cell of the part before: any cell of the part after must follow it.
    size_t c = 0;
    while (c < cells.size() && !(cells[c].text && SameEdge(cells[c].x, gap.x) &&
                                 cells[c].right <= gap.after + kSameEdge))
        ++c;
    for (size_t d = c + 1; d < cells.size(); ++d) {
        const CellSpan& right = cells[d];
        if (right.text && SameEdge(right.right, gap.right) && right.x >= gap.before - kSameEdge)
            return true;
    }
    return false;
}

// Cuts a piece at a gap where two rows next to it (both above, both below or one on each side)
// set its two sides as two cells: a left-aligned text against a right-aligned number leaves
// no channel whose edges line up, yet the outer edges of both cells do ("(10.3-10.7) 15,112"
// over "(2.9-3.1)   210"). Only in a row already cut into cells; the rows as they were before
// this pass, so one cut does not spread to the next row.
void AddSplitCellCuts(std::vector<LineCuts>& lines) {
    const PageRows page = GroupRows(lines);
    std::vector<std::vector<CellSpan>> cells;
    cells.reserve(page.rows.size());
    for (const PageRow& row : page.rows) cells.push_back(CellsOf(row));
    for (size_t i = 0; i < lines.size(); ++i) {
        LineCuts& line = lines[i];
        const size_t r = page.rowOf[i];
        if (cells[r].size() < 2) continue;
        const float reach = kNeighbourReach * line.line->h;
        const auto supports = [&](size_t q, const PieceGap& gap) {
            return q < page.rows.size() &&
                   std::fabs(page.rows[q].Middle() - page.rows[r].Middle()) <= reach &&
                   SetsTheSidesApart(cells[q], gap);
        };
        const size_t none = page.rows.size();
        const size_t above = r >= 1 ? r - 1 : none;
        const size_t second = r >= 2 ? r - 2 : none;
        const std::pair<size_t, size_t> pairs[] = {{above, r + 1}, {second, above}, {r + 1, r + 2}};
        const LineLook look = LookAt(line);
        const std::vector<char> cutBefore = line.cutBefore;
        size_t first = 0;
        for (size_t k = 1; k < line.words.size(); ++k) {
            if (cutBefore[k]) {
                first = k;
                continue;
            }
            if (!MayPartCells(line, look, k)) continue;
            size_t last = k;
            while (last + 1 < line.words.size() && !cutBefore[last + 1]) ++last;
            const PieceGap gap{line.words[first]->x, RightOf(*line.words[k - 1]), line.words[k]->x,
                               RightOf(*line.words[last])};
            for (const auto& pair : pairs) {
                if (supports(pair.first, gap) && supports(pair.second, gap)) {
                    line.cutBefore[k] = 1;
                    break;
                }
            }
        }
    }
}

}  // namespace

LineCuts WideGapCuts(CTextLine& line) {
    LineCuts cuts;
    cuts.line = &line;
    for (CTextBase* child : line.children) {
        auto* word = AsWord(child);
        if (!word) {
            cuts.words.clear();
            break;
        }
        cuts.words.push_back(word);
    }
    cuts.cutBefore.assign(cuts.words.size(), 0);
    for (size_t k = 1; k < cuts.words.size(); ++k) {
        const float gap = cuts.words[k]->x - RightOf(*cuts.words[k - 1]);
        if (gap > kCutGapFactor * cuts.words[k]->font.size) cuts.cutBefore[k] = 1;
    }
    return cuts;
}

void AddColumnCuts(std::vector<LineCuts>& lines) {
    AddChannelCuts(lines);
    AddColumnEdgeCuts(lines);
    AddSplitCellCuts(lines);
}

}  // namespace nsPDFData
