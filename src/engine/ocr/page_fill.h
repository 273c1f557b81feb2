#pragma once

// The recognised words of one page image into the page model. The image has 4 pixels per
// point (288 dpi), so every pixel value is scaled by 0.25.

#include "engine/ocr/recognised_word.h"
#include "model/page_model.h"

// Layout variant: every text line with its words (box, text, font name, size, italic, order
// key) in a paragraph of its own inside a block of its own, appended to the page's items. A
// line whose second word is less than a quarter as tall as its first makes the first a drop
// capital: a text box of its own. Order keys count the kept words of the page from 0.
void FillPageWithWords(const RecognisedWords& words, nsPDFData::CTextPage& page);

// Text variant: the engine's own blocks, paragraphs and lines, words with their text only.
void FillPageWithText(const RecognisedWords& words, nsPDFData::CTextPage& page);

// x and y: the least of the children's; w: to the furthest right edge; h: the tallest child
// (not the lowest bottom edge).
nsPDFData::RectF BoundLineChildren(const nsPDFData::CTextLine& line);
