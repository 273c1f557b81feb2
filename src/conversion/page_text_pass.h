#pragma once

// The text steps shared by page conversion and the 72-dpi page builds: the page is recorded and
// its text extracted; later the page's captured graphics are sorted into decoration candidates,
// then the words are collected, dropping text hidden by a later frame among the box candidates.

#include <vector>

#include "engine/capture/page_capture.h"
#include "model/page_model.h"

class CPdfConverter;

// Non-owning pointers into the page's graphics, valid until a pass deletes groups.
struct PageCandidates {
    std::vector<nsPDFData::PageGraphicGroup*> lines;  // may underline or strike through words
    std::vector<nsPDFData::PageGraphicGroup*> boxes;  // frames: highlights, cell fills, covers
};

// Steps 1 and 2 of a text page: makes the font table when the converter is to have one, records
// page `pageNumber` (from 1), gives the page the recorded page's box and extracts its text.
// False, with the page untouched, when the page cannot be loaded or run.
bool RecordAndExtractText(CPdfConverter& converter, CPageCapture& capture, int pageNumber,
                          nsPDFData::CTextPage& page);

// CollectLineCandidates (no box candidates with skipBoxes), then CollectPageText with the box
// candidates; the clipped-glyph table of the capture pass is emptied afterwards.
void CollectCandidatesAndText(CPdfConverter& converter, const CPageCapture& capture, bool skipBoxes,
                              nsPDFData::CTextPage& page, PageCandidates& candidates);
