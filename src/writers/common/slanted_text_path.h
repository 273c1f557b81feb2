#pragma once

// Slanted text drawn as a text path: its words stretched over a level box that the writer turns
// about its centre. LibreOffice turns a text path and draws it behind the page's text as asked,
// where it leaves a turned text box level or draws it in front.

#include <string>

#include "model/text_items.h"

struct SlantedTextPath {
    std::wstring text;                           // the item's words joined by single blanks
    const nsPDFData::CTextWord* lead = nullptr;  // the first word: font, colour, outline
    nsPDFData::RectF box;                        // level, in page points
};

// The path of a line's words: the line's length, and three quarters of the lead word's size
// (about the height of its letters' ink) about the line's middle. No lead where the item is not
// a line or holds no word.
SlantedTextPath MakeSlantedTextPath(const nsPDFData::CTextBase* item);
