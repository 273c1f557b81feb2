#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <list>
#include <string>
#include <vector>

#include "model/measure_text.h"
#include "model/page_records.h"
#include "model/rect.h"
#include "model/table_records.h"
#include "util/job_signals.h"

namespace nsPDFData {

enum ItemKind : int32_t {
    kKindWord = 0,
    kKindLine = 1,
    kKindGroup = 2,
    kKindTable = 3,
    kKindParagraph = 4,
    kKindBlock = 5,
    kKindPage = 6,
};

// The paint stamp of a word drawn after everything (see CTextWord::paintStamp).
constexpr int32_t kPaintedLast = INT32_MAX;

class CTextWord;
class CTextLine;
class CLogicTable;

// Base of every page item. Code that walks a tree asks an item for its class through AsWord,
// AsLine and AsTable below: the layout does so millions of times a document, where a
// dynamic_cast costs a search of the class hierarchy each time.
class CTextBase {
public:
    int32_t kind = 0;
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    virtual ~CTextBase() = default;

    // This item as the class asked for, or null.
    virtual CTextWord* WordSelf() { return nullptr; }
    virtual const CTextWord* WordSelf() const { return nullptr; }
    virtual CTextLine* LineSelf() { return nullptr; }
    virtual const CTextLine* LineSelf() const { return nullptr; }
    virtual CLogicTable* TableSelf() { return nullptr; }
    virtual const CLogicTable* TableSelf() const { return nullptr; }

protected:
    explicit CTextBase(int32_t k) : kind(k) {}
    CTextBase(const CTextBase&) = delete;
    CTextBase& operator=(const CTextBase&) = delete;
};

class CTextWord : public CTextBase {
public:
    std::wstring text;
    std::vector<RectF> charBoxes;  // one per code point of `text`, when known
    FontAttr font;
    int32_t linkKind = kLinkNone;
    std::wstring linkTarget;
    int32_t linkAnchor = 0;
    double red = 0;  // text colour as fractions 0..1
    double green = 0;
    double blue = 0;
    int32_t orderKey = 0;  // -1 taken into a table cell, -2 dropped as a duplicate
    // Drawings whose stamp is lower were painted before the word, the rest after it; words
    // that no page drew (OCR) count as painted after every drawing.
    int32_t paintStamp = kPaintedLast;
    bool followsSpace = false;  // the page put a blank (drawn, or a jump of the pen) before it
    bool startsRun = false;     // it began a line, or a text run in the font of the run before
    bool outline = false;       // drawn as outline letters (stroked, not filled) in its colour
    bool highlighted = false;
    double highlightRed = 0;
    double highlightGreen = 0;
    double highlightBlue = 0;
    double highlightValue = 0;
    float measuredWidth = 0;  // 0 = not measured yet
    float measuredHeight = 0;
    float measuredDepth = -1;  // below the baseline; -1 = not measured yet
    float blankWidth = 0;
    float blankHeight = 0;
    float letterSpacing = 0;
    float blankSpacing = 0;
    int32_t letterScale = 100;
    int32_t blankScale = 100;
    int32_t blankCount = 1;  // -1: a tab to `tabPosition` follows instead
    float tabPosition = 0;
    // Where the page set the word's baseline (page y, level text; NaN where unknown), and how
    // far above (+) or below (-) its line's baseline it stands as a script of the line (an
    // exponent, a subscript, a footnote mark), in points; 0 on the line's baseline.
    float baseline = std::numeric_limits<float>::quiet_NaN();
    float raise = 0;

    // Relaxed: a plain count, read only once the threads that make words are joined.
    CTextWord() : CTextBase(kKindWord) { liveCount_.fetch_add(1, std::memory_order_relaxed); }
    ~CTextWord() override { liveCount_.fetch_sub(1, std::memory_order_relaxed); }

    CTextWord* WordSelf() override { return this; }
    const CTextWord* WordSelf() const override { return this; }

