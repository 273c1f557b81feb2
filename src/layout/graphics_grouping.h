#pragma once

// Reduces a page's captured paths to what a writer can reproduce: invisible, tiny and hidden
// paths go, clipped paths and dense clusters become image regions, image regions absorb the
// paths they cover, and touching images merge.

#include "model/text_items.h"

namespace nsPDFData {

// The whole graphics pass; runs GroupPageImages itself when the page has images.
void GroupPageGraphics(CTextPage& page);

// Clamps the page's images to the page size, drops slivers and merges images that touch; the
// result is in draw order (stamp ascending).
void GroupPageImages(CTextPage& page);

// The first image of the page whose box holds the group's box within a margin (2 for a filled
// group, else half the first piece's line width), or null.
PageImage* FindCoveringImage(CTextPage& page, const PageGraphicGroup& group);

// True when some word in the area's table has every colour channel above 0.9.
bool AreaTableHasNonBlackWord(const CMarkedArea& area);

// Deletes every image and path of the page and adds one image covering the page box.
void ReplaceImagesWithPageImage(CTextPage& page);

}  // namespace nsPDFData
