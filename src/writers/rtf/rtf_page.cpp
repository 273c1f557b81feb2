#include "writers/rtf/rtf_page.h"

#include "writers/rtf/rtf_ocr_lines.h"
#include "writers/rtf/rtf_paragraphs.h"
#include "writers/rtf/rtf_pictures.h"
#include "writers/rtf/rtf_sections.h"
#include "writers/rtf/rtf_shapes.h"
#include "writers/rtf/rtf_slanted_text.h"
#include "writers/rtf/rtf_tables.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::PageTextBox;

namespace {

std::string OcrTextBoxText(RtfWriterState& w, const PageTextBox& box) {
    if (const auto* table = AsTable(box.item)) return WriteRtfTable(w, *table, true, box.x, box.y);
    const auto* item = AsLine(box.item);
    if (!item) return {};
    if (item->kind == nsPDFData::kKindLine) return WriteOcrRtfTextBoxLine(w, *item, box);
    if (item->kind != nsPDFData::kKindParagraph) return {};
    OcrColumnPlace place;
    place.topOrigin = box.y;
    place.horizontalOrigin = box.x;
    place.spaceAfter = box.w - (item->x + item->w);
    place.columnNumber = 0;
    place.bottomLimit = box.y + box.h;
    return WriteOcrRtfColumn(w, *item, nullptr, 1, 0, place);
}

// Pictures and text boxes stack after the page's paths, in that order. Slanted text comes
// first in the file: LibreOffice draws a shape marked behind the text in front of it when a
// text box comes before it.
std::string Drawings(RtfWriterState& w, const CTextPage& page) {
    std::string out;
    std::string behind;
    if (!page.graphics.empty()) out += WriteRtfShapes(w.variant, w.shapeIds, page.graphics);
    int z = static_cast<int>(page.graphics.size());
    for (const nsPDFData::PageImage* image : page.images) {
        if (!image) continue;
        out += WriteRtfTextBoxShape(w.variant, w.shapeIds, image->x, image->y, image->x + image->w,
                                    image->y + image->h, WriteRtfPicture(w.variant, *image), false,
                                    0, z++);
    }
    for (const PageTextBox* box : page.textBoxes) {
        if (!box) continue;
        if (IsSlantedBox(*box)) {
            behind += WriteRtfSlantedText(w.variant, w.shapeIds, *box, z++);
            continue;
        }
        out += WriteRtfTextBoxShape(w.variant, w.shapeIds, box->x, box->y, box->x + box->w,
                                    box->y + box->h, WriteRtfTextBoxText(w, *box),
                                    box->rotation > 0, box->rotation, z++);
    }
    out.insert(0, behind);
    if (!w.positioned) return out;
    // By position every column of a block is a frame of its own, so side-by-side text stays
    // side by side and the page keeps its height.
    for (const nsPDFData::CTextBase* item : page.items) {
        const auto* block = AsLine(item);
        if (!block) continue;
        for (const nsPDFData::CTextBase* member : block->members) {
            const auto* column = AsLine(member);
            if (!column) continue;
            const std::string inner = WriteRtfParagraphs(w, *column, false, true);
            out += WriteRtfTextBoxShape(w.variant, w.shapeIds, column->x, column->y,
                                        column->x + column->w, column->y + column->h, inner, false,
                                        0, z++);
        }
    }
    return out;
}

}  // namespace

std::string WriteRtfTextBoxText(RtfWriterState& w, const PageTextBox& box) {
    if (w.variant == RtfVariant::kOcr) return OcrTextBoxText(w, box);
    // A line or a table carries its text as well as a paragraph does.
    const auto* item = AsLine(box.item);
    if (!item) return {};
    return WriteRtfParagraphs(w, *item, false, true);
}

std::string WriteRtfPageText(RtfWriterState& w, const CTextPage& page, int n) {
    const std::string drawings = Drawings(w, page);
    if (page.items.empty() || w.positioned) {
        const std::string head = FormatRtfSectionBreak(w, n, w.pageWidth, w.pageHeight);
        return drawings.empty() ? head + "\\pard\\par" : head + drawings;
    }
    std::string text = WriteRtfSections(w, page);
    const std::string word = n == 1 ? "\\sbknone" : "\\sbkpage";
    const size_t at = text.find(word);
    if (at != std::string::npos) {
        std::string inserted = drawings;
        if (w.variant == RtfVariant::kOcr) inserted += "\\pard\\sl-14\\slmult0\\par";
        text.insert(at + word.size(), inserted);
    }
    return text;
}
