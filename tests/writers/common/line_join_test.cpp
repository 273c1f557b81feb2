#include "writers/common/line_join.h"

#include <gtest/gtest.h>

#include "writers/common/broken_words.h"

namespace {

TEST(LineJoin, TheWordALineEndBreaksPutTogether) {
    const struct {
        const wchar_t* end;
        const wchar_t* next;
        const wchar_t* whole;  // empty: the lines do not run on, or nothing to put together
    } cases[] = {
        {L"gives the infor-", L"mation, to all", L"information"},
        {L"(Prece\x2010", L"dence)", L"precedence"},  // a hyphen, folded to lower case
        {L"soft adver\x00AD", L"tisements", L"advertisements"},
        {L"\x0418\x041D\x0424\x041E-", L"\x0420\x041C", L"\x0438\x043D\x0444\x043E\x0440\x043C"},
        {L"a 32-", L"bit build", L"32bit"},  // after a digit
        {L"uses chacha20-", L"poly1305.", L"chacha20poly1305"},
        {L"a sub-", L"-identifier", L""},  // nothing to join on the next line
        {L"a dash -", L"next", L""},       // a hyphen alone does not join
        {L"no hyphen", L"next", L""},
        {L"-", L"next", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrokenWordWhole(c.end, c.next), c.whole) << c.end;
    }
    EXPECT_TRUE(JoinsNextLine(L"a 32-"));
    EXPECT_TRUE(JoinsNextLine(L"adver-"));
    EXPECT_FALSE(JoinsNextLine(L"a -"));
    EXPECT_FALSE(JoinsNextLine(L"(-"));
}

// Only a hyphen between two letters may go: one after or before a digit stays, so that no
// number changes ("1-" / "3" never becomes "13").
TEST(LineJoin, HyphenGoesOnlyBetweenTwoLetters) {
    const struct {
        const wchar_t* end;
        const wchar_t* next;
        const wchar_t* droppable;
    } cases[] = {
        {L"gives the infor-", L"mation, to all", L"information"},
        {L"(Prece\x2010", L"dence)", L"precedence"},
        {L"\x0418\x041D\x0424\x041E-", L"\x0420\x041C", L"\x0438\x043D\x0444\x043E\x0440\x043C"},
        {L"on pages 1-", L"3 of this", L""},         // digit either side
        {L"a 32-", L"bit build", L""},               // digit before
        {L"uses chacha20-", L"poly1305.", L""},      // digit before
        {L"the set ISO-", L"8859 in", L""},          // digit after
        {L"the build of 2024-", L"05-01 was", L""},  // a date
        {L"of 2024-05-", L"01 was", L""},
        {L"a dash -", L"next", L""},
        {L"no hyphen", L"next", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DroppableBrokenWord(c.end, c.next), c.droppable) << c.end;
        EXPECT_TRUE(JoinsNextLine(c.end) || *c.droppable == 0) << c.end;
    }
}

// A hyphen goes when the document shows its word whole anywhere, in any case; not when it
// shows only the pieces, or the word joined at its own hyphen.
TEST(BrokenWords, HyphensWhoseWordTheDocumentHoldsWhole) {
    CBrokenWords words;
    words.NoteHyphen({0, 10, 1, L"information"});
    words.NoteHyphen({0, 30, 3, L"subidentifier"});
    words.NoteHyphen({2, 5, 1, L"precedence"});
    words.NoteText(L"infor-mation, sub-identifier and sub identifier");
    EXPECT_TRUE(words.HyphensToDrop().empty());
    words.NoteText(L"More INFORMATION (and Precedence).");
    const std::vector<WrittenHyphen> drop = words.HyphensToDrop();
    ASSERT_EQ(drop.size(), 2u);
    EXPECT_EQ(drop[0].offset, 10u);
    EXPECT_EQ(drop[1].file, 2);
    EXPECT_EQ(drop[1].offset, 5u);
    words.Clear();
    EXPECT_TRUE(words.HyphensToDrop().empty());
}

// Words are noted once however often they come: a word met again, or after a longer one,
// or in other capitals, still counts whole.
TEST(BrokenWords, WordMetAgainOrAfterALongerOneCountsWhole) {
    CBrokenWords words;
    words.NoteHyphen({0, 4, 1, L"informa"});
    words.NoteHyphen({0, 9, 1, L"\u0434\u0430\u043d\u043d\u044b\u0435"});
    words.NoteText(L"Informational informations; information");
    EXPECT_TRUE(words.HyphensToDrop().empty());
    words.NoteText(L"Informational INFORMA informa");
    words.NoteText(L"\u0414\u0410\u041d\u041d\u042b\u0415");
    const std::vector<WrittenHyphen> drop = words.HyphensToDrop();
    ASSERT_EQ(drop.size(), 2u);
    EXPECT_EQ(drop[0].offset, 4u);
    EXPECT_EQ(drop[1].offset, 9u);
}

}  // namespace
