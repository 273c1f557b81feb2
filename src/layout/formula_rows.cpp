#include "layout/formula_rows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "layout/page_tree.h"
#include "layout/rect_ops.h"
#include "model/script_raise.h"

namespace nsPDFData {

namespace {

using Iter = std::list<CTextBase*>::iterator;

// Sizes within this part of each other count as one size.
constexpr float kRowSameSize = 1.1f;
// Baselines nearer than this part of the size are one baseline (a glyph drawn a hair off).
constexpr float kRowOneBaseline = 0.08f;
// A fraction's numerator and denominator stand at least half a size off the formula's line;
// a logo's lowered letter or a code sign drawn off the baseline stands nearer.
constexpr float kRowLeastStep = 0.5f;
// and at most this part of it: a line of text stands a line's pitch off.
constexpr float kRowMostStep = 0.9f;
// A piece of the formula's line starts within this part of its size of the formula's pieces.
constexpr float kRowMostGap = 1.0f;
// A formula's row holds few words: a crowd of lines cut across baselines is no formula.
constexpr size_t kRowMostWords = 400;

struct Piece {
    Iter at;                       // its block among the page's items
    CTextLine* line = nullptr;     // the block's only line
    float size = 0;                // its largest words'
    std::vector<float> baselines;  // of its words of that size, top down, one per baseline
    RectF box;
    int cluster = -1;
};

CTextLine* SoleLine(CTextBase* item) {
    CTextLine* block = AsLine(item);
    if (!block || IsTable(block) || block->members.size() != 1) return nullptr;
    CTextLine* para = FirstMemberLine(block);
    if (!para || IsTable(para) || para->members.size() != 1) return nullptr;
    CTextLine* line = AsLine(para->members.front());
    return line && !IsTable(line) && !line->children.empty() ? line : nullptr;
}

bool OfSize(float size, float other) {
    return size <= kRowSameSize * other && other <= kRowSameSize * size;
}

// The baseline of `list` within a baseline's reach of `baseline`, or list.size().
size_t FindBaseline(const std::vector<float>& list, float baseline, float size) {
    for (size_t k = 0; k < list.size(); ++k)
        if (std::fabs(list[k] - baseline) < kRowOneBaseline * size) return k;
    return list.size();
}

void AddBaseline(std::vector<float>& list, float baseline, float size) {
    if (FindBaseline(list, baseline, size) == list.size()) list.push_back(baseline);
}

// The line's largest size and the baselines of its words of that size; false where a word
// tells no baseline or size (turned text, a glyph hanging from its origin).
bool ReadPiece(Piece& piece) {
    for (const CTextBase* child : piece.line->children) {
        const CTextWord* word = AsWord(child);
        if (!word || !std::isfinite(word->baseline) || !(word->font.size > 0)) return false;
        piece.size = std::max(piece.size, word->font.size);
    }
    for (const CTextBase* child : piece.line->children) {
        const CTextWord* word = AsWord(child);
        if (OfSize(word->font.size, piece.size))
            AddBaseline(piece.baselines, word->baseline, piece.size);
    }
    std::sort(piece.baselines.begin(), piece.baselines.end());
    piece.box = RectOf(*piece.line);
    return true;
}

// The line runs across baselines half a size or more apart, and on none between them, each
// within a numerator's or a denominator's step of the next: the halves of a fraction alone, set
// apart by the height of both, are not cut from a formula's line.
bool CutsAcross(const Piece& piece) {
    const std::vector<float>& b = piece.baselines;
    if (b.size() < 2) return false;
    for (size_t k = 1; k < b.size(); ++k) {
        const float step = b[k] - b[k - 1];
        if (step < kRowLeastStep * piece.size || step >= kRowMostStep * piece.size) return false;
    }
    return true;
}

bool Near(const RectF& a, const RectF& b, float size) {
    const float shared = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    const float gap = std::max(a.x, b.x) - std::min(a.x + a.w, b.x + b.w);
    return shared > 0 && gap < kRowMostGap * size;
}

struct Cluster {
    float size = 0;
    std::vector<float> baselines;
    RectF box;
    std::vector<size_t> pieces;
    size_t words = 0;
};

// Two words stand over one another, their baselines half a size apart or more.
bool OverOneAnother(const CTextWord& a, const CTextWord& b, float size) {
    if (std::fabs(a.baseline - b.baseline) < kRowLeastStep * size) return false;
    const float overlap = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    return overlap > 0.5f * std::min(a.w, b.w);
}

// Words of the formula's size on two of its baselines stand over one another (a numerator over
// its denominator), and a word of that size over or under none (a sign on the formula's line):
// a stack of scripts, or a fraction in a line of larger text, has no line of its own.
bool HoldsStack(const Cluster& cluster, const std::vector<Piece>& pieces) {
    std::vector<const CTextWord*> words;
    for (size_t p : cluster.pieces)
        for (const CTextBase* child : pieces[p].line->children)
            if (const CTextWord* word = AsWord(child); OfSize(word->font.size, cluster.size))
                words.push_back(word);
    std::vector<bool> stacked(words.size(), false);
    for (size_t i = 0; i < words.size(); ++i)
        for (size_t j = i + 1; j < words.size(); ++j)
            if (OverOneAnother(*words[i], *words[j], cluster.size)) stacked[i] = stacked[j] = true;
    const auto count = std::count(stacked.begin(), stacked.end(), true);
    return count > 0 && static_cast<size_t>(count) < stacked.size();
}

void Add(Cluster& cluster, std::vector<Piece>& pieces, size_t p, int id) {
    Piece& piece = pieces[p];
    piece.cluster = id;
    cluster.box = cluster.pieces.empty() ? piece.box : RectUnion(cluster.box, piece.box);
    cluster.pieces.push_back(p);
    cluster.words += piece.line->children.size();
    for (float baseline : piece.baselines) AddBaseline(cluster.baselines, baseline, cluster.size);
}

// A word of the formula's size on the piece stands over or under one of the cluster's on
// another baseline: a numerator drawn alone over its denominator.
bool StandsOverWord(const Piece& piece, const Cluster& cluster, const std::vector<Piece>& pieces) {
    for (const CTextBase* child : piece.line->children) {
        const CTextWord& a = *AsWord(child);
        if (!OfSize(a.font.size, cluster.size)) continue;
        for (size_t p : cluster.pieces)
            for (const CTextBase* other : pieces[p].line->children) {
                const CTextWord& b = *AsWord(other);
                if (OfSize(b.font.size, cluster.size) && OverOneAnother(a, b, cluster.size))
                    return true;
            }
    }
    return false;
}

// A line in the formula's size beside its pieces, on its baselines only (the formula's line
// before its first fraction), or on one baseline of its own as near to one of the formula's as
// a numerator or a denominator stands, over or under a word of the formula (a numerator drawn
// alone).
bool Joins(const Piece& piece, const Cluster& cluster, const std::vector<Piece>& pieces) {
    if (piece.cluster >= 0 || !OfSize(piece.size, cluster.size)) return false;
    if (!Near(piece.box, cluster.box, cluster.size)) return false;
    bool own = false;
    for (float baseline : piece.baselines) {
        if (FindBaseline(cluster.baselines, baseline, cluster.size) < cluster.baselines.size())
            continue;
        float nearest = kRowMostStep * cluster.size;
        for (float other : cluster.baselines)
            nearest = std::min(nearest, std::fabs(other - baseline));
        if (own || nearest < kRowLeastStep * cluster.size || nearest >= kRowMostStep * cluster.size)
            return false;
        own = true;
    }
    return !own || StandsOverWord(piece, cluster, pieces);
}

// The pieces in top order, with the tallest piece's height: a cluster looks only at the pieces
// whose tops stand within that height above its own top and under its bottom.
struct TopOrder {
    std::vector<size_t> order;
    std::vector<float> tops;
    float tallest = 0;

