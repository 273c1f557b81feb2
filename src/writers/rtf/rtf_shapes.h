#pragma once

// Drawing objects anchored to the page: freeform shapes for captured paths (vertex and segment
// lists) and borderless frames that carry text boxes and pictures.

#include <string>
#include <vector>

#include "model/page_records.h"
#include "writers/rtf/rtf_writer_state.h"

struct RtfPoint {
    float x = 0;
    float y = 0;
};

// Where a drawing stands: its place in the page's stack, and whether it is written in the
// page's footer, whose drawings lie behind the body's text.
struct RtfShapeAnchor {
    int z = 0;
    bool inFooter = false;
};

// The paths of the page's list, joined into shapes where they can be (writers/common/
// path_batches), each stacked at its place in the list.
std::string WriteRtfShapes(RtfVariant variant, RtfShapeIds& ids,
                           const std::vector<nsPDFData::PageGraphicGroup*>& paths);

// Paths of one paint (a batch of writers/common/path_batches) as one shape, or a lone path's
// shapes.
std::string WriteRtfPathBatch(RtfVariant variant, RtfShapeIds& ids,
                              const std::vector<const nsPDFData::PageGraphicGroup*>& paths,
                              RtfShapeAnchor place);

// The place of a shape on the page (left, top, right, bottom in points).
std::string WriteRtfShapeHeader(RtfVariant variant, float left, float top, float right,
                                float bottom, int id, RtfShapeAnchor place);

// Marks beside a paragraph's lines, placed from the paragraph's top (`paragraphTop`, in page
// points), written inside that paragraph.
std::string WriteRtfShapesInParagraph(RtfVariant variant, RtfShapeIds& ids,
                                      const std::vector<nsPDFData::PageGraphicGroup*>& paths,
                                      float paragraphTop);

std::string WriteRtfTextBoxShape(RtfVariant variant, RtfShapeIds& ids, float left, float top,
                                 float right, float bottom, const std::string& inner, bool vertical,
                                 int angle, int zOrder);

// The properties and text of a borderless text box, up to the end of its text; the caller
// writes the shape's place around it.
std::string WriteRtfTextBoxBody(RtfVariant variant, RtfShapeIds& ids, float height,
                                const std::string& inner, bool vertical, int angle);

std::string WriteRtfIntProperty(const char* name, int64_t value);
std::string WriteRtfTextProperty(const char* name, const std::string& value);
std::string WriteRtfSegmentInfo(int count, bool closing);

// The points after a piece's start that trace it (its end alone when it is straight),
// relative to (originX, originY).
void FlattenBezierSegment(std::vector<RtfPoint>& points, float originX, float originY,
                          const nsPDFData::PageGraphic& piece);
bool IsClosedPath(const std::vector<nsPDFData::PageGraphic*>& pieces);

// red + 256 green + 65536 blue.
int32_t RtfShapeColor(double red, double green, double blue);
