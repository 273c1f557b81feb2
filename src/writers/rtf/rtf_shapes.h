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

std::string WriteRtfShapes(RtfVariant variant, RtfShapeIds& ids,
                           const std::vector<nsPDFData::PageGraphicGroup*>& paths);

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
