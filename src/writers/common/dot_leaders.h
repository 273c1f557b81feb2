#pragma once

// Dotted leaders of contents pages ("Title . . . . . . 12"): a row of one-dot words with blanks
// between them. Written word by word, a leader is two runs a dot, thousands on a contents page;
// written as one text it is one or two runs that keep the dots' own spacing.

#include <cstdint>
#include <string>
#include <vector>

#include "model/text_items.h"

struct DotLeaderPiece {
    std::wstring text;
    int32_t spacingTwips = 0;  // added to each character
};

struct DotLeader {
    size_t words = 0;  // words of the line it stands for; 0: no leader starts there
    int32_t scale = 100;
    // One piece, or two when the words' spacing does not share out evenly over the characters:
    // the first piece takes one twip a character more, so that the sum is the words' own.
    std::vector<DotLeaderPiece> pieces;
};

// The leader that starts at words[start]: at least four dots alike in font, colour and scale,
// without link or decoration, each but the last followed by blanks. The blanks after the last
// dot (or its tab) are not part of it.
DotLeader FindDotLeader(const std::vector<const nsPDFData::CTextWord*>& words, size_t start);
