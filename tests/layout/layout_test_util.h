#pragma once

// Page-building shorthands for the layout tests, on top of the shared test kit.

#include <string>
#include <vector>

#include "layout/page_tree.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"

namespace layouttest {

using namespace testkit;

// A font of the size: with the fake measure a character or a blank is half the size wide and a
// line 1.2 times the size high.
inline FontSpec SizedFont(float size) {
    FontSpec font;
    font.size = size;
    return font;
}

// Eight words of four letters: 195 wide at size 10.
constexpr const wchar_t* kFullLine = L"aaaa bbbb cccc dddd eeee ffff gggg hhhh";

// A line of the text from x, y at the size.
inline CTextLine* SizedTextLine(const std::wstring& text, float x, float y, float size = 10) {
    return MakeTextLine(text, x, y, SizedFont(size));
}

// A collected line as text collection leaves it: block, paragraph, line.
inline CTextLine* Collected(CTextLine* line) {
    CTextLine* para = MakeContainer(kKindParagraph, {line});
    return MakeContainer(kKindBlock, {para});
}

inline CTextLine* AddCollectedLine(PageBuilder& builder, const std::wstring& text, float x, float y,
                                   const FontSpec& font = {}, int firstKey = 0) {
    CTextLine* line = MakeTextLine(text, x, y, font, firstKey);
    builder.AddItem(Collected(line));
    return line;
}

// A line of one word with an explicit box.
inline CTextLine* BoxLine(const std::wstring& text, float x, float y, float w, float h, int key = 0,
                          float size = 12) {
    FontSpec font;
    font.size = size;
    return MakeLine({MakeWord(text, x, y, w, h, font, {}, key)});
}

inline std::vector<CTextBase*> ToVector(const std::list<CTextBase*>& items) {
    return std::vector<CTextBase*>(items.begin(), items.end());
}

inline CTextLine* Nth(const std::list<CTextBase*>& items, size_t n) {
    auto it = items.begin();
    std::advance(it, static_cast<long>(n));
    return AsLine(*it);
}

// The words of a line joined by single blanks.
inline std::wstring TextOf(const CTextBase* item) {
    std::wstring text;
    const CTextLine* line = AsLine(item);
    if (!line) return text;
    for (const CTextBase* child : line->children) {
        const auto* word = dynamic_cast<const CTextWord*>(child);
        if (!word) continue;
        if (!text.empty()) text += L' ';
        text += word->text;
    }
    return text;
}

// The texts of a paragraph's lines, top to bottom as listed.
inline std::vector<std::wstring> LineTexts(const CTextBase* para) {
    std::vector<std::wstring> texts;
    const CTextLine* p = AsLine(para);
    if (!p) return texts;
    for (const CTextBase* member : p->members) texts.push_back(TextOf(member));
    return texts;
}

// A detected table area around the table, handed to the page (which owns it).
inline CMarkedArea* AddTableArea(CTextPage& page, CLogicTable* table) {
    auto* area = new CMarkedArea;
    SetRect(*area, RectOf(*table));
    area->table = table;
    page.tableAreas.push_back(area);
    return area;
}

}  // namespace layouttest
