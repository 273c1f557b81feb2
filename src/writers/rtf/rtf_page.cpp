#include "writers/rtf/rtf_page.h"

#include <algorithm>
#include <optional>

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

// The least height LibreOffice gives a footer, 1 mm, and a little more.
constexpr float kFooterRoom = 3;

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

// The lowest bottom of the page's items.
float ItemsBottom(const CTextPage& page) {
    float bottom = 0;
    for (const nsPDFData::CTextBase* item : page.items)
        if (item) bottom = std::max(bottom, item->y + item->h);
    return bottom;
}

// Slanted text is drawn in the page's footer, where LibreOffice and the format alike put drawings
// behind the body's text: LibreOffice draws a body shape marked behind the text in front of it
// (but in the document's first paragraph). A footer, not a header: the least height LibreOffice
// gives it (1 mm) takes room at the page's bottom instead of moving the text down. Text within
// that room of the bottom keeps the slanted text in the body, so the page still holds its text.
bool SlantedTextInFooter(const RtfWriterState& w, const CTextPage& page) {
    return w.pageHeight - ItemsBottom(page) >= kFooterRoom;
}

// A section takes the footer of the one before unless it has its own: once a page had one, every
// later page gets one, empty where it has no slanted text.
std::string PageFooter(RtfWriterState& w, const std::string& slanted) {
    if (slanted.empty() && !w.footerSet) return {};
    w.footerSet = true;
    return "\\footery0{\\footer\\pard\\plain\\fs2\\sl-2\\slmult0" + slanted + "\\par}";
}

// Pictures and text boxes stack after the page's paths, in that order; slanted text goes to
// `slanted` where the footer takes it.
std::string Drawings(RtfWriterState& w, const CTextPage& page, std::string& slanted) {
    std::string out;
    std::optional<bool> inFooter;  // looked up at the first slanted box only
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
        const std::string inner = WriteRtfTextBoxText(w, *box);
        if (IsSlantedBox(*box)) {
            if (!inFooter) inFooter = SlantedTextInFooter(w, page);
            (*inFooter ? slanted : out) +=
                WriteRtfSlantedText(w.variant, w.shapeIds, *box, inner, z++, *inFooter);
            continue;
        }
        out += WriteRtfTextBoxShape(w.variant, w.shapeIds, box->x, box->y, box->x + box->w,
                                    box->y + box->h, inner, box->rotation > 0, box->rotation, z++);
    }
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
    std::string slanted;
    const std::string drawings = Drawings(w, page, slanted);
    const std::string footer = PageFooter(w, slanted);
    if (page.items.empty() || w.positioned) {
        const std::string head = FormatRtfSectionBreak(w, n, w.pageWidth, w.pageHeight) + footer;
        return drawings.empty() ? head + "\\pard\\par" : head + drawings;
    }
    std::string text = WriteRtfSections(w, page);
    const std::string word = n == 1 ? "\\sbknone" : "\\sbkpage";
    const size_t at = text.find(word);
    if (at != std::string::npos) {
        std::string inserted = footer + drawings;
        if (w.variant == RtfVariant::kOcr) inserted += "\\pard\\sl-14\\slmult0\\par";
        text.insert(at + word.size(), inserted);
    }
    return text;
}
