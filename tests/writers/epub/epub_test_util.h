#pragma once

// Pages in the reflow structure the EPUB writer reads (blocks, containers, layout groups,
// lines, words), and epubcheck's verdict on a book.

#include <initializer_list>
#include <string>

#include "support/page_builder.h"

namespace epubtest {

using namespace testkit;

// A line of the words of `text` (cut at blanks), each 6 pt a character, 4 pt apart.
CTextLine* Line(const std::wstring& text, float x, float y, const FontSpec& font = {});

// A paragraph (layout group) of lines.
CTextLine* Paragraph(std::initializer_list<CTextBase*> lines);

// A block holding one container with the given paragraphs; handed to the page.
void AddBlock(PageBuilder& page, std::initializer_list<CTextBase*> paragraphs);

// Gives every word of the line the link.
void LinkLine(CTextLine& line, int32_t kind, const std::wstring& target, int32_t anchor = 0);

// A picture numbered `number` (its file in the image folder).
PageImage* Picture(int32_t number, float x, float y, float w, float h);

// epubcheck's summary of the book: empty when it reports no fatal error, no error and no
// warning; otherwise its whole output.
std::string EpubcheckProblems(const std::string& book);

// Whether epubcheck can run here.
bool EpubcheckAvailable();

}  // namespace epubtest