    explicit TopOrder(const std::vector<Piece>& pieces) : order(pieces.size()) {
        for (size_t p = 0; p < pieces.size(); ++p) order[p] = p;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return pieces[a].box.y < pieces[b].box.y; });
        for (size_t p : order) {
            tops.push_back(pieces[p].box.y);
            tallest = std::max(tallest, pieces[p].box.h);
        }
    }

    // The range of `order` that may share height with `box`.
    std::pair<size_t, size_t> Around(const RectF& box) const {
        const auto from = std::lower_bound(tops.begin(), tops.end(), box.y - tallest);
        const auto to = std::upper_bound(from, tops.end(), box.y + box.h);
        return {static_cast<size_t>(from - tops.begin()), static_cast<size_t>(to - tops.begin())};
    }
};

// Adds the pieces that join the cluster in one look over those beside it; true if any joined.
bool Grow(Cluster& cluster, std::vector<Piece>& pieces, const TopOrder& tops, int id) {
    bool grew = false;
    const auto [from, to] = tops.Around(cluster.box);
    // In the page's order, as the lines were read.
    std::vector<size_t> near(tops.order.begin() + from, tops.order.begin() + to);
    std::sort(near.begin(), near.end());
    for (size_t q : near) {
        Piece& other = pieces[q];
        const bool cuts = other.cluster < 0 && CutsAcross(other) &&
                          OfSize(other.size, cluster.size) &&
                          Near(other.box, cluster.box, cluster.size);
        if (cuts || Joins(other, cluster, pieces)) {
            Add(cluster, pieces, q, id);
            grew = true;
        }
    }
    return grew;
}

