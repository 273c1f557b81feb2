#pragma once

// The pictures of a converted page as JPEG data: captured images, user image areas, table
// areas (EPUB "Convert table as image") and the EPUB cover. Each picture's JPEG bytes stay in
// its PageImage; for EPUB they are also written as numbered files in the converter's image
// folder. `source` is a rendering of the page at the converter's render resolution.

#include "model/page_model.h"

struct fz_pixmap;
class CPdfConverter;

// Cuts every image of page.images out of the capture rendering.
void ExportPageImages(nsPDFData::CTextPage& page, fz_pixmap* source, CPdfConverter& converter);

// A new image per user image area, stamped after everything captured so far.
void ExportImageAreas(nsPDFData::CTextPage& page, fz_pixmap* source, CPdfConverter& converter);

// A new image per table area, always with an EPUB file.
void ExportTableAreaImages(nsPDFData::CTextPage& page, fz_pixmap* source, CPdfConverter& converter);

// The whole page as the EPUB cover file; the page's imagePath names it.
void ExportCoverImage(nsPDFData::CTextPage& page, fz_pixmap* source, CPdfConverter& converter);

// The first-page step: makes the render settings when there are none, and clears the current
// page's imagePath so that the cover file outlives the page.
void PrepareFirstPage(CPdfConverter& converter);
