#include "layout/seated_initials.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <vector>

#include "layout/initial_word.h"
#include "layout/page_tree.h"
#include "layout/rect_ops.h"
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
// The scales (percent) a Word or RTF run can be written at.
constexpr double kLeastScale = 1;
constexpr double kMostScale = 600;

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

// The line stands at the initial's right from its top, in much smaller text.
bool OpensBeside(const CTextWord& initial, CTextLine& line) {
    const float right = initial.x + initial.w;
    const float size = initial.font.size;
    const CTextWord* first = FirstWord(&line);
    if (line.x < right - 1 || line.x > right + 0.5f * size) return false;
    if (line.y < initial.y - 0.25f * size || line.y > initial.y + 0.5f * size) return false;
    return first && RatioAbove(size, first->font.size, kInitialToTextRatio);
}

// The opening the drop capital begins: the topmost that opens beside it. Null group when there
// is none.
Opening OpeningOf(const CTextWord& initial, const std::vector<Opening>& openings) {
    Opening found;
    for (const Opening& opening : openings) {
        if (!OpensBeside(initial, *opening.line)) continue;
        if (!found.group || opening.line->y < found.line->y) found = opening;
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

// The letter's width as a reader sets it in the written face, at the scale its box gave it.
// The spacing its box gave it fitted the box, not the room up to the text beside it.
float WrittenWidth(CTextWord& letter, MeasureTextFn measure) {
    const float measured = MeasureWord(letter, measure).width;
    if (!(measured > 0) || !std::isfinite(measured)) return letter.w;
    return measured * static_cast<float>(letter.letterScale) / 100.0f;
}

// A letter that is a word of its own keeps a blank after it, scaled to the room between the
// letter and its text: a blank at the letter's size is several of the text's. A reader drops
// a narrowing spacing from a run of one character (the blank's, the letter's), where it keeps
// a scale.
void FitBlankAfter(CTextWord& letter, float room, MeasureTextFn measure) {
    letter.blankCount = 1;
    float blank = MeasureSpace(letter, measure).width;
    if (!(blank > 0)) blank = kBlankShareOfSize * letter.font.size;
    letter.blankSpacing = 0;
    const double scale = std::round(100.0 * std::max(0.0f, room) / blank);
    letter.blankScale = static_cast<int32_t>(std::clamp(scale, kLeastScale, kMostScale));
}

// Moves the letter to the front of the opening's first line.
void Seat(CTextWord& letter, const Opening& opening, MeasureTextFn measure) {
    CTextLine& line = *opening.line;
    CTextWord& next = *FirstWord(&line);
    const LineBaseline text = TextBaselineOf(line);
    const float baseline = text.size > 0 ? text.baseline : next.baseline;
    // Page y grows downwards: a letter whose baseline stands lower is lowered.
    letter.raise = std::isnan(baseline) ? 0 : baseline - letter.baseline;
    // Its advance reaches the text beside it, as on the page: through the letter's spacing
    // where it begins the word, through its blank where it is a word of its own.
    const float advance = std::max(letter.w, line.x - letter.x);
    const float room = advance - WrittenWidth(letter, measure);
    const bool glued = InitialStartsWord(letter, next);
    letter.letterSpacing = 0;
    if (glued) {
        letter.letterSpacing = room;
        letter.blankCount = 0;
    } else {
        FitBlankAfter(letter, room, measure);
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

// A line of a slide's text item that an initial could open, and the page item holding it.
struct SlideLine {
    CTextLine* line = nullptr;
    CTextLine* item = nullptr;
};

// Only the lines a slide can give a box of their own: a page item, one of its members, or a
// line of one of its paragraphs (`depth` counts the containers above `member`).
void CollectSlideLines(CTextBase* member, CTextLine* item, int depth, std::vector<SlideLine>& out) {
    CTextLine* container = AsLine(member);
    if (!container || AsTable(container)) return;
    if (container->kind == kKindLine) {
        if (!container->children.empty()) out.push_back({container, item});
        return;
    }
    if (depth >= 2) return;
    for (CTextBase* sub : container->members) CollectSlideLines(sub, item, depth + 1, out);
}

// The line the drop capital begins: the topmost that opens beside it, or a null line.
SlideLine SlideLineOf(const CTextWord& initial, const std::vector<SlideLine>& lines) {
    SlideLine found;
    for (const SlideLine& candidate : lines) {
        if (!OpensBeside(initial, *candidate.line)) continue;
        if (!found.line || candidate.line->y < found.line->y) found = candidate;
    }
    return found;
}

// Moves the letter to the front of the line, lowered to where the page set it. The line keeps
// its height: the letter hangs below it as on the page.
void SeatOnSlide(CTextWord& letter, CTextLine& line) {
    CTextWord& next = *FirstWord(&line);
    const LineBaseline text = TextBaselineOf(line);
    const float baseline = text.size > 0 ? text.baseline : next.baseline;
    letter.raise = std::isnan(baseline) ? 0 : baseline - letter.baseline;
    const float room = std::max(0.0f, line.x - (letter.x + letter.w));
    const bool glued = InitialStartsWord(letter, next);
    // Glued, its advance reaches the text beside it, as on the page; a word of its own keeps
    // the room as its blank. The slide writer spaces it to fit the reader's letter.
    if (glued) letter.w += room;
    letter.blankCount = glued ? 0 : 1;
    next.followsSpace = !glued;
    letter.y = line.y;
    letter.h = line.h;
    const float right = line.x + line.w;
    line.children.push_front(&letter);
    line.x = std::min(line.x, letter.x);
    line.w = right - line.x;
}

bool HasSeatedLetter(const CTextBase* item, const std::vector<const CTextWord*>& seated) {
    const auto* line = AsLine(item);
    if (!line || AsTable(line) || line->kind != kKindLine || line->children.empty()) return false;
    return std::find(seated.begin(), seated.end(), line->children.front()) != seated.end();
}

CTextLine* ParagraphOf(std::list<CTextBase*>& lines, std::list<CTextBase*>::iterator first,
                       std::list<CTextBase*>::iterator last) {
    auto* paragraph = new CTextLine(kKindParagraph);
    paragraph->members.splice(paragraph->members.end(), lines, first, last);
    RecomputeBox(*paragraph);
    return paragraph;
}

// A slide writes each member of a text item as a box of its own: a line that a seated letter
// opens becomes a paragraph of its own, between the lines before and after it, so that the
// letter's depth below it takes no room from the lines beside the letter.
void SetSeatedLinesApart(CTextLine& item, const std::vector<const CTextWord*>& seated) {
    auto& paragraphs = item.members;
    for (auto p = paragraphs.begin(); p != paragraphs.end(); ++p) {
        CTextLine* paragraph = AsLine(*p);
        if (!paragraph || AsTable(paragraph) || paragraph->kind == kKindLine) continue;
        auto& lines = paragraph->members;
        auto opened = std::find_if(lines.begin(), lines.end(),
                                   [&](const CTextBase* l) { return HasSeatedLetter(l, seated); });
        if (opened == lines.end()) continue;
        const auto next = std::next(p);
        if (std::next(opened) != lines.end())
            paragraphs.insert(next, ParagraphOf(lines, std::next(opened), lines.end()));
        if (opened != lines.begin())
            paragraphs.insert(std::next(p), ParagraphOf(lines, opened, lines.end()));
    }
    RecomputeBox(item);
}

}  // namespace

void SeatInitialsInSlideLines(CTextPage& page) {
    std::vector<SlideLine> lines;
    for (CTextBase* item : page.items) CollectSlideLines(item, AsLine(item), 0, lines);
    std::vector<const CTextWord*> seated;
    std::vector<CTextLine*> items;
    auto& boxes = page.textBoxes;
    for (auto it = boxes.begin(); it != boxes.end();) {
        CTextWord* letter = LoneLetterOf(**it);
        const SlideLine opened = letter ? SlideLineOf(*letter, lines) : SlideLine{};
        if (!opened.line || HasSeatedLetter(opened.line, seated)) {
            ++it;
            continue;
        }
        LoneLineOf((*it)->item)->children.clear();
        SeatOnSlide(*letter, *opened.line);
        seated.push_back(letter);
        if (std::find(items.begin(), items.end(), opened.item) == items.end())
            items.push_back(opened.item);
        delete *it;
        it = boxes.erase(it);
    }
    for (CTextLine* item : items) SetSeatedLinesApart(*item, seated);
}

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
