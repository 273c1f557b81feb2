#pragma once

// Geometry helpers of the capture pass that work on page records.

#include <vector>

#include "model/page_model.h"

// Replaces a group's single thick line by the four thin sides of the line's rectangle.
void OutlineThickLine(std::vector<nsPDFData::PageGraphic*>& pieces);

// False when the group is to be dropped (too small, or a background far larger than the
// page); may move a group of straight pieces into the page.
bool ClampGroupToPage(const nsPDFData::CTextPage& page, nsPDFData::PageGraphicGroup& group);

// Draw-order comparisons by replay node number.
bool CompareGroupsByNode(const nsPDFData::PageGraphicGroup* a,
                         const nsPDFData::PageGraphicGroup* b);
bool CompareImagesByNode(const nsPDFData::PageImage* a, const nsPDFData::PageImage* b);
