#pragma once

// Runs of the Word body: one run per word (inside a hyperlink of its own when the word links),
// and runs for the blanks or the tab after a word. The runs of text pages are appended to the
// body being written; the OCR page calls return their run.

#include <string>

#include "model/text_items.h"
#include "writers/common/dot_leaders.h"
#include "writers/docx/docx_links.h"

// Text pages. A web or e-mail link appends its relationship to `links`; a page link points at
// the target page's bookmark, and is left out when that page is not part of the job.
void WriteWordRun(std::wstring& out, const nsPDFData::CTextWord& word, DocxLinks& links);
// A dotted leader whose first dot is `firstDot`: a run for each of its pieces.
void WriteLeaderRuns(std::wstring& out, const nsPDFData::CTextWord& firstDot,
                     const DotLeader& leader);
// The blanks after `word`; `next` is the word after them in the line, or null.
void WriteGapRun(std::wstring& out, const nsPDFData::CTextWord& word,
                 const nsPDFData::CTextWord* next);

// OCR pages: the source font name, the line's character scale, no letter spacing.
std::wstring WriteOcrWordRun(int characterScale, const nsPDFData::CTextWord& word,
                             DocxLinks& links);
std::wstring WriteOcrGapRun(const nsPDFData::CTextWord* left, int characterScale,
                            const nsPDFData::FontAttr& font, int spaceCount,
                            const nsPDFData::CTextWord& right);

std::wstring WriteTabRun();
std::wstring WriteUnderlineProperty(const nsPDFData::CTextWord& word);
std::wstring WriteHighlightProperty(double red, double green, double blue);
