#pragma once

// What the preview and table detection ask of a converter outside a conversion: page sizes,
// page bitmaps, and pages built by the capture pass at 72 dpi without layout.
// A converter is used by one thread at a time; its capture state is its own.

#include <memory>
#include <utility>
#include <vector>

#include "model/page_model.h"

class CPdfConverter;

// Width and height in points of page `pageNumber` (from 1) as shown, rotation applied;
// (0, 0) when the page cannot be loaded.
std::pair<float, float> GetPageSize(CPdfConverter& converter, int pageNumber);

// The page drawn at `zoom` dots per inch as a bottom-up bitmap: 4 bytes per pixel in blue,
// green, red, alpha order, the first row the page's bottom row. Null when the page cannot be
// loaded or run.
std::unique_ptr<nsPDFData::PageImage> RenderPageBitmap(CPdfConverter& converter, int pageNumber,
                                                       float zoom);

// Frees a bitmap that was released from RenderPageBitmap.
void DeletePageImage(nsPDFData::PageImage* image);

// Words, lines, graphics and images of the page as the capture pass finds them at 72 dpi,
// with text decorations and no layout; image regions overlapping one of `imageAreas` are left
// out. Null when the page cannot be loaded or run.
std::unique_ptr<nsPDFData::CTextPage> BuildPageText(
    CPdfConverter& converter, int pageNumber,
    const std::vector<nsPDFData::CMarkedArea*>& imageAreas = {});

// BuildPageText, then an automatic search whose areas go to the page's tableAreas.
std::unique_ptr<nsPDFData::CTextPage> DetectPageTables(
    CPdfConverter& converter, int pageNumber,
    const std::vector<nsPDFData::CMarkedArea*>& imageAreas = {});

// The analysis of marked table areas, the window's and pgdump's alike: BuildPageText, then each
// area's lines and table rebuilt from the page by the analysis the flags choose (by border when
// both are off, by data structure, by individual data). The built page; null (areas untouched)
// when it cannot be loaded or run.
std::unique_ptr<nsPDFData::CTextPage> AnalyzeTableAreas(
    CPdfConverter& converter, int pageNumber, const std::vector<nsPDFData::CMarkedArea*>& areas,
    bool structureFlag, bool individualFlag);
