#pragma once

#include <cstdint>

// The 240ths of a single line a word processor's proportional line spacing is written in
// (DOCX w:line with w:lineRule="auto", RTF \sl with \slmult1) for a group's `lineSpacing`, 12 a
// single line. LibreOffice keeps a whole percent of the single line, the written value's share
// cut down (415 set lines at 172 %, 0.15 pt a line closer than 173 %): the least value that
// keeps the nearest whole percent of the spacing asked.
int32_t ProportionTwips(float lineSpacing);
