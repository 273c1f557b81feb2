#pragma once

// Paragraphs of slide text: one per line, a run per word and a run of blanks between words;
// the vertical layout is carried by exact line spacing and empty spacer paragraphs.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/text_items.h"
#include "writers/pptx/slide_context.h"

// One line as a paragraph indented by line.x − left, with exact spacing in points; a spacing
// below half the line's height (it would hide the text) becomes that height. Linked words
// register their links.
std::wstring WriteLineParagraph(SlideContext& slide, const nsPDFData::CTextLine& line, float left,
                                float spacing);

// Lines side by side on one row of the page (a list's bullet and its text) as one paragraph,
// the gaps between them as blanks; otherwise as WriteLineParagraph. `row` is not empty. With
// `condense` (a table cell's text, which a reader wraps in its room) a row whose letters the
// reader sets wider than the page's line has its letters drawn closer to fit it. A spacing
// below `leastShare` of the row's height becomes that height. `raise`, one a word of the row in
// order, sets each word that far above the row's baseline in place of its own raise.
std::wstring WriteRowParagraph(SlideContext& slide,
                               const std::vector<const nsPDFData::CTextLine*>& row, float left,
                               float spacing, bool condense = false, float leastShare = 0.5f,
                               const std::vector<float>& raise = {});

// Words of one row, in order, as one paragraph indented by `indent` points, with exact
// `spacing` as given; `condense` and `raise` as for WriteRowParagraph. `words` is not empty.
std::wstring WriteWordsParagraph(SlideContext& slide,
                                 const std::vector<const nsPDFData::CTextWord*>& words,
                                 float indent, float spacing, bool condense = false,
                                 const std::vector<float>& raise = {});

// The exact spacing a paragraph `height` high is written with for `spacing`: below `leastShare`
// of its height (nothing would hide it) it is given that height.
float ShownSpacing(float spacing, float height, float leastShare);

// One line of a turned text box: blanks follow the reading direction of `angle`. The paragraph
// is as high as the line (across it when turned a quarter), or `spacing` where that is a number;
// `raise`, one a word in order, sets each word that far above the baseline in place of its own.
std::wstring WriteRotatedLineParagraph(SlideContext& slide, const nsPDFData::CTextLine& line,
                                       int32_t angle, float spacing = NAN,
                                       const std::vector<float>& raise = {});

// `count` empty paragraphs, each `size` points high.
std::wstring WriteSpacerParagraphs(SlideContext& slide, float size, int32_t count);

// The paragraph every text body needs when it has nothing else.
std::wstring EmptyParagraph();

// How many blanks a gap of `gap` points stands for, from the width of a blank in `font`.
int32_t BlankCount(const SlideContext& slide, const nsPDFData::FontAttr& font, float gap);
