// Recognised words into the page model: boxes, sizes, fonts, drop capitals, blank words and the
// block, paragraph and line structure of both variants.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ocr/font_fit.h"
#include "engine/ocr/page_fill.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

// A word of one line in image pixels; flags say where it stands.
RecognisedWord Word(const std::string& text, int left, int top, int right, int bottom,
                    bool beginsLine = false, bool lastInLine = false) {
    RecognisedWord w;
    w.text = text;
    // Spaces alone, or no text at all, make a word blank, because find_first_not_of finds nothing
    // in either case.
    w.blank = text.find_first_not_of(' ') == std::string::npos;
    w.left = left, w.top = top, w.right = right, w.bottom = bottom;
    // 48 becomes a 12-point font once the fill divides it by four; tests of other sizes overwrite
    // it.
    w.pointSize = 48;
    w.beginsLine = beginsLine;
    w.lastInLine = lastInLine;
    return w;
}

// Words on one line, 100 pixels wide each, side by side.
RecognisedWords Line(const std::vector<std::string>& texts, int top = 800, int height = 48) {
    RecognisedWords words;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Words start 120 pixels apart and are 100 wide, which leaves a gap of 20: the first spans
        // 400 to 500, the second 520 to 620.
        const int left = 400 + static_cast<int>(i) * 120;
        // The flags mark where a line starts and ends, so lines appended to one vector stay
        // separate. A single word carries both flags.
        words.push_back(
            Word(texts[i], left, top, left + 100, top + height, i == 0, i + 1 == texts.size()));
    }
    return words;
}

// Blocks and paragraphs nest through `members`, while a line keeps its words in `children`. The
// walk down checks that each level holds exactly one item, and a cast to a reference throws
// std::bad_cast if an item has another type. The result points into the item's own tree, so the
// page must outlive it.
const CTextLine& OnlyLineOfBlock(const CTextBase* item) {
    const auto& block = dynamic_cast<const CTextLine&>(*item);
    EXPECT_EQ(block.kind, nsPDFData::kKindBlock);
    EXPECT_EQ(block.members.size(), 1u);
    const auto& paragraph = dynamic_cast<const CTextLine&>(*block.members.front());
    EXPECT_EQ(paragraph.kind, nsPDFData::kKindParagraph);
    EXPECT_EQ(paragraph.members.size(), 1u);
    return dynamic_cast<const CTextLine&>(*paragraph.members.front());
}

// Counts forward from the first child, so `index` must be below the number of children.
const CTextWord& WordAt(const CTextLine& line, size_t index) {
    auto it = line.children.begin();
    std::advance(it, index);
    return dynamic_cast<const CTextWord&>(**it);
}

// Joins the words with one space each, so a blank word left in the line would show up as extra
// spaces in the comparison.
std::wstring LineText(const CTextLine& line) {
    std::wstring text;
    for (const CTextBase* child : line.children) {
        if (!text.empty()) text += L' ';
        text += dynamic_cast<const CTextWord&>(*child).text;
    }
    return text;
}

// At 288 dpi a point is 288 / 72 = 4 pixels, so every edge is divided by four: left 400 gives x
// 100, top 800 gives y 200, width 520 - 400 = 120 gives 30 and height 48 gives 12. The two UTF-8
// bytes of the accented letter must arrive as one wide character.
TEST(OcrLayoutFill, ScalesPixelsToPointsAndSetsTheWordRecord) {
    RecognisedWords words = {Word("Caf\xc3\xa9", 400, 800, 520, 848, true, true)};
    // The name is the only font detail set here, so the italic flag expected below has to follow
    // from it.
    words[0].fontName = "Times-Italic";
    CTextPage page;
    FillPageWithWords(words, page);
    // A fatal check, because calling front() on an empty list is undefined.
    ASSERT_EQ(page.items.size(), 1u);
    const CTextWord& word = WordAt(OnlyLineOfBlock(page.items.front()), 0);
    EXPECT_EQ(word.text, L"Caf\u00e9");
    EXPECT_FLOAT_EQ(word.x, 100);
    EXPECT_FLOAT_EQ(word.y, 200);
    EXPECT_FLOAT_EQ(word.w, 30);
    EXPECT_FLOAT_EQ(word.h, 12);
    EXPECT_FLOAT_EQ(word.font.size, 12);
    EXPECT_EQ(word.font.sourceName, L"Times-Italic");
    EXPECT_TRUE(word.font.italic);
    EXPECT_FALSE(word.font.bold);
    EXPECT_EQ(word.red + word.green + word.blue, 0);
}

