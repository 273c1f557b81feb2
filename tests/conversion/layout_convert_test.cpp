// Page conversion end to end on documents printed by LibreOffice: the layout passes of each
// output format give a drop capital its own text box or seat it in its paragraph, keep one copy
// of text printed twice, read
// a two-column section column by column, and put underline, strike-through and highlight on
// the right words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/page_conversion.h"
#include "page_walk.h"
#include "support/checkout_paths.h"
#include "support/fake_measure.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using page_walk::ReadingOrderWords;
using page_walk::SplitWords;
using page_walk::Texts;

namespace {

struct Job {
    int format;  // an OutputFormat code
    int layoutMode;
};

std::string Name(const Job& job) {
    return "format " + std::to_string(job.format) + " mode " + std::to_string(job.layoutMode);
}

// Opens a fixture of tests/data/layout and converts its first page as a job of that format
// would (tables on, found automatically).
class LayoutFixture {
public:
    LayoutFixture(const std::string& name, const Job& job) {
        converter_.options.format = static_cast<OutputFormat>(job.format);
        converter_.options.layoutMode = job.layoutMode;
        converter_.options.measureText = testkit::FakeMeasure;
        const std::string path = std::string(PAGINOR_TEST_DATA) + "/layout/" + name + ".pdf";
        EXPECT_EQ(OpenDocument(converter_, path, "", ""), 1) << path;
        converter_.options.tableDetection = true;
        page_ = ConvertPage(converter_, 1);
    }
    const CTextPage& page() const { return *page_; }
    bool ok() const { return page_ != nullptr; }

private:
    CPdfConverter converter_;
    CTextPage* page_ = nullptr;
};

// The lines (items with words) at or below `item`, through paragraphs and layout groups.
void CollectLines(const nsPDFData::CTextBase* item, std::vector<const CTextLine*>& lines) {
    const auto* line = dynamic_cast<const CTextLine*>(item);
    if (!line) return;
    if (!line->children.empty()) {
        lines.push_back(line);
        return;
    }
    for (const auto* member : line->members) CollectLines(member, lines);
}

std::vector<const CTextLine*> LinesOf(const nsPDFData::CTextBase* item) {
    std::vector<const CTextLine*> lines;
    CollectLines(item, lines);
    return lines;
}

// The lines of the page's blocks in reading order, each as its words.
std::vector<std::vector<const CTextWord*>> BlockLines(const CTextPage& page) {
    std::vector<std::vector<const CTextWord*>> lines;
    for (const auto* block : page.items)
        for (const CTextLine* line : LinesOf(block)) {
            lines.emplace_back();
            for (const auto* child : line->children)
                lines.back().push_back(static_cast<const CTextWord*>(child));
        }
    return lines;
}

// The page's blocks, without the spacers that flow analysis puts between them.
std::vector<const CTextLine*> Blocks(const CTextPage& page) {
    std::vector<const CTextLine*> blocks;
    for (const auto* item : page.items) {
        const auto* block = dynamic_cast<const CTextLine*>(item);
        if (block && block->kind == nsPDFData::kKindBlock) blocks.push_back(block);
    }
    return blocks;
}

// The layout groups of a paragraph that hold lines (spacers hold none).
size_t GroupCount(const CTextLine& para) {
    size_t count = 0;
    for (const auto* member : para.members) {
        const auto* group = dynamic_cast<const CTextLine*>(member);
        if (group && group->kind == nsPDFData::kKindGroup && !group->members.empty()) ++count;
    }
    return count;
}

// The fixture's three paragraphs that open with an initial, and the plain one, each initial
// left out: "O" glued to the lower-case rest of its word, "T" to a rest set in capitals, and "A"
// a word of its own with a blank drawn after it.
const std::wstring kDropCapText =
    L"nce upon a time a paragraph began with a big initial letter that reached down over three "
    L"lines of text, and the words beside it ran on and on so that the paragraph filled four or "
    L"five lines of the page before it came to its end at last, well below the foot of the big "
    L"letter, where the lines run the full width of the column again. A second paragraph "
    L"follows in plain type without any initial. "
    L"HIS paragraph opens as papers of one society open theirs: the rest of its first word is "
    L"set in capitals, and the big letter and those capitals are one word of the page, with "
    L"nothing between them in its text, though they stand apart on the line and the words "
    L"beside them run on over three lines. "
    L"big letter may also be a word of its own, and then a blank parts it from the words that "
    L"follow it, which run on beside it as the others do, down over the lines of text until the "
    L"paragraph reaches its end below it.";
const std::vector<std::wstring> kInitials = {L"O", L"T", L"A"};

// The words in reading order with the initials taken out.
std::vector<const CTextWord*> WithoutInitials(const std::vector<const CTextWord*>& words) {
    std::vector<const CTextWord*> rest;
    for (const CTextWord* word : words)
        if (word->font.size < 40) rest.push_back(word);
    return rest;
}

// The layout group at or below `item` whose first line opens with `word`, or null.
const CTextLine* GroupOpenedBy(const nsPDFData::CTextBase* item, const CTextWord& word) {
    const auto* line = dynamic_cast<const CTextLine*>(item);
    if (!line || line->members.empty()) return nullptr;
    const auto* first = dynamic_cast<const CTextLine*>(line->members.front());
    if (line->kind == nsPDFData::kKindGroup && first && !first->children.empty())
        return first->children.front() == &word ? line : nullptr;
    for (const auto* member : line->members)
        if (const CTextLine* found = GroupOpenedBy(member, word)) return found;
    return nullptr;
}

}  // namespace

