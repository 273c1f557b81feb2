/*
 * Places text blocks with known positions and order keys on a test page, and turns the arranged
 * item lists back into plain values that a test can compare. Building goes through the fixture's
 * page builder; the readers take a list of bands, whose members are columns, and leave it
 * unchanged.
 */
#include "structure_test_util.h"

#include "layout/page_tree.h"

namespace structuretest {

namespace {

std::wstring Words(const CTextBase* item) {
    std::wstring text;
    if (const auto* word = dynamic_cast<const CTextWord*>(item)) return word->text;
    const auto* line = dynamic_cast<const CTextLine*>(item);
    if (!line) return text;
    for (const CTextBase* child : line->children)
        text += (text.empty() ? L"" : L" ") + Words(child);
    for (const CTextBase* member : line->members)
        text += (text.empty() ? L"" : L" ") + Words(member);
    return text;
}

}  // namespace

CTextLine* StructureTest::Paragraph(const std::vector<std::wstring>& lines, float x, float y,
                                    float step, int key, int keyGap) {
    auto* paragraph = new CTextLine(kKindParagraph);
    for (const std::wstring& text : lines) {
        CTextLine* line = testkit::MakeTextLine(text, x, y, {}, key);
        // The key moves past the line's words and then by `keyGap`: one-word lines starting at 0
        // with a gap of 10 get 0 and 11, with a gap of 0 they get 0 and 1 and read as continuous
        // text.
        key += static_cast<int>(line->children.size()) + keyGap;
        paragraph->members.push_back(line);
        y += step;
    }
    // Has to follow the loop, since the box is taken from the lines added so far.
    testkit::FitBoxToChildren(*paragraph);
    return builder_->AddItem(testkit::MakeContainer(kKindBlock, {paragraph}));
}

std::vector<RectF> BandBoxes(const ItemList& list) {
    std::vector<RectF> boxes;
    for (const CTextBase* item : list) boxes.push_back(RectOf(*item));
    return boxes;
}

std::vector<size_t> ColumnCounts(const ItemList& list) {
    std::vector<size_t> counts;
    for (const CTextBase* item : list) {
        const auto* band = dynamic_cast<const CTextLine*>(item);
        // An item that is not a line container counts as 0 columns, so it shows up in the
        // comparison.
        counts.push_back(band ? band->members.size() : 0);
    }
    return counts;
}

std::vector<std::wstring> BandTexts(const ItemList& list) {
    std::vector<std::wstring> texts;
    for (const CTextBase* item : list) {
        std::wstring text;
        const auto* band = dynamic_cast<const CTextLine*>(item);
        for (const CTextBase* column : band->members) {
            text += (text.empty() ? L"" : L" | ") + Words(column);
        }
        texts.push_back(text);
    }
    return texts;
}

}  // namespace structuretest
