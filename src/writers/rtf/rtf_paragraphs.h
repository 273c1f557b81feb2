#pragma once

// Paragraphs, lines and words of text pages: paragraph measures from the layout, runs with the
// words' spacing, scale, tab and following blanks.

#include <string>

#include "model/text_items.h"
#include "writers/common/dot_leaders.h"
#include "writers/rtf/rtf_writer_state.h"

std::string FormatRtfParagraphProps(int rule, float spaceBefore, float spaceAfter, float leftIndent,
                                    float rightIndent, float firstIndent, float lineSpacing,
                                    bool inTable);

// An empty paragraph carrying only the item's measures.
std::string WriteRtfBlankParagraph(const nsPDFData::CTextLine& item, bool inTable);

// The members of a column, a text box's paragraph or a cell's content.
std::string WriteRtfParagraphs(RtfWriterState& w, const nsPDFData::CTextLine& container,
                               bool inTable, bool usePosition);

// What WriteRtfParagraphs writes for a container outside a table: whether its last paragraph
// ends with a paragraph mark, and whether its first paragraph holds a table with rows (no mark
// comes before the table's first row).
bool RtfParagraphsEndWithMark(const nsPDFData::CTextLine& container);
bool RtfParagraphsOpenWithTable(const nsPDFData::CTextLine& container);

std::string WriteRtfParagraph(RtfWriterState& w, const nsPDFData::CTextLine& paragraph,
                              bool inTable, bool usePosition, bool lastInContainer);

// The measures of the paragraph a table leaves open at the end of its paragraph item; a section
// break must not close it (LibreOffice then sets an empty line of the default size above the
// table), so it is ended before one and at the end of the document.
extern const char kRtfOpenAfterTable[];

// Whether `text` ends with the paragraph a table left open.
bool RtfEndsOpenAfterTable(const std::string& text);

// Ends the paragraph a table left open at the end of `text`, before a section break.
void CloseRtfOpenAfterTable(std::string& text);

// The runs of one line; resets the run state.
std::string WriteRtfLine(RtfWriterState& w, const nsPDFData::CTextLine& line);

std::string WriteRtfWord(RtfWriterState& w, const nsPDFData::CTextWord& word, int wordsInLine);

// A dotted leader from `firstDot` to `lastDot` as one run a piece, then what follows the last dot.
std::string WriteRtfLeader(RtfWriterState& w, const nsPDFData::CTextWord& firstDot,
                           const nsPDFData::CTextWord& lastDot, const DotLeader& leader,
                           int runsInLine);
