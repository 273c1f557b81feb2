#pragma once

// The steps of page conversion that draw the page: the capture pass that gives a text page its
// graphics and images, the export of its pictures once the layout passes are done, and the
// page image of the JPEG output format.

#include "engine/capture/page_capture.h"
#include "engine/capture/page_render.h"
#include "model/page_model.h"

#include "model/output_format.h"

class CPdfConverter;

// Whether the format takes pictures of its pages (all but XLSX, CSV and plain text): the others
// read no pixels and decode no picture.
bool ReadsCapturePixels(OutputFormat format);

// Renders the recorded page at the converter's render resolution through the capture device
// (captured rectangles and clipped glyphs start empty); the captured shapes become
// page.graphics and, unless the job is EPUB without "Keep images", the image regions become
// page.images. False when the engine failed (the page then has neither). Only a page that
// draws pictures, in a format that takes them, is painted: other pages are recorded alone.
bool RunCapturePass(CPdfConverter& converter, const CPageCapture& capture, CPageRender& render,
                    nsPDFData::CTextPage& page);

// The pictures of a text page as JPEG data, for every format but XLSX, CSV and plain text:
// captured images from the capture rendering (painted now if the capture pass left it
// unpainted); user image areas, EPUB table areas and the EPUB cover from a second, plain
// rendering made only when needed; then the first-page step.
void ExportTextPagePictures(CPdfConverter& converter, CPageCapture& capture, CPageRender& render,
                            nsPDFData::CTextPage& page, int pageNumber);

// JPEG page images: the page rendered at the converter's imageSize into a temporary file that
// the converter removes when the document is closed; the page keeps its path.
void RenderJpegPageImage(CPdfConverter& converter, int pageNumber, nsPDFData::CTextPage& page);
