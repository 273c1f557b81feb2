/*
 * Turns text items, tables and rotated holders of a page into slide shapes: text boxes and graphic
 * frames. WriteTextItem and WriteRotatedTextBox choose the kind of shape, take an id from the
 * SlideContext and have the paragraphs or the table written by the text body functions;
 * WriteTextBox and WriteTableFrame then wrap that body in its shape markup. A body is written with
 * the same top and left as its box, because its spacers and indents are measured from that corner.
 * Items that give no shape return an empty string and mostly leave before an id is taken.
 */
#include "writers/pptx/text_boxes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "writers/pptx/drawing_table.h"
#include "writers/pptx/pptx_lengths.h"
#include "writers/pptx/row_baseline.h"
#include "writers/pptx/text_body.h"
#include "writers/pptx/text_paragraphs.h"
#include "writers/pptx/text_pieces.h"

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

std::wstring Offset(SlideContext& slide, float x, float y) {
    return L"<a:off x=\"" + slide.Emu(x) + L"\" y=\"" + slide.Emu(y) + L"\"/>";
}

std::wstring Extent(SlideContext& slide, float w, float h) {
    return L"<a:ext cx=\"" + slide.Extent(w) + L"\" cy=\"" + slide.Extent(h) + L"\"/>";
}

// DrawingML turns clockwise in 60000ths of a degree, so the page's angle is reversed: 90 becomes
// 270 and is written as 16200000. Adding 360 before the second remainder brings angles over 360
// back into 0 to 359, as 450 gives -90 and then 270. The 64-bit step keeps the subtraction from
// overflowing for extreme angles.
std::wstring RotationStartTag(int32_t angle) {
    if (angle == 0) return L"<a:xfrm>";
    const int64_t degrees = ((360 - static_cast<int64_t>(angle)) % 360 + 360) % 360;
    return L"<a:xfrm rot=\"" + Num(static_cast<int32_t>(degrees * 60000)) + L"\">";
}

// Smallest box around the lines.
void LinesBox(const std::vector<const CTextLine*>& lines, float& x, float& y, float& w, float& h) {
    // Reads the first line unchecked, so the list must not be empty; WriteTextItem calls
    // LinesTextBox only with lines gathered.
    float left = lines.front()->x;
    float top = lines.front()->y;
    float right = lines.front()->x + lines.front()->w;
    float bottom = lines.front()->y + lines.front()->h;
    for (const CTextLine* line : lines) {
        left = std::min(left, line->x);
        top = std::min(top, line->y);
        right = std::max(right, line->x + line->w);
        bottom = std::max(bottom, line->y + line->h);
    }
    x = left;
    y = top;
    w = right - left;
    h = bottom - top;
}

std::wstring LinesTextBox(SlideContext& slide, const std::vector<const CTextLine*>& lines) {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    LinesBox(lines, x, y, w, h);
    const int32_t id = slide.TakeShapeId();
    return WriteTextBox(slide, 0, WriteLinesBody(slide, lines, y, x), id, x, y, w, h);
}

// A slanted box turns about the centre of its level lines.
std::wstring SlantedTextBox(SlideContext& slide, const CTextBase& item, int32_t angle) {
    std::vector<const CTextLine*> lines;
    // Only lines go into a slanted box; tables among the entries are passed over. With no line
    // left, the function returns before taking a shape id.
    for (const CTextBase* entry : TextItemEntries(item))
        if (const auto* line = AsLine(entry); line && !AsTable(line)) lines.push_back(line);
    if (lines.empty()) return {};
    const int32_t id = slide.TakeShapeId();
    return WriteTextBox(slide, angle, WriteLinesBody(slide, lines, item.y, item.x), id, item.x,
                        item.y, item.w, item.h);
}

// A level holder's line stands on the page's baseline as the lines of a text item do: on its
// box's bottom, a title whose logo drops a letter stood that much lower than the page has it.
std::wstring HolderParagraph(SlideContext& slide, const CTextLine& line, int32_t angle) {
    // Only a level line is placed on its baseline; a turned one is written without spacing or
    // raises. For the level line the box's top serves both as the paragraph's start and as the
    // row's top, since nothing stands above it in the box.
    if (angle != 0) return WriteRotatedLineParagraph(slide, line, angle);
    std::vector<const nsPDFData::CTextWord*> words;
    for (const CTextBase* child : line.children)
        if (const auto* word = AsWord(child)) words.push_back(word);
    const RowPlace place = PlaceRowOnBaseline(slide, words, line.y, line.y, line.y + line.h);
    return WriteRotatedLineParagraph(slide, line, angle, place.spacing, place.raise);
}

}  // namespace

