/*
 * Frees page items with what they own, and makes partial copies of lines and tables. After a
 * derived destructor the base one still runs over the inherited lists, so a class that borrows
 * items has to empty those lists first. Deleting a page passes down its trees through the virtual
 * destructors.
 */
#include "model/text_items.h"

#include <unistd.h>

namespace nsPDFData {

std::atomic<int64_t> CTextWord::liveCount_{0};

CTextLine::~CTextLine() {
    for (CTextBase* child : children) delete child;
    for (CTextBase* member : members) delete member;
    for (RectF* rect : columnRects) delete rect;
}

CTextLineCopy::CTextLineCopy(const CTextLine& src) : CTextLine(src.kind) {
    x = src.x;
    y = src.y;
    w = src.w;
    h = src.h;
    firstWordIndex = src.firstWordIndex;
    paragraphFormat = src.paragraphFormat;
    needsFit = src.needsFit;
    if (src.kind == kKindLine) {
        // Setting `ownsWords` later is right only once the source has given up its list; otherwise
        // both would delete the same words.
        children = src.children;  // shared, not copied
    } else if (src.kind == kKindParagraph || src.kind == kKindBlock) {
        // Member lines get copies of their own, so only words are borrowed; a bare word among the
        // members is left out.
        for (const CTextBase* member : src.members) {
            if (const auto* line = AsLine(member)) {
                members.push_back(new CTextLineCopy(*line));
            }
        }
    }
}

CTextLineCopy::~CTextLineCopy() {
    if (ownsWords) {
        for (CTextBase* child : children) delete child;
    }
    // The base destructor runs next and would delete these words, borrowed or already freed.
    children.clear();
    for (CTextBase* member : members) {
        if (ownsWords) {
            // Handed down just before the delete, so that nested copies free their words too.
            if (auto* copy = dynamic_cast<CTextLineCopy*>(member)) copy->ownsWords = true;
        }
        delete member;
    }
    members.clear();
}

CLogicTable::CLogicTable(const CLogicTable& src)
    : CTextLine(kKindTable), rowEdges(src.rowEdges), columnEdges(src.columnEdges) {
    x = src.x;
    y = src.y;
    w = src.w;
    h = src.h;
    cells.reserve(src.cells.size());
    for (const LogicTableCell* cell : src.cells) cells.push_back(new LogicTableCell(*cell));
}

CLogicTable::~CLogicTable() {
    for (LogicTableCell* cell : cells) delete cell;
}

CTextPage::~CTextPage() {
    // The page image lives exactly as long as its page; a failure to remove it is not an error.
    if (!imagePath.empty()) ::unlink(imagePath.c_str());
    for (CTextBase* item : items) delete item;
    for (PageGraphicGroup* group : graphics) delete group;
    for (PageImage* image : images) delete image;
    for (PageTextBox* box : textBoxes) delete box;
    for (CMarkedArea* area : tableAreas) delete area;
}

}  // namespace nsPDFData
