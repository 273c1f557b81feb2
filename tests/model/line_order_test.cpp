// The reading order of a line's words: left to right, stacks of scripts one whole script after
// the other.

#include "model/line_order.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace nsPDFData;

namespace {

// One word as the page draws it. Baselines grow downwards while a raise is positive upwards: on a
// line at 100, a script at 95.5 has raise 4.5 and one at 103.4 has -3.4. The raise is given by
// hand, not worked out here, and parts of full-size fractions have 0 although they stand off the
// line.
struct Placed {
    const wchar_t* text;
    float x;
    float w;
    float size;
    float baseline;
    float raise;
};

// The words' text in the order OrderLineWords leaves them, given in drawing order.
std::wstring Ordered(const std::vector<Placed>& placed) {
    // The list holds bare pointers, so this vector must keep the words alive until the last read.
    // Each word has its own allocation, which keeps its address fixed while the vector grows.
    std::vector<std::unique_ptr<CTextWord>> owned;
    std::list<CTextBase*> children;
    int32_t key = 0;
    for (const Placed& p : placed) {
        owned.push_back(std::make_unique<CTextWord>());
        CTextWord& word = *owned.back();
        word.text = p.text;
        word.x = p.x;
        word.w = p.w;
        word.font.size = p.size;
        word.baseline = p.baseline;
        word.raise = p.raise;
        // The key keeps the drawing order even after the list has been rearranged, as it has been
        // by the second ordering call below. The words' y and h are left at their defaults.
        word.orderKey = key++;
        children.push_back(&word);
    }
    OrderLineWords(children);
    std::wstring text;
    for (const CTextBase* child : children)
        text += (text.empty() ? L"" : L"|") + AsWord(child)->text;
    // The input is now the sorted list rather than the drawing order, so a result that depended on
    // the incoming order would show up as a difference.
    OrderLineWords(children);  // the order stays once made
    std::wstring again;
    for (const CTextBase* child : children)
        again += (again.empty() ? L"" : L"|") + AsWord(child)->text;
    EXPECT_EQ(again, text);
    return text;
}

TEST(LineOrder, StacksReadOneWholeScriptAfterTheOther) {
    // In the first case both scripts start at x 6, and sorting by x alone would mix them into 1,
    // 1, comma, comma, 2, 39. Full-size fractions carry no raise, so their order has to come from
    // place: 7 spans 4 to 9 within 21's 0 to 10, and its baseline 94 is above 106. The narrower
    // part may stick out somewhat: 5 has 4 of its 5 units over 128, and x has 3 of 5 over 13. The
    // axis labels share only 4.4 of 12.5 and stay left to right.
    const struct {
        const char* what;
        std::vector<Placed> words;
        const wchar_t* order;
    } cases[] = {
        {"indices above and below, drawn upper first",
         {{L"B", 0, 6, 10, 100, 0},
          {L"1", 6, 3.5f, 7, 95.5f, 4.5f},
          {L",", 9.5f, 1.7f, 7, 95.5f, 4.5f},
          {L"2", 11.2f, 3.5f, 7, 95.5f, 4.5f},
          {L"1", 6, 3.5f, 7, 103.4f, -3.4f},
          {L",", 9.5f, 1.7f, 7, 103.4f, -3.4f},
          {L"39", 11.2f, 7, 7, 103.4f, -3.4f},
          {L"is", 22, 8, 10, 100, 0}},
         L"B|1|,|2|1|,|39|is"},
        {"the lower index set further left (italic correction), drawn second",
         {{L"g", 0, 5, 10, 100, 0},
          {L"1l", 5.5f, 5, 7, 96.4f, 3.6f},
          {L"1l", 4.8f, 5, 7, 103.4f, -3.4f},
          {L"=", 12, 6, 10, 100, 0}},
         L"g|1l|1l|="},
        {"an inline fraction, its denominator set left of its numerator",
         {{L"z", 0, 5, 10, 100, 0},
          {L"1", 8.4f, 3.5f, 7, 96, 4},
          {L"4", 8, 3.5f, 7, 103, -3},
          {L".", 13, 2.5f, 10, 100, 0}},
         L"z|1|4|."},
        {"a full-size built-up fraction drawn from its denominator: numerator first",
         {{L"21", 0, 10, 10, 106, 0}, {L"7", 4, 5, 10, 94, 0}, {L"of", 14, 9, 10, 100, 0}},
         L"7|21|of"},
        {"a full-size fraction whose narrower part stands a little off its centre",
         {{L"128", 0, 15, 10, 106, 0}, {L"5", 11, 5, 10, 94, 0}, {L"of", 18, 9, 10, 100, 0}},
         L"5|128|of"},
        {"a mass number over an atomic number before their element",
         {{L"90", 10, 7, 7, 102, -2}, {L"227", 10, 10, 7, 96, 4}, {L"Th", 21, 11, 10, 100, 0}},
         L"227|90|Th"},
        {"a bracket drawn between an index and the next one's letter",
         {{L"e", 0, 4, 10, 100, 0},
          {L"i", 4, 2.8f, 7, 101.5f, -1.5f},
          {L"]", 7.3f, 2.8f, 10, 100, 0},
          {L"s", 10.1f, 4.6f, 7, 101.5f, -1.5f}},
         L"e|i|]|s"},
        {"scripts side by side stay left to right",
         {{L"a", 0, 5, 10, 100, 0},
          {L"2", 5, 3.5f, 7, 104, -2},
          {L"x", 9, 5, 10, 100, 0},
          {L"3", 14, 3.5f, 7, 96, 4}},
         L"a|2|x|3"},
        {"a numerator set off the middle of its denominator still reads first",
         {{L"13", 0, 10, 10, 106, 0}, {L"x", 7, 5, 10, 94, 0}, {L"is", 14, 8, 10, 100, 0}},
         L"x|13|is"},
        {"labels stepping up a slanted axis, each over a part of the last: left to right",
         {{L"0", 274.5f, 5, 9, 192.1f, 0},
          {L"0.2", 282.6f, 12.5f, 9, 187.4f, 0},
          {L"0.4", 290.7f, 12.5f, 9, 182.7f, 0},
          {L"0.6", 298.8f, 12.5f, 9, 177.9f, 0},
          {L"0.8", 306.9f, 12.5f, 9, 173.2f, 0}},
         L"0|0.2|0.4|0.6|0.8"},
        {"words drawn out of order, no script: left to right",
         {{L"world", 30, 25, 10, 100, 0}, {L"Hello", 0, 25, 10, 100, 0}},
         L"Hello|world"},
    };
    // The case's description is printed on a mismatch, and the loop goes on to the remaining
    // cases.
    for (const auto& c : cases) EXPECT_EQ(Ordered(c.words), c.order) << c.what;
}

// Words of one size stand one over the other only where the narrower sits within the wider:
// the slanted axis of a 3-D plot sets its labels a stair apart, overlapping a little, and
// they read left to right as drawn (they read top down, 0.8 first, and were squeezed to
// nothing in Word and RTF).
TEST(LineOrder, LabelsOnAStairReadLeftToRight) {
    // Neighbouring labels overlap by about a third: 0.2 ends at 6.2 + 9.6 = 15.8 and 0.4 starts at
    // 12.4, which is 3.4 of 9.6. Their baselines differ by 3.6, about half the size of 7, so
    // neither the overlap nor the step may make a stack of them. The second case reverses the
    // drawing order and the third the slope, and both must still follow x.
    const struct {
        const char* what;
        std::vector<Placed> words;
        const wchar_t* order;
    } cases[] = {
        {"an axis's labels set a stair apart, each rising half a size past the one before",
         {{L"0", 0, 3.8f, 7, 224.3f, 0},
          {L"0.2", 6.2f, 9.6f, 7, 220.7f, 0},
          {L"0.4", 12.4f, 9.6f, 7, 217.1f, 0},
          {L"0.6", 18.6f, 9.6f, 7, 213.5f, 0},
          {L"0.8", 24.9f, 9.6f, 7, 209.9f, 0}},
         L"0|0.2|0.4|0.6|0.8"},
        {"the same stair drawn from its top",
         {{L"0.8", 24.9f, 9.6f, 7, 209.9f, 0},
          {L"0.6", 18.6f, 9.6f, 7, 213.5f, 0},
          {L"0.4", 12.4f, 9.6f, 7, 217.1f, 0},
          {L"0.2", 6.2f, 9.6f, 7, 220.7f, 0}},
         L"0.2|0.4|0.6|0.8"},
        {"a stair falling to the right",
         {{L"10", 0, 7, 7, 200, 0}, {L"20", 4.5f, 7, 7, 203.6f, 0}, {L"30", 9, 7, 7, 207.2f, 0}},
         L"10|20|30"},
    };
    for (const auto& c : cases) EXPECT_EQ(Ordered(c.words), c.order) << c.what;
}

}  // namespace
