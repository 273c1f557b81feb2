#pragma once

// The page model as JSON, for looking at what a conversion made of a page.

#include <string>

#include "model/page_model.h"

// One JSON object for the page: its box, items (with kinds, boxes, words with their fonts,
// decorations and highlights; tables with cell spans and fills), text boxes,
// graphics with their pieces, images, links and table areas. After flow analysis the layout
// groups and spacers show their spacing before, indents and line spacing, lines their fitting
// flags, and words their blanks or tab, letter and blank spacing and character scale; after
// reflow the layout groups hold each paragraph's reflowed runs of lines.
std::string PageToJson(const nsPDFData::CTextPage& page);

// `text` as a JSON string literal, quotes included.
std::string JsonString(const std::wstring& text);
