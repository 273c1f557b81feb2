#include "writers/common/word_set.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring NumberWord(int n) {
    std::wstring word;
    do {
        word.push_back(static_cast<wchar_t>(L'a' + n % 26));
        n /= 26;
    } while (n > 0);
    return word;
}

// The set holds what was put in across its growths, and nothing else: not a word's prefix,
// nor a longer word it starts, nor the same letters in another order.
TEST(WordSet, HoldsExactlyTheWordsPutInAcrossGrowth) {
    CWordSet set;
    EXPECT_FALSE(set.Contains(L""));
    EXPECT_FALSE(set.Contains(L"word"));
    const int kWords = 100000;
    for (int n = 0; n < kWords; n += 2) {
        const std::wstring word = L"w" + NumberWord(n);
        set.Insert(word.data(), word.size());
        set.Insert(word.data(), word.size());  // again: no second copy
    }
    for (int n = 0; n < kWords; ++n) {
        const std::wstring word = L"w" + NumberWord(n);
        EXPECT_EQ(set.Contains(word), n % 2 == 0) << n;
    }
    EXPECT_FALSE(set.Contains(L"w"));
    EXPECT_FALSE(set.Contains(L"waa"));
    const std::wstring cjk = L"\u4e2d\u6587\U0001F600";
    set.Insert(cjk.data(), cjk.size());
    EXPECT_TRUE(set.Contains(cjk));
    EXPECT_FALSE(set.Contains(cjk.substr(0, 2)));
    EXPECT_FALSE(set.Contains(L"\u6587\u4e2d\U0001F600"));
    set.Clear();
    EXPECT_FALSE(set.Contains(cjk));
    EXPECT_FALSE(set.Contains(L"wa"));
    set.Insert(cjk.data(), cjk.size());
    EXPECT_TRUE(set.Contains(cjk));
}

}  // namespace
