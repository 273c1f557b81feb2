#pragma once

// The body text of one page of a text-page DOCX: its drawings and text boxes, its blocks
// column by column with the sections that close them, or, for a page without blocks, the
// page's own section.

#include <optional>
#include <string>
#include <vector>

#include "model/rect.h"
#include "model/text_items.h"
#include "writers/docx/docx_links.h"

struct DocxPageCall {
    const std::string& tempFolder;  // the package folder, for pictures
    bool isLastPage;
    int n;  // the page's 1-based position in the job
    int layoutMode;
};

// These append to `out`, the body being written: one buffer from the page down to its runs.
void WriteDocxPageBody(std::wstring& out, DocxLinks& links, const nsPDFData::CTextPage& page,
                       const DocxPageCall& call);

void WriteDocxBlock(std::wstring& out, bool notLastOfDocument, int n,
                    const nsPDFData::CTextLine& block, bool blockSeen, DocxLinks& links,
                    float pageWidth, float pageHeight);

// A column's paragraph items in order; the first item of every column but the first carries
// a column break when several columns share the block. `cellLeft`: set for a table cell.
void WriteDocxColumn(std::wstring& out, const nsPDFData::CTextLine& column, bool severalColumns,
                     bool firstColumn, int n, bool inTextBox, DocxLinks& links,
                     std::optional<float> cellLeft = std::nullopt);

void WriteTextBoxParagraphs(std::wstring& out, const nsPDFData::CTextLine& content,
                            DocxLinks& links);

// The page's drawings and pictures in draw order. `ocr`: white filled unstroked shapes go first,
// and a shape sits behind the text only where it overlaps it.
std::wstring WriteDrawings(const nsPDFData::CTextPage& page, const std::string& tempFolder,
                           int layoutMode, bool ocr, DocxLinks& links);

// The first paragraph of a page: its bookmark when asked, and a run holding the page's
// drawings, pictures and text boxes. "" when it would hold neither.
std::wstring WritePictsParagraph(int n, bool withBookmark, const std::wstring& picts);

// Whether the rectangle overlaps one of the list by a positive area (touching does not count).
bool OverlapsAnyBox(const nsPDFData::RectF& r, const std::vector<nsPDFData::RectF>& boxes);