// Lines cutting across baselines that touch one another, then the lines on their baselines
// beside them, until none joins; a stopped job looks no further.
std::vector<Cluster> FindClusters(std::vector<Piece>& pieces, const StopToken& stop) {
    const TopOrder tops(pieces);
    std::vector<Cluster> clusters;
    for (size_t p = 0; p < pieces.size(); ++p) {
        if (pieces[p].cluster >= 0 || !CutsAcross(pieces[p])) continue;
        Cluster cluster;
        cluster.size = pieces[p].size;
        const int id = static_cast<int>(clusters.size());
        Add(cluster, pieces, p, id);
        while (cluster.words <= kRowMostWords && !stop.Requested() &&
               Grow(cluster, pieces, tops, id)) {
        }
        if (stop.Requested()) break;
        clusters.push_back(std::move(cluster));
    }
    return clusters;
}

// Destroys the blocks it holds unless they were handed on.
struct MadeBlocks {
    std::list<CTextBase*> blocks;
    ~MadeBlocks() {
        for (CTextBase* block : blocks) delete block;
    }
};

// A block of one paragraph of one empty line, at the end of `blocks`; returns the line.
CTextLine* NewRowBlock(std::list<CTextBase*>& blocks) {
    auto block = std::make_unique<CTextLine>(kKindBlock);
    auto para = std::make_unique<CTextLine>(kKindParagraph);
    auto line = std::make_unique<CTextLine>(kKindLine);
    CTextLine* made = line.get();
    para->members.push_back(line.get());
    line.release();
    block->members.push_back(para.get());
    para.release();
    blocks.push_back(block.get());
    block.release();
    return made;
}

size_t NearestBaseline(const std::vector<float>& baselines, float baseline) {
    size_t nearest = 0;
    for (size_t k = 1; k < baselines.size(); ++k)
        if (std::fabs(baselines[k] - baseline) < std::fabs(baselines[nearest] - baseline))
            nearest = k;
    return nearest;
}

// Sets the cluster's words again as a line per baseline, in blocks that take the place of the
// cluster's blocks.
void SetRows(const Cluster& cluster, std::vector<Piece>& pieces, std::list<CTextBase*>& items) {
    std::vector<float> baselines = cluster.baselines;
    std::sort(baselines.begin(), baselines.end());
    MadeBlocks made;
    std::vector<CTextLine*> rows;
    for (size_t k = 0; k < baselines.size(); ++k) rows.push_back(NewRowBlock(made.blocks));
    for (size_t p : cluster.pieces) {
        CTextLine& line = *pieces[p].line;
        while (!line.children.empty()) {
            // A script goes with the baseline of the word it was raised from (an exponent of a
            // denominator may stand nearer to the formula's line than to its own).
            const CTextWord& word = *AsWord(line.children.front());
            CTextLine& row = *rows[NearestBaseline(baselines, word.baseline + word.raise)];
            row.children.splice(row.children.end(), line.children, line.children.begin());
        }
    }
    size_t k = 0;
    for (auto it = made.blocks.begin(); it != made.blocks.end(); ++k) {
        CTextLine& row = *rows[k];
        if (row.children.empty()) {
            it = DestroyAt(made.blocks, it);
            continue;
        }
        row.firstWordIndex = LineKeyRange(row).first;
        MarkLineScripts(row);
        RecomputeBox(**it);
        ++it;
    }
    items.splice(pieces[cluster.pieces.front()].at, made.blocks);
    for (size_t p : cluster.pieces) DestroyAt(items, pieces[p].at);
}

}  // namespace

void SplitFormulaRows(CTextPage& page) {
    std::vector<Piece> pieces;
    for (Iter it = page.items.begin(); it != page.items.end(); ++it) {
        Piece piece;
        piece.at = it;
        piece.line = SoleLine(*it);
        if (piece.line && ReadPiece(piece)) pieces.push_back(std::move(piece));
    }
    for (const Cluster& cluster : FindClusters(pieces, page.stop)) {
        if (page.stop.Requested()) return;
        if (cluster.words > kRowMostWords || !HoldsStack(cluster, pieces)) continue;
        SetRows(cluster, pieces, page.items);
    }
}

}  // namespace nsPDFData