// LibreOffice paints the initial after its paragraph. Sheets keep it as a text box of its own,
// and the flow reads on from the rest of the first word. (Plain text reads the initial at the
// start of its line instead, as the Writer page of scripts checks.)
TEST(LayoutConvert, DropCapitalBecomesATextBox) {
    for (const Job& job : {Job{3, 0}}) {
        SCOPED_TRACE(Name(job));
        LayoutFixture f("drop_capital", job);
        ASSERT_TRUE(f.ok());
        const CTextPage& page = f.page();
        ASSERT_EQ(page.textBoxes.size(), kInitials.size());
        for (size_t k = 0; k < kInitials.size(); ++k) {
            const std::vector<const CTextLine*> boxLines = LinesOf(page.textBoxes[k]->item);
            ASSERT_EQ(boxLines.size(), 1u);
            const CTextLine* box = boxLines.front();
            ASSERT_EQ(box->children.size(), 1u);
            const auto* initial = static_cast<const CTextWord*>(box->children.front());
            EXPECT_EQ(initial->text, kInitials[k]);
            EXPECT_GT(initial->font.size, 40);
            EXPECT_EQ(page.textBoxes[k]->rotation, 0);
        }
        // The initials are read last, from their text boxes.
        EXPECT_EQ(Texts(WithoutInitials(ReadingOrderWords(page))), SplitWords(kDropCapText));
    }
}

// Flowing Word and RTF pages set the initial back at the start of its word, glued to it, with
// the first line hanging out by the letter's width and the letter lowered to its baseline.
TEST(LayoutConvert, DropCapitalOpensItsParagraphInFlowingText) {
    for (const Job& job : {Job{1, 1}, Job{9, 2}, Job{10, 1}}) {
        SCOPED_TRACE(Name(job));
        LayoutFixture f("drop_capital", job);
        ASSERT_TRUE(f.ok());
        const CTextPage& page = f.page();
        EXPECT_TRUE(page.textBoxes.empty());
        const std::vector<const CTextWord*> words = ReadingOrderWords(page);
        ASSERT_GT(words.size(), 2u);
        const CTextWord& initial = *words[0];
        EXPECT_EQ(initial.text, L"O");
        // Its baseline is two of the paragraph's 13.8-point lines below the first line's.
        EXPECT_NEAR(initial.raise, -27.6, 1.5);
        // Each initial opens its paragraph's first line, before the rest of its word; only the
        // one that is a word of its own keeps a blank after it.
        std::vector<std::wstring> seated;
        for (size_t k = 0; k + 1 < words.size(); ++k) {
            if (words[k]->font.size < 40) continue;
            seated.push_back(words[k]->text);
            const bool ownWord = words[k]->text == L"A";
            EXPECT_EQ(words[k]->blankCount, ownWord ? 1 : 0) << words[k + 1]->text.size();
            EXPECT_EQ(words[k + 1]->followsSpace, ownWord) << words[k + 1]->text.size();
        }
        EXPECT_EQ(seated, kInitials);
        EXPECT_EQ(Texts(WithoutInitials(words)), SplitWords(kDropCapText));
        // The first line starts where the letter stands, the others beside it.
        const CTextLine* group = nullptr;
        for (const auto* item : page.items)
            if (!group) group = GroupOpenedBy(item, initial);
        ASSERT_NE(group, nullptr);
        EXPECT_NEAR(group->leftIndent + group->firstLineIndent, initial.x, 1);
        EXPECT_NEAR(group->leftIndent, 117.4, 1);
        EXPECT_EQ(group->lineSpacingRule, nsPDFData::kSpacingExact);
    }
}