// The division by four drops the fraction instead of rounding: 23 / 4 = 5.75 gives 5, and 73 / 4 =
// 18.25 gives 18. Results below five are raised to it, so 19 (4.75) and 0 both give 5.
TEST(OcrLayoutFill, SizeIsThePointSizeOverFourAndAtLeastFive) {
    const struct {
        int pointSize;
        float size;
    } cases[] = {{19, 5}, {21, 5}, {23, 5}, {24, 6}, {48, 12}, {73, 18}, {0, 5}};
    for (const auto& c : cases) {
        RecognisedWords words = Line({"word"});
        words[0].pointSize = c.pointSize;
        CTextPage page;
        FillPageWithWords(words, page);
        ASSERT_EQ(page.items.size(), 1u);
        EXPECT_FLOAT_EQ(WordAt(OnlyLineOfBlock(page.items.front()), 0).font.size, c.size)
            << c.pointSize;
    }
}

// Language data without font information: no name, no italic, and never garbage.
TEST(OcrLayoutFill, WordsWithoutFontAttributesGetNoNameAndNoItalic) {
    CTextPage page;
    FillPageWithWords(Line({"plain", "text"}), page);
    const CTextLine& line = OnlyLineOfBlock(page.items.front());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(WordAt(line, i).font.sourceName.empty());
        EXPECT_FALSE(WordAt(line, i).font.italic);
    }
}

TEST(OcrLayoutFill, EveryLineSitsAloneInAParagraphAndBlockWithEqualBoxes) {
    RecognisedWords words = Line({"first", "line"}, 800);
    // A taller second word: the line is as tall as its tallest word, not to its lowest edge.
    RecognisedWords second = Line({"second", "taller"}, 900);
    // From 890 to 960 is 70 pixels, or 17.5 points, and the top edge lies at 890 / 4 = 222.5
    // points. The other word of this line keeps its 48 pixels.
    second[1].top = 890;
    second[1].bottom = 960;
    words.insert(words.end(), second.begin(), second.end());
    CTextPage page;
    FillPageWithWords(words, page);
    ASSERT_EQ(page.items.size(), 2u);
    float expectedHeights[] = {12, 17.5f};
    size_t i = 0;
    for (const CTextBase* item : page.items) {
        const auto& block = dynamic_cast<const CTextLine&>(*item);
        const auto& paragraph = dynamic_cast<const CTextLine&>(*block.members.front());
        const CTextLine& line = OnlyLineOfBlock(item);
        EXPECT_EQ(line.kind, nsPDFData::kKindLine);
        EXPECT_FLOAT_EQ(line.x, 100);
        EXPECT_FLOAT_EQ(line.w, 55);  // 400 to 620 pixels
        // The index advances inside the macro, which is fine because it evaluates its arguments
        // once; it moves on by one per block.
        EXPECT_FLOAT_EQ(line.h, expectedHeights[i++]);
        for (const CTextBase* outer :
             {static_cast<const CTextBase*>(&block), static_cast<const CTextBase*>(&paragraph)}) {
            // Compared exactly, without float tolerance, since the outer boxes have to be the same
            // as the line's.
            EXPECT_EQ(outer->x, line.x);
            EXPECT_EQ(outer->y, line.y);
            EXPECT_EQ(outer->w, line.w);
            EXPECT_EQ(outer->h, line.h);
        }
    }
    EXPECT_FLOAT_EQ(OnlyLineOfBlock(page.items.back()).y, 222.5f);  // the taller word's top
}

// The blank word between "a" and "b" uses up no key, so the keys run 0, 1 on the first line and go
// on with 2, 3 on the second. A line's firstWordIndex equals the key of its first kept word.
TEST(OcrLayoutFill, OrderKeysCountKeptWordsAcrossLines) {
    RecognisedWords words = Line({"a", "  ", "b"}, 800);
    RecognisedWords second = Line({"c", "d"}, 900);
    words.insert(words.end(), second.begin(), second.end());
    CTextPage page;
    FillPageWithWords(words, page);
    ASSERT_EQ(page.items.size(), 2u);
    const CTextLine& first = OnlyLineOfBlock(page.items.front());
    const CTextLine& last = OnlyLineOfBlock(page.items.back());
    EXPECT_EQ(LineText(first), L"a b");
    EXPECT_EQ(WordAt(first, 0).orderKey, 0);
    EXPECT_EQ(WordAt(first, 1).orderKey, 1);
    EXPECT_EQ(WordAt(last, 0).orderKey, 2);
    EXPECT_EQ(WordAt(last, 1).orderKey, 3);
    EXPECT_EQ(first.firstWordIndex, 0);
    EXPECT_EQ(last.firstWordIndex, 2);
}

