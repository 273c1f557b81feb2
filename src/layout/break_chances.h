#pragma once

// Where a word processor may break a line inside a word: after a hyphen or a slash, between
// a closing and an opening bracket, around East Asian characters.

#include "model/text_items.h"

namespace nsPDFData {

// The share (0..1] of the word's width up to the first place a line may break inside it: 1
// when it has none.
float LeadingPieceShare(const CTextWord& word);

}  // namespace nsPDFData