// Pulls an angle within one degree of a quarter turn onto it: 89 and 91 give 90, 359 and 1 give 0,
// and 88 stays 88. WriteTextBox compares with exactly 90 and 270, so a nearly upright line needs
// this to get its sides swapped. The 64-bit copy keeps the differences from overflowing.
int32_t SnapHolderAngle(int32_t angle) {
    const int64_t a = angle;
    if (std::llabs(a - 90) < 2) return 90;
    if (std::llabs(a - 180) < 2) return 180;
    if (std::llabs(a - 270) < 2) return 270;
    if (std::llabs(a - 360) < 2 || std::llabs(a) < 2) return 0;
    return angle;
}

std::wstring WriteTextBox(SlideContext& slide, int32_t angle, const std::wstring& body,
                          int32_t shapeId, float x, float y, float w, float h) {
    // The format stores a shape's box before its turn and turns it about its centre, so an upright
    // box is given as a level one with the same centre. A box at 100, 200 sized 20 by 100 becomes
    // one at 60, 240 sized 100 by 20, both centred on 110, 250. The sides are swapped last because
    // both offsets need the old ones.
    if (angle == 90 || angle == 270) {
        const float turnedX = x + w / 2 - h / 2;
        const float turnedY = y + h / 2 - w / 2;
        x = turnedX;
        y = turnedY;
        std::swap(w, h);
    }
    const std::wstring id = Num(shapeId);
    // The box keeps the page's place and size: a reader that fits an unwrapped box to its text
    // moves the text towards the box's middle and wraps lines the page does not wrap.
    const std::wstring head =
        Indent(3) + L"<p:sp>" + Indent(4) + L"<p:nvSpPr>" + Indent(5) + L"<p:cNvPr id=\"" + id +
        L"\" name=\"TextBox " + id + L"\"/>" + Indent(5) + L"<p:cNvSpPr txBox=\"1\"/>" + Indent(5) +
        L"<p:nvPr/>" + Indent(4) + L"</p:nvSpPr>" + Indent(4) + L"<p:spPr>" + Indent(5) +
        RotationStartTag(angle) + Indent(6) + Offset(slide, x, y) + Indent(6) +
        Extent(slide, w, h) + Indent(5) + L"</a:xfrm>" + Indent(5) + L"<a:prstGeom prst=\"rect\">" +
        Indent(6) + L"<a:avLst/>" + Indent(5) + L"</a:prstGeom>" + Indent(5) + L"<a:noFill/>" +
        Indent(4) + L"</p:spPr>" + Indent(4) + L"<p:txBody>" + Indent(5) +
        L"<a:bodyPr wrap=\"none\" lIns=\"0\" tIns=\"0\" rIns=\"0\" bIns=\"0\" rtlCol=\"0\">" +
        Indent(6) + L"<a:noAutofit/>" + Indent(5) + L"</a:bodyPr>" + Indent(5) + L"<a:lstStyle/>";
    const std::wstring tail = Indent(4) + L"</p:txBody>" + Indent(3) + L"</p:sp>";
    // A text body must hold at least one paragraph. `empty` is a named string because `text` is a
    // reference to it or to `body`, which saves copying a long body.
    const std::wstring empty = body.empty() ? EmptyParagraph() : std::wstring();
    const std::wstring& text = body.empty() ? empty : body;
    // The body is most of the box.
    return Enclosed(head, text, tail);
}