// The blank words carry the flags that open and close their line, yet no empty block may remain
// for it.
TEST(OcrLayoutFill, ALineOfBlankWordsIsDropped) {
    RecognisedWords words = Line({" ", "  "}, 700);
    RecognisedWords kept = Line({"kept"}, 800);
    words.insert(words.end(), kept.begin(), kept.end());
    CTextPage page;
    FillPageWithWords(words, page);
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(LineText(OnlyLineOfBlock(page.items.front())), L"kept");
}

// The test is on height: four times 48 is 192, less than 200, so the first word moves to a text
// box. Its box is in points like the others: 100 pixels wide gives 25, 200 tall gives 50.
TEST(OcrLayoutFill, ATallFirstWordBecomesADropCapitalTextBox) {
    // "L" is 200 pixels tall, "orem" 48: less than a quarter, so "L" leaves the line.
    RecognisedWords words = Line({"L", "orem", "ip"}, 800);
    words[0].bottom = 1000;
    // At 10 pixels it is less than a quarter of the 48 of "orem", so testing this pair as well
    // would wrongly take "orem" out of the line.
    words[2].bottom = 810;  // a third small word is not tested again
    CTextPage page;
    FillPageWithWords(words, page);
    ASSERT_EQ(page.textBoxes.size(), 1u);
    const nsPDFData::PageTextBox& box = *page.textBoxes.front();
    // The text box holds the line directly, with no block or paragraph around it.
    const auto& capitalLine = dynamic_cast<const CTextLine&>(*box.item);
    EXPECT_EQ(capitalLine.kind, nsPDFData::kKindLine);
    EXPECT_EQ(LineText(capitalLine), L"L");
    EXPECT_EQ(box.rotation, 0);
    EXPECT_FLOAT_EQ(box.x, 100);
    EXPECT_FLOAT_EQ(box.y, 200);
    EXPECT_FLOAT_EQ(box.w, 25);
    EXPECT_FLOAT_EQ(box.h, 50);
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(LineText(OnlyLineOfBlock(page.items.front())), L"orem ip");
}

// The comparison is strict: 4 * 48 = 192 equals the first word's height, so the word stays in its
// line.
TEST(OcrLayoutFill, AQuarterAsTallIsNoDropCapital) {
    RecognisedWords words = Line({"T", "wo"}, 800);
    words[0].bottom = 800 + 4 * 48;  // exactly four times as tall
    CTextPage page;
    FillPageWithWords(words, page);
    EXPECT_TRUE(page.textBoxes.empty());
    EXPECT_EQ(LineText(OnlyLineOfBlock(page.items.front())), L"T wo");
}

// The left edge is the smallest x, 10, and the width reaches the furthest right edge, 30 + 10 =
// 40, which gives 30. The top is the smallest y, 15. The height is the largest single height, 10;
// measured down to the lowest edge, 40 + 8 = 48, it would be 33.
TEST(OcrLayoutFill, BoundLineChildrenTakesTheTallestChildNotTheLowestEdge) {
    CTextLine line(nsPDFData::kKindLine);
    const float boxes[][4] = {{10, 20, 5, 10}, {30, 15, 10, 4}, {18, 40, 2, 8}};
    for (const auto& b : boxes) {
        auto* word = new CTextWord;
        word->x = b[0], word->y = b[1], word->w = b[2], word->h = b[3];
        line.children.push_back(word);
    }
    const nsPDFData::RectF box = BoundLineChildren(line);
    EXPECT_FLOAT_EQ(box.x, 10);
    EXPECT_FLOAT_EQ(box.y, 15);
    EXPECT_FLOAT_EQ(box.w, 30);
    EXPECT_FLOAT_EQ(box.h, 10);
}