// A reader sets a seated initial's run and the blank after it by their own width: it drops a
// narrowing spacing from a run of one character. Each initial reaches the text beside it
// through its letter spacing (glued) or its blank's scale (a word of its own), never narrowed.
TEST(LayoutConvert, DropCapitalReachesTheTextBesideIt) {
    for (const Job& job : {Job{1, 1}, Job{9, 2}}) {
        SCOPED_TRACE(Name(job));
        LayoutFixture f("drop_capital", job);
        ASSERT_TRUE(f.ok());
        const std::vector<const CTextWord*> words = ReadingOrderWords(f.page());
        size_t seated = 0;
        for (size_t k = 0; k + 1 < words.size(); ++k) {
            const CTextWord& letter = *words[k];
            if (letter.font.size < 40) continue;
            ++seated;
            SCOPED_TRACE(std::string(letter.text.begin(), letter.text.end()));
            EXPECT_GE(letter.letterSpacing, 0);
            EXPECT_EQ(letter.blankSpacing, 0);
            // FakeMeasure: every character, the blank too, is half the size wide.
            const float em = 0.5f * letter.font.size;
            const float blanks = static_cast<float>(letter.blankCount * letter.blankScale) / 100;
            const float reach = em * static_cast<float>(letter.letterScale) / 100 +
                                letter.letterSpacing + blanks * em;
            EXPECT_NEAR(reach, words[k + 1]->x - letter.x, 0.01f * em);
        }
        EXPECT_EQ(seated, kInitials.size());
    }
}

// Slides set the initial at the start of the line it begins, glued to the rest of its word and
// lowered to its baseline, and that line is a member of its block alone (a text box of its own
// on the slide), so that the letter hangs beside the lines under it as on the page.
TEST(LayoutConvert, DropCapitalOpensItsLineOnSlides) {
    LayoutFixture f("drop_capital", Job{2, 0});
    ASSERT_TRUE(f.ok());
    const CTextPage& page = f.page();
    EXPECT_TRUE(page.textBoxes.empty());
    const std::vector<const CTextWord*> words = ReadingOrderWords(page);
    std::vector<std::wstring> seated;
    for (size_t k = 0; k + 1 < words.size(); ++k) {
        if (words[k]->font.size < 40) continue;
        seated.push_back(words[k]->text);
        const bool ownWord = words[k]->text == L"A";
        EXPECT_EQ(words[k]->blankCount, ownWord ? 1 : 0) << seated.size();
        EXPECT_EQ(words[k + 1]->followsSpace, ownWord) << seated.size();
        // Two of the paragraph's 13.8-point lines below its line's baseline.
        EXPECT_NEAR(words[k]->raise, -27.6, 1.5) << seated.size();
        EXPECT_NEAR(words[k]->x, 72, 1) << seated.size();
    }
    EXPECT_EQ(seated, kInitials);
    EXPECT_EQ(Texts(WithoutInitials(words)), SplitWords(kDropCapText));
    size_t alone = 0;
    for (const CTextLine* block : Blocks(page)) {
        for (const auto* member : block->members) {
            const std::vector<const CTextLine*> lines = LinesOf(member);
            for (const CTextLine* line : lines) {
                const auto* first = static_cast<const CTextWord*>(line->children.front());
                if (first->font.size < 40) continue;
                EXPECT_EQ(lines.size(), 1u);
                EXPECT_NEAR(member->x, first->x, 0.01);
                ++alone;
            }
        }
    }
    EXPECT_EQ(alone, kInitials.size());
}

// A heading printed twice half a point apart and a line with a text shadow each come out once.
TEST(LayoutConvert, OverprintedTextComesOutOnce) {
    const std::wstring source =
        L"Overprinted heading words Body text under the heading in plain type. Shadowed line of "
        L"text";
    for (const Job& job : {Job{1, 1}, Job{2, 0}, Job{5, 0}}) {
        SCOPED_TRACE(Name(job));
        LayoutFixture f("overprinted", job);
        ASSERT_TRUE(f.ok());
        EXPECT_EQ(Texts(ReadingOrderWords(f.page())), SplitWords(source));
    }
}

