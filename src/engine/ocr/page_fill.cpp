/*
 * Turns the flat word list into page model items in one of two ways. The layout way gathers one
 * line at a time, scales its words to points and wraps it in its own paragraph and block. The text
 * way keeps a block, a paragraph and a line open and closes each into its parent at the engine's
 * end flags. Open items are held by unique_ptr and released into the model's lists once finished.
 */
#include "engine/ocr/page_fill.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "util/font_names.h"
#include "util/text_convert.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::RectF;

namespace {

constexpr float kPixelsToPoints = 0.25f;  // 288 dpi over 72
// In points. The division in MakeLayoutWord is between whole numbers: a point size of 47 gives 11,
// while 18 gives 4, which is raised to 5.
constexpr float kSmallestSize = 5;

void SetBox(CTextBase& item, const RectF& box) {
    item.x = box.x;
    item.y = box.y;
    item.w = box.w;
    item.h = box.h;
}

std::unique_ptr<CTextWord> MakeLayoutWord(const RecognisedWord& r, int32_t orderKey) {
    auto word = std::make_unique<CTextWord>();
    word->x = r.left * kPixelsToPoints;
    word->y = r.top * kPixelsToPoints;
    word->w = (r.right - r.left) * kPixelsToPoints;
    word->h = (r.bottom - r.top) * kPixelsToPoints;
    word->text = Utf8ToWide(r.text);
    word->font.sourceName = Utf8ToWide(r.fontName);
    // Whole points from the row height, as the engine's point size over 4.
    word->font.size = std::max(static_cast<float>(r.pointSize / 4), kSmallestSize);
    word->red = word->green = word->blue = 0;
    word->orderKey = orderKey;
    word->font.italic = r.italic || IsItalicFontName(r.fontName.c_str());
    return word;
}

// The line's first word becomes a text box of its own when the second is less than a quarter
// as tall; only the second word of a line is tested.
void TestDropCapital(CTextLine& line, const CTextWord& second, CTextPage& page) {
    // The caller makes sure the line has a word, and FillPageWithWords puts only CTextWord objects
    // in it, which the cast relies on.
    auto* first = static_cast<CTextWord*>(line.children.front());
    // With a first word 48 high, a second one 12 high changes nothing, and one 11 high makes the
    // first a drop capital.
    if (second.h * 4 >= first->h) return;
    line.children.pop_front();
    auto capital = std::make_unique<CTextLine>(nsPDFData::kKindLine);
    capital->children.push_back(first);
    SetBox(*capital, BoundLineChildren(*capital));
    auto box = std::make_unique<nsPDFData::PageTextBox>();
    box->x = first->x;
    box->y = first->y;
    box->w = first->w;
    box->h = first->h;
    box->item = capital.release();
    page.textBoxes.push_back(box.release());
}

// A finished line goes into a paragraph and a block of its own, all three with the line's box.
void AppendLineBlock(std::unique_ptr<CTextLine> line, CTextPage& page) {
    // The line is null before the first word and after a line closed by its end flag; it has no
    // children when it held only blank words.
    if (!line || line->children.empty()) return;
    const RectF box = BoundLineChildren(*line);
    SetBox(*line, box);
    auto paragraph = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
    auto block = std::make_unique<CTextLine>(nsPDFData::kKindBlock);
    SetBox(*paragraph, box);
    SetBox(*block, box);
    paragraph->members.push_back(line.release());
    block->members.push_back(paragraph.release());
    page.items.push_back(block.release());
}

// Releases the item into the list, or frees it when it is empty. The pointer is null afterwards
// either way, which tells the caller to start a new item. Emptiness is passed in because a line is
// judged by its children, a paragraph or block by its members.
template <typename T>
void AppendUnlessEmpty(std::unique_ptr<CTextLine>& item, T& list, bool empty) {
    if (item && !empty) list.push_back(item.release());
    item.reset();
}

}  // namespace

void FillPageWithWords(const RecognisedWords& words, CTextPage& page) {
    int32_t wordIndex = 0;
    std::unique_ptr<CTextLine> line;
    bool testDropCapital = true;
    for (const RecognisedWord& r : words) {
        // The append also closes a line whose last word carried no end flag.
        if (r.beginsLine || !line) {
            AppendLineBlock(std::move(line), page);
            line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
            line->firstWordIndex = -1;
            testDropCapital = true;
        }
        if (!r.blank) {
            std::unique_ptr<CTextWord> word = MakeLayoutWord(r, wordIndex++);
            // Stays the key of the line's first kept word, even if that word later moves to a text
            // box.
            if (line->firstWordIndex < 0) line->firstWordIndex = word->orderKey;
            // Runs before the second word is added, so the line holds just its first. The flag
            // then goes off whatever the outcome.
            if (testDropCapital && !line->children.empty()) {
                TestDropCapital(*line, *word, page);
                testDropCapital = false;
            }
            line->children.push_back(word.release());
        }
        // Kept outside the blank test, since a blank word can be the one that ends the line.
        if (r.lastInLine) AppendLineBlock(std::move(line), page);
    }
    AppendLineBlock(std::move(line), page);
}

void FillPageWithText(const RecognisedWords& words, CTextPage& page) {
    std::unique_ptr<CTextLine> block, paragraph, line;
    for (const RecognisedWord& r : words) {
        if (r.beginsBlock || !block) block = std::make_unique<CTextLine>(nsPDFData::kKindBlock);
        if (r.beginsParagraph || !paragraph)
            paragraph = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
        if (r.beginsLine || !line) line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
        if (!r.blank) {
            auto word = std::make_unique<CTextWord>();
            word->text = Utf8ToWide(r.text);
            line->children.push_back(word.release());
        }
        // Closing runs from the inside out: a line must reach its paragraph before the paragraph
        // is judged empty or released, and likewise for the block.
        if (r.lastInLine) AppendUnlessEmpty(line, paragraph->members, line->children.empty());
        if (r.lastInParagraph)
            AppendUnlessEmpty(paragraph, block->members, paragraph->members.empty());
        if (r.lastInBlock) AppendUnlessEmpty(block, page.items, block->members.empty());
    }
}

RectF BoundLineChildren(const CTextLine& line) {
    if (line.children.empty()) return RectF{0, 0, -1, 0};
    float left = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    // Children at y 10 and y 14, both 8 high, give top 10 and height 8, although the lowest edge
    // is at 22.
    float height = std::numeric_limits<float>::lowest();
    for (const CTextBase* child : line.children) {
        left = std::min(left, child->x);
        top = std::min(top, child->y);
        right = std::max(right, child->x + child->w);
        height = std::max(height, child->h);
    }
    return RectF{left, top, right - left, height};
}