std::wstring WriteTableFrame(SlideContext& slide, const CLogicTable& table, int32_t shapeId) {
    const std::wstring body = WriteDrawingTable(slide, table);
    // An empty body means no cell in the grid; leaving here comes before the edge lists are read
    // with front() and back().
    if (body.empty()) return {};
    // The frame sits on the table's grid, which its columns and rows fill exactly.
    const float x = table.columnEdges.front();
    const float w = table.columnEdges.back() - x;
    // The lead is a fixed length on the slide. It is divided by the scale because lengths are
    // multiplied by it when written, and a scale of 0 or less gives no lead.
    const float lead = SpansRowsFromTheTop(table) && slide.scale > 0
                           ? static_cast<float>(kLeadRowEmu / kEmuPerPoint / slide.scale)
                           : 0.0f;
    const float y = table.rowEdges.front() - lead;
    // Measured from the raised top, so the lead adds to the height and the frame's bottom stays on
    // the last row edge.
    const float h = table.rowEdges.back() - y;
    const std::wstring id = Num(shapeId);
    return Indent(3) + L"<p:graphicFrame>" + Indent(4) + L"<p:nvGraphicFramePr>" + Indent(5) +
           L"<p:cNvPr id=\"" + id + L"\" name=\"object " + id + L"\"/>" + Indent(5) +
           L"<p:cNvGraphicFramePr>" + Indent(6) + L"<a:graphicFrameLocks noGrp=\"1\"/>" +
           Indent(5) + L"</p:cNvGraphicFramePr>" + Indent(5) + L"<p:nvPr/>" + Indent(4) +
           L"</p:nvGraphicFramePr>" + Indent(4) + L"<p:xfrm>" + Indent(5) + Offset(slide, x, y) +
           Indent(5) + Extent(slide, w, h) + Indent(4) + L"</p:xfrm>" + Indent(4) + L"<a:graphic>" +
           Indent(5) +
           L"<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\">" +
           body + Indent(5) + L"</a:graphicData>" + Indent(4) + L"</a:graphic>" + Indent(3) +
           L"</p:graphicFrame>";
}

std::wstring WriteTextItem(SlideContext& slide, const CTextBase& item) {
    if (const auto* table = AsTable(&item)) {
        // Checked before the id is taken, so a table that is not writable uses none.
        if (!IsWritableTable(*table)) return {};
        const int32_t id = slide.TakeShapeId();
        return WriteTableFrame(slide, *table, id);
    }
    const std::vector<const CTextBase*> entries = TextItemEntries(item);
    const bool hasTable = std::any_of(entries.begin(), entries.end(),
                                      [](const CTextBase* e) { return AsTable(e) != nullptr; });
    std::vector<const CTextLine*> lines;
    // An item without entries still gets its box, since WriteLinesBody gives an empty paragraph
    // for no lines.
    if (!hasTable) {
        // Lines only: one box on the item's own box.
        for (const CTextBase* entry : entries) {
            if (const auto* line = AsLine(entry)) lines.push_back(line);
        }
        const int32_t id = slide.TakeShapeId();
        return WriteTextBox(slide, 0, WriteLinesBody(slide, lines, item.y, item.x), id, item.x,
                            item.y, item.w, item.h);
    }
    // Lines and tables: each run of lines is a box of its own and each table a frame.
    std::wstring xml;
    for (const CTextBase* entry : entries) {
        if (const auto* table = AsTable(entry)) {
            // The lines gathered so far are written before the table, which keeps the shapes and
            // their ids in the item's order. The list is then cleared so that the next box starts
            // with the lines after the table.
            if (!lines.empty()) xml += LinesTextBox(slide, lines);
            lines.clear();
            // This goes back through the table branch at the top, so nested tables get the same
            // check and id, and the recursion ends there.
            xml += WriteTextItem(slide, *table);
        } else if (const auto* line = AsLine(entry)) {
            lines.push_back(line);
        }
    }
    // Lines after the last table have no table to trigger their box.
    if (!lines.empty()) xml += LinesTextBox(slide, lines);
    return xml;
}

std::wstring WriteRotatedTextBox(SlideContext& slide, const nsPDFData::PageTextBox& holder) {
    if (!holder.item) return {};
    // Slanted holders keep their exact angle and skip the snapping below.
    if (IsSlantedBox(holder)) return SlantedTextBox(slide, *holder.item, holder.rotation);
    const auto* line = AsLine(holder.item);
    const bool plainLine = line && line->members.empty() && !AsTable(line);
    // Items with members and tables are written level, without the holder's rotation; only a
    // single line of words is turned by the snapped angle.
    if (!plainLine) return WriteTextItem(slide, *holder.item);
    const int32_t angle = SnapHolderAngle(holder.rotation);
    const int32_t id = slide.TakeShapeId();
    return WriteTextBox(slide, angle, HolderParagraph(slide, *line, angle), id, line->x, line->y,
                        line->w, line->h);
}
