#pragma once

// The text step shared by page conversion and the 72-dpi page builds: the page's captured
// graphics are sorted into decoration candidates, then the words are collected, dropping text
// hidden by a later frame among the box candidates.

#include <vector>

#include "engine/page_capture.h"
#include "model/page_model.h"

class CPdfConverter;

// Non-owning pointers into the page's graphics, valid until a pass deletes groups.
struct PageCandidates {
    std::vector<nsPDFData::PageGraphicGroup*> lines;  // may underline or strike through words
    std::vector<nsPDFData::PageGraphicGroup*> boxes;  // frames: highlights, cell fills, covers
};

// CollectLineCandidates (no box candidates with skipBoxes), then CollectPageText with the box
// candidates; the clipped-glyph table of the capture pass is emptied afterwards.
void CollectCandidatesAndText(CPdfConverter& converter, const CPageCapture& capture, bool skipBoxes,
                              nsPDFData::CTextPage& page, PageCandidates& candidates);
