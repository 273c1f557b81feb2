#pragma once

// Box recomputation, order-key ranges and the sort orders of the layout passes.

#include <cstdint>

#include "model/geometry.h"
#include "model/text_items.h"

namespace nsPDFData {

struct KeyRange {
    int32_t first = 65535;
    int32_t last = -1;
};

// Recomputes an item's box from its members (a line's from its words, which it sorts left to
// right first), writes it into the item and returns it. A line without words keeps its box and
// gives the empty box; a table keeps and gives its own box.
RectF RecomputeBox(CTextBase& item);

// Smallest and largest word order key of a block (its paragraphs' lines' words) or of a line's
// own words; (65535, -1) without words.
KeyRange BlockKeyRange(const CTextBase& block);
KeyRange LineKeyRange(const CTextBase& line);

// Compares the order keys of the blocks' first words (first paragraph, first line, first word).
// A block without a first word sorts after every block that has one.
bool LessByFirstWordKey(const CTextBase* a, const CTextBase* b);
inline bool LessByLeft(const CTextBase* a, const CTextBase* b) {
    return a->x < b->x;
}
inline bool LessByTop(const CTextBase* a, const CTextBase* b) {
    return a->y < b->y;
}
// Ascending order of edge and separator positions, compared as 32-bit floats.
inline bool LessFloat(float a, float b) {
    return a < b;
}

}  // namespace nsPDFData
