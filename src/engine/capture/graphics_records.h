#pragma once

// Turns what the capture pass recorded into the page's records: one PageGraphicGroup per kept
// shape (one PageGraphic per kept segment) and one PageImage per image region, in draw order.
// Both consume the records they read.

#include <vector>

#include "engine/capture/capture_records.h"
#include "model/page_model.h"

struct fz_device;

// Appends the shapes' groups to page.graphics and empties records.shapes. Pieces lying in one
// of the page's imageAreas are dropped.
// With `stopState` (the capture device's own state for the device form), a page asked to stop
// stops being built: it goes no further anyway.
void BuildPageGraphics(CaptureRecords& records, nsPDFData::CTextPage& page,
                       const CaptureState* stopState = nullptr);
void BuildPageGraphics(fz_device* captureDevice, nsPDFData::CTextPage& page);

// Appends the regions' images (no pixels yet) to page.images and empties records.regions.
// A region that overlaps one of `userImageAreas` significantly is left out: the user's area
// becomes a picture of its own.
void BuildPageImages(const std::vector<nsPDFData::CMarkedArea*>& userImageAreas,
                     CaptureRecords& records, nsPDFData::CTextPage& page);
void BuildPageImages(const std::vector<nsPDFData::CMarkedArea*>& userImageAreas,
                     fz_device* captureDevice, nsPDFData::CTextPage& page);