// The text variant: two blocks, the first with two paragraphs, one of them ending in a line of
// blank words.
TEST(OcrTextFill, KeepsTheEngineBlocksAndParagraphsWithTextOnly) {
    RecognisedWords words;
    // The letters b, p and l stand for block, paragraph and line: `starts` sets the flags for what
    // the word opens, `ends` for what it closes. "bpl" opens all three, and an empty string sets
    // none.
    auto add = [&](const std::string& text, const std::string& starts, const std::string& ends) {
        RecognisedWord w = Word(text, 400, 800, 500, 848);
        w.beginsBlock = starts.find('b') != std::string::npos;
        w.beginsParagraph = starts.find('p') != std::string::npos;
        w.beginsLine = starts.find('l') != std::string::npos;
        w.lastInBlock = ends.find('b') != std::string::npos;
        w.lastInParagraph = ends.find('p') != std::string::npos;
        w.lastInLine = ends.find('l') != std::string::npos;
        words.push_back(w);
    };
    add("One", "bpl", "");
    add("two", "", "l");
    add("three", "l", "lp");
    add("  ", "pl", "lp");  // a paragraph of one blank line: dropped
    add("Four", "pl", "lpb");
    add(" ", "bpl", "lpb");  // a block of nothing: dropped
    add("Five", "bpl", "lpb");
    CTextPage page;
    FillPageWithText(words, page);
    // Three blocks went in and the blank one is gone. The first keeps two of its three paragraphs:
    // one with the lines "One two" and "three", and one with "Four".
    ASSERT_EQ(page.items.size(), 2u);
    const auto& first = dynamic_cast<const CTextLine&>(*page.items.front());
    EXPECT_EQ(first.kind, nsPDFData::kKindBlock);
    ASSERT_EQ(first.members.size(), 2u);
    const auto& paragraph = dynamic_cast<const CTextLine&>(*first.members.front());
    EXPECT_EQ(paragraph.kind, nsPDFData::kKindParagraph);
    ASSERT_EQ(paragraph.members.size(), 2u);
    const auto& line = dynamic_cast<const CTextLine&>(*paragraph.members.front());
    EXPECT_EQ(LineText(line), L"One two");
    const CTextWord& word = WordAt(line, 0);
    // The input word did have a box 100 pixels wide and a point size of 48, so the zeros show that
    // the text variant leaves them out.
    EXPECT_EQ(word.w, 0);  // no box, no font
    EXPECT_TRUE(word.font.sourceName.empty());
    EXPECT_EQ(word.font.size, 0);
    const auto& last = dynamic_cast<const CTextLine&>(*page.items.back());
    const auto& lastLine = dynamic_cast<const CTextLine&>(
        *dynamic_cast<const CTextLine&>(*last.members.front()).members.front());
    EXPECT_EQ(LineText(lastLine), L"Five");
}

TEST(OcrFill, NoWordsLeaveThePageEmpty) {
    CTextPage layout, text;
    FillPageWithWords({}, layout);
    FillPageWithText({}, text);
    EXPECT_TRUE(layout.items.empty());
    EXPECT_TRUE(layout.textBoxes.empty());
    EXPECT_TRUE(text.items.empty());
}

// Words of the page's blocks are set in Times New Roman at the fitted size, unless no size was
// found; drop capitals in text boxes keep the engine's font.
TEST(OcrFontFit, BlockWordsTakeTheFittedSizeAndTextBoxesKeepTheirs) {
    // "L" at 200 pixels against 48 leaves the line as a drop capital, so only the other three
    // words remain in the block.
    RecognisedWords words = Line({"L", "orem", "fits", "stays"}, 800);
    words[0].bottom = 1000;
    words[0].fontName = "Engine";
    CTextPage page;
    FillPageWithWords(words, page);
    // Fitting works on a page that is already filled. The callback returns -1 for "stays", meaning
    // no size was found, so that word keeps 48 / 4 = 12 but still takes the new font name; the
    // others become 9.
    FitRecognisedFontSizes(
        page, [](const CTextWord& word) { return word.text == L"stays" ? -1.0f : 9.0f; });
    const CTextLine& line = OnlyLineOfBlock(page.items.front());
    ASSERT_EQ(LineText(line), L"orem fits stays");
    const float sizes[] = {9, 9, 12};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(WordAt(line, i).font.sourceName, L"Times New Roman");
        EXPECT_FLOAT_EQ(WordAt(line, i).font.size, sizes[i]);
    }
    ASSERT_EQ(page.textBoxes.size(), 1u);
    const auto& capital = dynamic_cast<const CTextLine&>(*page.textBoxes.front()->item);
    // The callback would have given 9 for "L" too, so the unchanged name and size show that text
    // boxes are passed over.
    EXPECT_EQ(WordAt(capital, 0).font.sourceName, L"Engine");
    EXPECT_FLOAT_EQ(WordAt(capital, 0).font.size, 12);
}

}  // namespace
