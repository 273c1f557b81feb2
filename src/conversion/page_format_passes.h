#pragma once

// The passes of page conversion that depend on the output format: text decorations and tables,
// graphics grouping and the layout pipeline of a text page, and the tables and layout of an
// OCR page.

#include <cstdint>

#include "conversion/page_text_pass.h"
#include "engine/document/convert_options.h"
#include "model/page_model.h"

// Word, PowerPoint, Excel, CSV, HTML, RTF and DOC pages, and EPUB pages whose tables become
// pictures, get text decorations and tables.
bool FormatGetsDecorationsAndTables(const ConvertOptions& options);

// Decorations from the candidates, then (when the job detects tables) tables in the user's
// areas or found automatically, then the rules, fills and decorations so used leave the page's
// graphics. The candidates point into groups that may be gone afterwards: they are emptied.
void ApplyDecorationsAndTables(const ConvertOptions& options, const PageInputs& inputs,
                               nsPDFData::CTextPage& page, PageCandidates& candidates);

// Graphics grouping; EPUB groups only its images, and only when it keeps them.
void GroupTextPage(const ConvertOptions& options, nsPDFData::CTextPage& page);

// The layout pipeline of a text page for the job's format and layout mode.
void LayoutTextPage(const ConvertOptions& options, nsPDFData::CTextPage& page);

// OCR pages: tables only in the user's areas, turned with the page, for the formats that keep
// tables.
void DetectOcrPageTables(const ConvertOptions& options, const PageInputs& inputs,
                         nsPDFData::CTextPage& page);

// The layout of an OCR page: positioned for PowerPoint, Excel and CSV, flowing for Word, RTF
// and DOC, none for the others.
void LayoutOcrPage(const ConvertOptions& options, nsPDFData::CTextPage& page);
