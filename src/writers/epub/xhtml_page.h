#pragma once

// One converted page as reflowed XHTML: its paragraphs in reading order with bold, italic and
// links, a line break after each, and its pictures between them. The text of a file's first
// page opens the XHTML document, that of its last page closes it.

#include <cstdint>
#include <string>
#include <vector>

#include "model/text_items.h"
#include "writers/common/line_join.h"
#include "writers/epub/epub_page_links.h"

struct XhtmlPageOptions {
    int32_t position = 1;    // the page's place in the job: its anchor is "p" + position
    bool first = false;      // the page opens its XHTML file
    bool last = false;       // the page closes it
    bool blankLine = false;  // a second line break after every paragraph
};

// The XHTML header up to the end of the head element.
std::string XhtmlPageHeader();

// What a page's text holds for the book's broken words: its words as plain text, and the
// hyphens that join a word broken at a line's end, by their first byte in the page's XHTML.
struct XhtmlPageWords {
    std::wstring text;
    std::vector<JoinedHyphen> hyphens;
};

// The page's XHTML text. imageCounter receives the number of every picture placed.
std::string WriteXhtmlPage(const nsPDFData::CTextPage& page, const XhtmlPageOptions& options,
                           const EpubPageLinks& links, int32_t& imageCounter,
                           XhtmlPageWords* words = nullptr);

// Takes out the next picture to place before the box: among the pictures up to the first that
// starts below the box's bottom, those that end above its top or start left of its left edge,
// leftmost first (list order among equals). Null when there is none.
const nsPDFData::PageImage* TakeNextImage(std::vector<const nsPDFData::PageImage*>& pictures,
                                          float x, float y, float width, float height);
