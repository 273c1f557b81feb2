#pragma once

// A whole page rendered to a temporary JPEG file: the pages of the JPEG output format and the
// page image that OCR reads.

#include <string>

#include "model/page_model.h"
#include "util/job_signals.h"

struct fz_context;
struct pdf_document;
struct CaptureState;
struct RenderSettings;

// Renders page `pageNumber` (from 1) at `dpi`, turned by the settings' rotation, and writes it
// as a JPEG file in the private temporary folder; returns its path (the caller removes it), or
// an empty path when the page cannot be loaded or run. outWidth and outHeight receive the
// pixel size, and outDpi (when given) the resolution used: `dpi`, or less for a page whose
// image would pass the pixel budget (pixel_budget.h). When `page` has user image areas (OCR), each
// is cut out of the render into a new PageImage of the page, and blacked out in the file so that
// OCR reads no text there. The page is drawn plainly: the capture records nothing. A failed
// write of the file is noted in `jobSignals`.
std::string RenderPageImages(const RenderSettings& settings, int pageNumber, int dpi,
                             fz_context* ctx, pdf_document* document, CaptureState& state,
                             int& outWidth, int& outHeight, nsPDFData::CTextPage* page,
                             float* outDpi, const JobSignals& jobSignals);
