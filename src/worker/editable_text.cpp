#include "worker/editable_text.h"

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

const std::list<CTextBase*>* MembersOf(const CTextBase* item) {
    const auto* line = AsLine(item);
    return line ? &line->members : nullptr;
}

bool TableHasContent(const CTextBase* item) {
    const auto* table = AsTable(item);
    if (!table) return false;
    for (const nsPDFData::LogicTableCell* cell : table->cells) {
        if (cell && cell->content) return true;
    }
    return false;
}

// A third-level item: anything but a table or a layout group is text; a table is text when a
// cell has content; a group when one of its members is not a table or is a table with content.
bool IsEditable(const CTextBase* item) {
    if (!item) return false;
    if (item->kind == nsPDFData::kKindTable) return TableHasContent(item);
    if (item->kind != nsPDFData::kKindGroup) return true;
    const auto* members = MembersOf(item);
    if (!members) return false;
    for (const CTextBase* member : *members) {
        if (!member || member->kind != nsPDFData::kKindTable || TableHasContent(member)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool HasNoEditableText(const std::list<CTextBase*>& items) {
    for (const CTextBase* block : items) {
        const auto* paragraphs = MembersOf(block);
        if (!paragraphs) continue;
        for (const CTextBase* paragraph : *paragraphs) {
            const auto* lines = MembersOf(paragraph);
            if (!lines) continue;
            for (const CTextBase* line : *lines) {
                if (IsEditable(line)) return false;
            }
        }
    }
    return true;
}
