#pragma once

// The passes of page conversion that depend on the output format: text decorations and tables,
// graphics grouping and the layout pipeline of a text page, and the tables and layout of an
// OCR page.

#include <cstdint>

#include "engine/page_text_pass.h"
#include "model/page_model.h"

class CPdfConverter;

// Word, PowerPoint, Excel, CSV, HTML, RTF and DOC pages, and EPUB pages whose tables become
// pictures, get text decorations and tables.
bool FormatGetsDecorationsAndTables(const CPdfConverter& converter);

// Decorations from the candidates, then (with tableFlag) tables in the user's areas or found
// automatically, then the rules, fills and decorations so used leave the page's graphics.
// The candidates point into groups that may be gone afterwards: they are emptied.
void ApplyDecorationsAndTables(CPdfConverter& converter, nsPDFData::CTextPage& page,
                               PageCandidates& candidates, bool tableFlag, uint8_t detectOption1,
                               uint8_t detectOption2);

// Graphics grouping; EPUB groups only its images, and only when it keeps them.
void GroupTextPage(const CPdfConverter& converter, nsPDFData::CTextPage& page);

// The layout pipeline of a text page for the converter's format and layout mode.
void LayoutTextPage(const CPdfConverter& converter, nsPDFData::CTextPage& page);

// OCR pages: tables only in the user's areas, turned with the page, for the formats that keep
// tables.
void DetectOcrPageTables(CPdfConverter& converter, nsPDFData::CTextPage& page, bool tableFlag);

// The layout of an OCR page: positioned for PowerPoint, Excel and CSV, flowing for Word, RTF
// and DOC, none for the others.
void LayoutOcrPage(const CPdfConverter& converter, nsPDFData::CTextPage& page);
