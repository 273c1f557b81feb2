#pragma once

// Reading a converted page the way the writers do, without changing it: the page's items in
// order (blocks, their paragraphs, the lines, tables and layout groups of each paragraph, the
// words of each line; a table's cells in order, each cell's content read like an item), then
// the page's text boxes, each box's item read the same way.

#include <functional>
#include <string>

#include "model/text_items.h"

namespace nsPDFData {

// What a walk tells as it goes; every callback may be left empty.
struct PageWalker {
    // A block, paragraph, line or layout group (its kind says which), before its words and
    // members; `leave` after them.
    std::function<void(const CTextLine&)> enter;
    std::function<void(const CTextLine&)> leave;
    std::function<void(const CTextWord&)> word;
    // A table, before its cells; `leaveTable` after them.
    std::function<void(const CLogicTable&)> table;
    std::function<void(const CLogicTable&)> leaveTable;
    // A cell, before its content.
    std::function<void(const LogicTableCell&)> cell;
    // A text box, before its item.
    std::function<void(const PageTextBox&)> textBox;
};

// One item and everything below it; null items are skipped.
void WalkItem(const CTextBase* item, const PageWalker& walker);

// The page's items, then its text boxes.
void WalkPage(const CTextPage& page, const PageWalker& walker);

// Every word of the page in reading order.
void ForEachWord(const CTextPage& page, const std::function<void(const CTextWord&)>& visit);

}  // namespace nsPDFData