// The section's left column is read before its right column, between the full-width title
// and closing line; flowing output keeps the columns as two paragraphs of one block.
TEST(LayoutConvert, TwoColumnSectionReadsColumnByColumn) {
    const std::wstring title =
        L"Title words that run across the whole width of the page above both columns.";
    const std::wstring left =
        L"Left column text begins here and keeps going with plain words so that it wraps over "
        L"several lines inside the narrow left column of the section. Another left paragraph "
        L"ends the first column.";
    const std::wstring right =
        L"Right column text starts at the top of the second column and also wraps over a few "
        L"lines of its own.";
    const std::wstring closing = L"Closing words below the section.";
    for (const Job& job : {Job{1, 1}, Job{10, 1}, Job{5, 0}}) {
        SCOPED_TRACE(Name(job));
        LayoutFixture f("two_column_section", job);
        ASSERT_TRUE(f.ok());
        const CTextPage& page = f.page();
        EXPECT_EQ(Texts(ReadingOrderWords(page)),
                  SplitWords(title + L" " + left + L" " + right + L" " + closing));
        const std::vector<const CTextLine*> blocks = Blocks(page);
        ASSERT_EQ(blocks.size(), 3u);
        const CTextLine* section = blocks[1];
        ASSERT_EQ(section->members.size(), 2u);
        const auto* leftColumn = static_cast<const CTextLine*>(section->members.front());
        const auto* rightColumn = static_cast<const CTextLine*>(section->members.back());
        EXPECT_LE(leftColumn->x + leftColumn->w, rightColumn->x);
        EXPECT_EQ(LinesOf(leftColumn).size(), 6u);  // six printed lines
        EXPECT_EQ(LinesOf(rightColumn).size(), 3u);
        if (job.format != 5) {
            // Flow analysis: one layout group per printed paragraph.
            EXPECT_EQ(GroupCount(*leftColumn), 2u);
            EXPECT_EQ(GroupCount(*rightColumn), 1u);
        }
    }
}

// Formats with text decorations mark exactly the decorated pair of each line, and the lines and
// the box that drew them leave the page's drawings; plain text and EPUB without table
// pictures leave words and drawings as they are.
TEST(LayoutConvert, DecorationsLandOnTheRightWords) {
    for (const Job& job : {Job{1, 1}, Job{1, 0}, Job{2, 0}, Job{3, 0}, Job{4, 0}, Job{7, 0},
                           Job{9, 1}, Job{10, 2}, Job{5, 0}, Job{6, 0}}) {
        SCOPED_TRACE(Name(job));
        const bool decorated = job.format != 5 && job.format != 6;
        LayoutFixture f("decorations", job);
        ASSERT_TRUE(f.ok());
        const auto lines = BlockLines(f.page());
        ASSERT_EQ(lines.size(), 3u);
        for (size_t l = 0; l < lines.size(); ++l) {
            ASSERT_EQ(lines[l].size(), 6u) << "line " << l;
            for (size_t w = 0; w < 6; ++w) {
                const CTextWord& word = *lines[l][w];
                const bool inPair = decorated && (w == 2 || w == 3);
                SCOPED_TRACE(std::string(word.text.begin(), word.text.end()));
                EXPECT_EQ(word.font.underline, inPair && l == 0);
                EXPECT_EQ(word.font.strike, inPair && l == 1);
                EXPECT_EQ(word.highlighted, inPair && l == 2);
                if (word.font.underline) {
                    EXPECT_EQ(word.font.underlineKind, 1);
                    EXPECT_EQ(word.font.decorationValue, 255);
                }
                if (word.font.strike) {
                    EXPECT_EQ(word.font.strikeKind, 1);
                }
                if (word.highlighted) {
                    EXPECT_NEAR(word.highlightRed, 255, 1.5);
                    EXPECT_NEAR(word.highlightGreen, 255, 1.5);
                    EXPECT_NEAR(word.highlightBlue, 0, 0.5);
                }
            }
        }
        // Underline, strike-through line and highlight box.
        EXPECT_EQ(f.page().graphics.size(), decorated ? 0u : 3u);
    }
}
