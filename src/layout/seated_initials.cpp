#include "layout/seated_initials.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "layout/initial_word.h"
#include "layout/page_tree.h"
#include "layout/text_measure.h"
#include "layout/text_units.h"
#include "model/script_raise.h"
#include "util/safe_numbers.h"

namespace nsPDFData {

namespace {

// As the line merge's: an initial is at least this large and about twice its text's size.
constexpr float kLeastSeatedInitialSize = 18;
constexpr double kInitialToTextRatio = 1.8;
// A blank's width in its size where no measure tells it (Times' is a quarter of an em).
constexpr float kBlankShareOfSize = 0.25f;

// The line of an item that holds one line, through the paragraph and group the flow analysis
// wraps it in, or null.
CTextLine* LoneLineOf(CTextBase* item) {
    CTextLine* line = AsLine(item);
    while (line && !AsTable(line) && line->kind != kKindLine) {
        if (line->members.size() != 1) return nullptr;
        line = AsLine(line->members.front());
    }
    return line && !AsTable(line) ? line : nullptr;
}

// The lone letter of a text box that holds one word in one line, or null.
CTextWord* LoneLetterOf(PageTextBox& box) {
    if (box.rotation != 0) return nullptr;
    CTextLine* line = LoneLineOf(box.item);
    if (!line || line->children.size() != 1) return nullptr;
    CTextWord* word = FirstWord(line);
    if (!word || word->font.size < kLeastSeatedInitialSize || Utf16Length(word->text) != 1)
        return nullptr;
    if (!IsInitialLetter(word->text[0]) || std::isnan(word->baseline)) return nullptr;
    return word;
}

// A layout group of flowing lines whose first line an initial could begin.
struct Opening {
    CTextLine* group = nullptr;
    CTextLine* line = nullptr;
};

void CollectOpenings(CTextBase* item, std::vector<Opening>& out) {
    CTextLine* container = AsLine(item);
    if (!container || AsTable(container)) return;
    if (container->kind == kKindGroup) {
        CTextLine* first = FirstMemberLine(container);
        if (first && first->kind == kKindLine && !first->children.empty())
            out.push_back({container, first});
        return;
    }
    for (CTextBase* member : container->members) CollectOpenings(member, out);
}

// The opening that stands at the initial's right from its top, in much smaller text: the
// paragraph the drop capital begins. Null group when there is none.
Opening OpeningOf(const CTextWord& initial, const std::vector<Opening>& openings) {
    Opening found;
    const float right = initial.x + initial.w;
    const float size = initial.font.size;
    for (const Opening& opening : openings) {
        const CTextLine& line = *opening.line;
        const CTextWord* first = FirstWord(opening.line);
        if (line.x < right - 1 || line.x > right + 0.5f * size) continue;
        if (line.y < initial.y - 0.25f * size || line.y > initial.y + 0.5f * size) continue;
        if (!first || !RatioAbove(size, first->font.size, kInitialToTextRatio)) continue;
        if (!found.group || line.y < found.line->y) found = opening;
    }
    return found;
}

// Exact lines keep the big letter from making its line taller; a group of proportional lines
// takes their pitch as exact spacing.
void KeepLinePitch(CTextLine& group) {
    if (group.lineSpacingRule == kSpacingExact) return;
    std::vector<const CTextLine*> lines;
    for (const CTextBase* member : group.members)
        if (const CTextLine* line = AsLine(member)) lines.push_back(line);
    float pitch = lines.front()->h;
    if (lines.size() > 1) pitch = (lines.back()->y - lines.front()->y) / (lines.size() - 1.0f);
    if (!(pitch > 0)) return;
    group.lineSpacingRule = kSpacingExact;
    group.lineSpacing = pitch;
}

// A letter that is a word of its own keeps a blank after it, drawn no wider than the page's
// room between the letter and its text: a blank at the letter's size is several of the text's.
void NarrowBlankAfter(CTextWord& letter, float room, MeasureTextFn measure) {
    letter.blankCount = 1;
    float blank = MeasureSpace(letter, measure).width;
    if (!(blank > 0)) blank = kBlankShareOfSize * letter.font.size;
    letter.blankSpacing = std::min(0.0f, room - blank);
}

// Moves the letter to the front of the opening's first line.
void Seat(CTextWord& letter, const Opening& opening, MeasureTextFn measure) {
    CTextLine& line = *opening.line;
    CTextWord& next = *FirstWord(&line);
    const LineBaseline text = TextBaselineOf(line);
    const float baseline = text.size > 0 ? text.baseline : next.baseline;
    // Page y grows downwards: a letter whose baseline stands lower is lowered.
    letter.raise = std::isnan(baseline) ? 0 : baseline - letter.baseline;
    // Its advance reaches the text beside it, as on the page.
    const float advance = std::max(letter.w, line.x - letter.x);
    const bool glued = InitialStartsWord(letter, next);
    if (glued) {
        letter.letterSpacing += advance - letter.w;
        letter.blankCount = 0;
    } else {
        NarrowBlankAfter(letter, advance - letter.w, measure);
    }
    next.followsSpace = !glued;
    letter.w = advance;
    letter.x = line.x - advance;
    letter.y = line.y;
    letter.h = line.h;
    line.children.push_front(&letter);
    line.w += advance;
    line.x -= advance;
    CTextLine& group = *opening.group;
    group.firstLineIndent -= advance;
    KeepLinePitch(group);
}

}  // namespace

void SeatInitialsInParagraphs(CTextPage& page) {
    std::vector<Opening> openings;
    for (CTextBase* item : page.items) CollectOpenings(item, openings);
    auto& boxes = page.textBoxes;
    for (auto it = boxes.begin(); it != boxes.end();) {
        CTextWord* letter = LoneLetterOf(**it);
        const Opening opening = letter ? OpeningOf(*letter, openings) : Opening{};
        if (!opening.group) {
            ++it;
            continue;
        }
        // The box's line gives the letter up before the box goes.
        LoneLineOf((*it)->item)->children.clear();
        Seat(*letter, opening, page.measureText);
        delete *it;
        it = boxes.erase(it);
    }
}

}  // namespace nsPDFData