    // Words alive in the process, so that tests can see every word freed exactly once.
    static int64_t LiveCount() { return liveCount_.load(std::memory_order_relaxed); }

private:
    static std::atomic<int64_t> liveCount_;
};

enum LineSpacingRule : int32_t {
    kSpacingNone = 0,
    kSpacingSingle = 1,
    kSpacingExact = 2,
    kSpacingMultiple = 3,
};

// A container item: line (1), layout group (2), paragraph (4) or block (5); owns its lists.
class CTextLine : public CTextBase {
public:
    std::list<CTextBase*> children;  // a line's words
    std::list<CTextBase*> members;   // member items of groups, paragraphs and blocks
    std::vector<RectF*> columnRects;
    int32_t firstWordIndex = 0;
    bool paragraphFormat = false;
    bool needsFit = false;
    bool uniformFont = true;
    float naturalHeight = 0;
    float spaceBefore = 0;
    float spaceAfter = 0;
    float leftIndent = 0;
    float rightIndent = 0;
    float firstLineIndent = 0;
    int32_t lineSpacingRule = kSpacingNone;
    float lineSpacing = 0;
    float maxFontSize = 0;
    // Marks drawn beside the group's lines (answer boxes, drawn bullets), placed from its top so
    // that they move with the text when a reader's lines come out taller. Not owned.
    std::vector<PageGraphicGroup*> besideGraphics;

    explicit CTextLine(int32_t k) : CTextBase(k) {}
    ~CTextLine() override;

    CTextLine* LineSelf() override { return this; }
    const CTextLine* LineSelf() const override { return this; }
};

// A re-flowed copy of a line; its words are borrowed from the source unless `ownsWords`.
class CTextLineCopy : public CTextLine {
public:
    bool ownsWords = false;

    explicit CTextLineCopy(const CTextLine& src);
    ~CTextLineCopy() override;
};

// A table: row and column edges ascending, cells in row-major order of their top-left slots.
class CLogicTable : public CTextLine {
public:
    std::vector<float> rowEdges;
    std::vector<float> columnEdges;
    std::vector<LogicTableCell*> cells;  // owned

    CLogicTable() : CTextLine(kKindTable) {}
    // Same box, edges and cell spans, borders and fills; cells without content.
    CLogicTable(const CLogicTable& src);
    ~CLogicTable() override;

    CLogicTable* TableSelf() override { return this; }
    const CLogicTable* TableSelf() const override { return this; }

    int RowCount() const { return rowEdges.empty() ? 0 : static_cast<int>(rowEdges.size()) - 1; }
    int ColumnCount() const {
        return columnEdges.empty() ? 0 : static_cast<int>(columnEdges.size()) - 1;
    }
};

// An item placed on its own rather than in the flow.
struct PageTextBox {
    CTextBase* item = nullptr;  // owned
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    // Degrees counter-clockwise: 90 and 270 turn the text flow; any other angle but 0 slants
    // the box about its centre, behind the page's text (its words stand in the box unturned).
    int32_t rotation = 0;

    PageTextBox() = default;
    PageTextBox(const PageTextBox&) = delete;
    PageTextBox& operator=(const PageTextBox&) = delete;
    ~PageTextBox() { delete item; }
};

// One converted page. Owns items, graphics, images and text boxes; removes its image file.
class CTextPage : public CTextBase {
public:
    std::list<CTextBase*> items;
    std::vector<PageGraphicGroup*> graphics;
    std::list<PageImage*> images;
    std::vector<PageTextBox*> textBoxes;
    std::vector<CMarkedArea*> tableAreas;  // owned: detected areas die with their page
    int32_t pageNumber = 0;
    std::string imagePath;  // UTF-8 path of the rendered page image; removed with the page
    std::vector<CMarkedArea*> imageAreas;       // not owned
    std::list<PageGraphic*> horizontalRulings;  // not owned
    std::list<PageGraphic*> verticalRulings;    // not owned
    bool rulingsReady = false;
    std::list<PageLink*> links;  // not owned
    MeasureTextFn measureText = nullptr;
    // The job's stop request: the layout passes over a crowded page end early once it is raised.
    StopToken stop;

    CTextPage() : CTextBase(kKindPage) {}
    ~CTextPage() override;
};

// A box set more than two degrees off every quarter turn.
inline bool IsSlantedBox(const PageTextBox& box) {
    const int32_t offQuarter = (box.rotation % 90 + 90) % 90;
    return offQuarter > 2 && offQuarter < 88;
}

// Checked casts of page items; null stays null.
inline CTextWord* AsWord(CTextBase* item) {
    return item ? item->WordSelf() : nullptr;
}
inline const CTextWord* AsWord(const CTextBase* item) {
    return item ? item->WordSelf() : nullptr;
}
inline CTextLine* AsLine(CTextBase* item) {
    return item ? item->LineSelf() : nullptr;
}
inline const CTextLine* AsLine(const CTextBase* item) {
    return item ? item->LineSelf() : nullptr;
}
inline CLogicTable* AsTable(CTextBase* item) {
    return item ? item->TableSelf() : nullptr;
}
inline const CLogicTable* AsTable(const CTextBase* item) {
    return item ? item->TableSelf() : nullptr;
}

}  // namespace nsPDFData
