#pragma once

// Words broken across lines at a hyphen. The hyphen goes when the document also shows the word
// whole ("infor-" / "mation" where "information" stands elsewhere) and stays otherwise (a
// compound broken at its own hyphen, "sub-" / "identifier"). Only the end of the document can
// tell, so a writer writes every such hyphen, notes where, and cuts the ones to drop at the end.

#include <cstdint>
#include <string>
#include <vector>

#include "writers/common/line_join.h"
#include "writers/common/word_set.h"

// A hyphen written into one of the output's files.
struct WrittenHyphen {
    int32_t file = 0;     // which file of the output holds it
    uint64_t offset = 0;  // its first byte in that file
    uint64_t bytes = 0;   // its length in bytes
    std::wstring word;    // the broken word whole, folded
};

class CBrokenWords {
public:
    // Every word of a text of the document (runs of letters and digits).
    void NoteText(const std::wstring& text);
    void NoteHyphen(WrittenHyphen hyphen);
    // The hyphens whose word the document also shows whole, in the order noted.
    std::vector<WrittenHyphen> HyphensToDrop() const;
    void Clear();

private:
    CWordSet words_;
    std::wstring folded_;  // the word being noted
    std::vector<WrittenHyphen> hyphens_;
};
