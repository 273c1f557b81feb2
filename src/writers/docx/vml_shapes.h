#pragma once

// Vector drawings of a page as floating VML: a group placed on the page in points whose one
// shape traces the captured pieces as polylines in twips.

#include <string>
#include <vector>

#include "model/page_records.h"

// The z-index of drawings behind the text. One in front of it takes a z-index of its own from
// 1 up, in the order the page painted it, and stands alone: LibreOffice stacks groups of one
// z-index in the document's order, but paints a table's cell fills over a group in front of the
// text (not over a lone shape).
inline constexpr int kVmlBehindText = -10;

// Text pages: paths of one paint (see writers/common/path_batches), or a lone path, as one
// shape of a subpath each, at `zIndex` (in a group behind the text); its box is in whole twips.
std::wstring WriteVmlPathsShape(const std::vector<const nsPDFData::PageGraphicGroup*>& paths,
                                int zIndex = kVmlBehindText);
// A mark beside a line of text: in that line's paragraph, placed down from the paragraph's top
// (`paragraphTop`, in page points) so that it keeps to its line.
std::wstring WriteVmlShapeInParagraph(const nsPDFData::PageGraphicGroup& group, float paragraphTop);
// OCR pages: behind the text only where it overlaps it.
std::wstring WriteOcrVmlShape(const nsPDFData::PageGraphicGroup& group, bool behindText);

// The path text of one piece: its end point, or points along a curve as its bend needs;
// `first` opens a subpath with a move to the piece's start.
std::wstring WriteVmlPathSegment(const nsPDFData::PageGraphic& piece, bool first);
