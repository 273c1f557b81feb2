/*
 * Turns the straight pieces of a page's graphic groups into two lists of ruling lines, one
 * horizontal and one vertical. SplitRulingLines drives the work: it filters and classifies the
 * pieces, writes a working box into those it keeps, sorts the lists, drops unframed page rules and
 * joins runs. The lists hold pointers to the groups' own pieces, so boxes and merged marks are
 * changed on the page's graphics themselves. The framing tests and the joining stop early, so they
 * need horizontal lines in top order and vertical ones in left order.
 */
#include "layout/ruling_lines.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "layout/text_decorations.h"
#include "model/geometry.h"

namespace nsPDFData {

bool LessByLineTop(const PageGraphic* a, const PageGraphic* b) {
    return a->ruling.y < b->ruling.y;
}

bool LessByLineLeft(const PageGraphic* a, const PageGraphic* b) {
    return a->ruling.x < b->ruling.x;
}

bool LessByGroupTop(const PageGraphicGroup* a, const PageGraphicGroup* b) {
    return a->y < b->y;
}

void SortLinesByTop(LineList& lines) {
    lines.sort(LessByLineTop);
}

void SortLinesByLeft(LineList& lines) {
    lines.sort(LessByLineLeft);
}

PageGraphic* NewUserLine(float x, float y, float width, float height) {
    auto* line = new PageGraphic;
    SetLineBox(*line, {x, y, width, height});
    // The width alone decides the direction: a frame side made 1 wide comes out vertical, anything
    // wider than 2 horizontal.
    line->ruling.horizontal = width > 2;
    line->stroked = false;
    line->lineValue = 0;
    line->width = 0;
    return line;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// A truncated angle above 5 degrees, without converting a float to an int.
bool SlopeTooSteep(float across, float along) {
    return std::atan(static_cast<double>(across) / along) * 180.0 / kPi >= 6.0;
}

// Filled shapes, decorations and frame rectangles under 20 in both directions give no rulings. A
// frame of 15 by 40 still counts, since one long side is enough to keep it.
bool SkipGroup(PageGraphicGroup& group) {
    if (group.filled || group.decoration) return true;
    return IsFrameRectangle(group) && group.w < 20 && group.h < 20;
}

// All three channels must be above 250, so a light tint such as 255, 255, 240 still gives a
// ruling.
bool IsNearWhite(const PageGraphic& piece) {
    return piece.red > 250 && piece.green > 250 && piece.blue > 250;
}

// The stroke width is added to both extents, so a flat line still has a height: points (10, 100)
// and (110, 100) with width 1 give a box at 10, 100 of 101 by 1.
void SetLineBoxFromPoints(PageGraphic& piece, bool horizontal) {
    const PointF a = piece.points[0], b = piece.points[1];
    piece.ruling.horizontal = horizontal;
    piece.ruling.x = std::min(a.x, b.x);
    piece.ruling.y = std::min(a.y, b.y);
    piece.ruling.w = std::fabs(a.x - b.x) + piece.width;
    piece.ruling.h = std::fabs(a.y - b.y) + piece.width;
}

// 1 horizontal, 0 vertical, -1 no ruling line.
int ClassifyPiece(const PageGraphic& piece) {
    const float dy = std::fabs(piece.points[0].y - piece.points[1].y);
    const float dx = std::fabs(piece.points[0].x - piece.points[1].x);
    // A drift of up to 3 is allowed, but the slope counts too: 2 over 30 is about 3.8 degrees and
    // passes, 2 over 10 is about 11.3 and does not.
    if (dy <= 3 && dx > dy) return dy > 0 && SlopeTooSteep(dy, dx) ? -1 : 1;
    // A piece whose two points coincide fails the test above and ends here as vertical, with its
    // stroke width as its length.
    if (dx <= 3) return dx > 0 && dy > 0 && SlopeTooSteep(dx, dy) ? -1 : 0;
    return -1;
}

// Position is measured across a line, Start and Length along it, so the joining code below serves
// both directions.
float Position(const PageGraphic& line, bool horizontal) {
    return horizontal ? line.ruling.y : line.ruling.x;
}

float Start(const PageGraphic& line, bool horizontal) {
    return horizontal ? line.ruling.x : line.ruling.y;
}

float Length(const PageGraphic& line, bool horizontal) {
    return horizontal ? line.ruling.w : line.ruling.h;
}

void SetLength(PageGraphic& line, bool horizontal, float length) {
    (horizontal ? line.ruling.w : line.ruling.h) = length;
}

// One end of a page-wide horizontal rule is enough.
bool HorizontalRuleFramed(const PageGraphic& h, const LineList& vertical) {
    bool left = false, right = false;
    for (const PageGraphic* v : vertical) {
        // Needs the vertical lines sorted by left edge: those before the rule's start are passed
        // over, and the first one beyond its right end finishes the search.
        if (h.ruling.x > v->ruling.x + 5) continue;
        if (v->ruling.x > LineRight(h) + 5) break;
        if (std::fabs(v->ruling.x - h.ruling.x) < 5) {
            left = true;
        } else if (std::fabs(v->ruling.x - LineRight(h)) < 5) {
            right = true;
        }
        if (left && right) break;
    }
    return left || right;
}

// A page-high vertical rule needs both ends.
bool VerticalRuleFramed(const PageGraphic& v, const LineList& horizontal) {
    bool top = false, bottom = false;
    for (const PageGraphic* h : horizontal) {
        if (v.ruling.y > LineBottom(*h) + 5) continue;
        if (h->ruling.y > LineBottom(v) + 5) break;
        if (std::fabs(h->ruling.y - v.ruling.y) < 5) {
            top = true;
        } else if (std::fabs(h->ruling.y - LineBottom(v)) < 5) {
            bottom = true;
        }
        if (top && bottom) break;
    }
    return top && bottom;
}

}  // namespace

bool SplitRulingLines(const GroupList& groups, LineList& horizontal, LineList& vertical,
                      float pageWidth, float pageHeight) {
    if (groups.empty()) return false;
    for (PageGraphicGroup* group : groups) {
        if (SkipGroup(*group)) continue;
        for (PageGraphic* piece : group->pieces) {
            if (piece->curve || IsNearWhite(*piece)) continue;
            const int kind = ClassifyPiece(*piece);
            if (kind < 0) continue;
            SetLineBoxFromPoints(*piece, kind == 1);
            piece->stamp = group->stamp;
            (kind == 1 ? horizontal : vertical).push_back(piece);
        }
    }
    SortLinesByTop(horizontal);
    SortLinesByLeft(vertical);
    // Runs before the joining, so the page-wide test sees single pieces; joining first would let a
    // row of short pieces count as one page rule.
    DropUnframedPageRules(horizontal, vertical, pageWidth, pageHeight);
    JoinLineRuns(horizontal, true);
    JoinLineRuns(vertical, false);
    SortLinesByTop(horizontal);
    SortLinesByLeft(vertical);
    return true;
}

void DropUnframedPageRules(LineList& horizontal, LineList& vertical, float pageWidth,
                           float pageHeight) {
    for (auto it = horizontal.begin(); it != horizontal.end();) {
        const PageGraphic& h = **it;
        // Horizontal rules go first, so the vertical pass below is checked only against those that
        // stayed. On a page 600 wide the check starts at a length of 480.
        if (h.ruling.w >= 0.8f * pageWidth && !HorizontalRuleFramed(h, vertical)) {
            it = horizontal.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = vertical.begin(); it != vertical.end();) {
        const PageGraphic& v = **it;
        if (v.ruling.h >= 0.8f * pageHeight && !VerticalRuleFramed(v, horizontal)) {
            it = vertical.erase(it);
        } else {
            ++it;
        }
    }
}

void JoinLineRuns(LineList& lines, bool horizontal) {
    for (auto start = lines.begin(); start != lines.end();) {
        const PageGraphic& s = **start;
        // The limit hangs on the first line of the run and does not move with later ones, which
        // keeps a run from drifting: with a first line at 100 and a stroke of 1, lines up to 104
        // belong to it and 105 opens the next.
        const float limit = Position(s, horizontal) + s.width + 3;
        auto next = std::next(start);
        while (next != lines.end() && Position(**next, horizontal) <= limit) ++next;
        // The run is a new list of the same pointers, so it can be sorted along the line without
        // disturbing this one, while lengths and merged marks reach the shared lines.
        if (std::distance(start, next) >= 2) MergeCollinearLines(LineList(start, next), horizontal);
        start = next;
    }
    // Short lines are dropped only after joining, so two pieces of 5 that continue one another
    // survive as one line of 10.
    lines.remove_if([horizontal](const PageGraphic* line) {
        return line->ruling.merged || Length(*line, horizontal) <= 6;
    });
}

void MergeCollinearLines(LineList run, bool horizontal) {
    run.sort(horizontal ? LessByLineLeft : LessByLineTop);
    PageGraphic* current = run.front();
    for (auto it = std::next(run.begin()); it != run.end(); ++it) {
        PageGraphic* t = *it;
        const float currentEnd = Start(*current, horizontal) + Length(*current, horizontal);
        const float start = Start(*t, horizontal);
        // Gaps of up to 4 are bridged: a line from 10 to 50 takes in one from 54 to 74 and becomes
        // 64 long, while one starting at 55 becomes the new current line. The larger end is kept
        // because the second line may lie wholly within the first.
        if (currentEnd >= start - 4) {
            const float end = std::max(start + Length(*t, horizontal), currentEnd);
            SetLength(*current, horizontal, end - Start(*current, horizontal));
            current->ruling.pieces.push_back(t);
            t->ruling.merged = true;
        } else {
            current = t;
        }
    }
}

}  // namespace nsPDFData
