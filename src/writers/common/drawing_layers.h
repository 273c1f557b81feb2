#pragma once

// Which of a page's drawings a writer puts behind the page's text and which in front of it. A
// reader draws a document's text between two layers of drawings; the page painted its drawings
// and words in one order. A drawing that text painted after it lies on goes behind, so that the
// text stays visible; one lying on a filled table cell goes in front, since the cell's fill is
// part of the text's layer and would cover it. The rest go where the writer prefers, but that
// of two drawings that overlap, the one painted later is never the lower: a drawing under one
// that goes behind goes behind too, one over one in front goes in front too. A writer may ask
// that a path under a picture painted after it go behind (see LayeredDrawing).

#include <cstdint>
#include <vector>

#include "model/rect.h"
#include "model/text_items.h"

struct LayeredDrawing {
    nsPDFData::RectF box{};
    int32_t stamp = 0;         // the page's draw-order stamp
    bool preferFront = false;  // where the writer puts it when the page does not decide
    bool front = false;        // the answer
    // A picture, and whether a path under a later picture goes behind: a reader that draws a
    // layer's pictures under all its other drawings keeps such a picture over the path only
    // when the path lies in the lower layer.
    bool picture = false;
    bool pathUnderPictureBehind = false;
};

// Sets `front` of every drawing. `drawings` are in the order they were painted.
void PlaceDrawings(const nsPDFData::CTextPage& page, std::vector<LayeredDrawing>& drawings);
