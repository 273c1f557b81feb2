#pragma once

// Small accessors for walking the page tree: page items are blocks, a block's members are
// paragraphs, a paragraph's members are lines and tables, a line's children are words.

#include <list>

#include "model/geometry.h"
#include "model/text_items.h"

namespace nsPDFData {

inline bool IsTable(const CTextBase* item) {
    return AsTable(item) != nullptr;
}

// The first member of a container, or null.
inline CTextLine* FirstMemberLine(CTextBase* item) {
    CTextLine* line = AsLine(item);
    if (!line || line->members.empty()) return nullptr;
    return AsLine(line->members.front());
}

// The first word of a line, or null.
inline CTextWord* FirstWord(CTextBase* item) {
    CTextLine* line = AsLine(item);
    if (!line || line->children.empty()) return nullptr;
    return AsWord(line->children.front());
}

// Removes and destroys the entry at `it`; returns the entry after it.
inline std::list<CTextBase*>::iterator DestroyAt(std::list<CTextBase*>& items,
                                                 std::list<CTextBase*>::iterator it) {
    delete *it;
    return items.erase(it);
}

// Appends a text box holding `item` with the item's box and rotation 0; the page owns the item
// from now on.
inline void AddTextBox(CTextPage& page, CTextBase* item) {
    auto* box = new PageTextBox;
    box->item = item;
    SetRect(*box, RectOf(*item));
    box->rotation = 0;
    page.textBoxes.push_back(box);
}

}  // namespace nsPDFData
