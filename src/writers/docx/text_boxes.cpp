/*
 * Turns a page's text boxes into floating VML shapes placed in points from the page's corner. Both
 * entry points, one for plain and one for OCR pages, choose by the entry's rotation: upright text
 * in either direction gets a vertical flow, the rest a level box. The paragraphs are written
 * first, by the column or OCR paragraph writers, and Pict then wraps them in the shape. The OCR
 * path also changes the entry and its content as it goes.
 */
#include "writers/docx/text_boxes.h"

#include <cstdlib>

#include "util/number_format.h"
#include "writers/docx/ocr_gaps.h"
#include "writers/docx/ocr_lines.h"
#include "writers/docx/ocr_paragraphs.h"
#include "writers/docx/page_body.h"
#include "writers/docx/slanted_text.h"

using nsPDFData::CTextLine;
using nsPDFData::RectF;

namespace {

enum class Flow { kHorizontal, kBottomToTop, kVertical };

std::wstring TextBoxStart(Flow flow) {
    switch (flow) {
        case Flow::kBottomToTop:
            return L"\n\t\t\t<v:textbox inset=\"0,0,0,0\" "
                   L"style=\"layout-flow:vertical;mso-layout-flow-alt:bottom-to-top\">";
        case Flow::kVertical:
            return L"\n\t\t\t<v:textbox inset=\"0,0,0,0\" style=\"layout-flow:vertical\">";
        default:
            return L"\n\t\t\t<v:textbox inset=\"0,0,0,0\">";
    }
}

// `content` goes in as it is, so it must already be finished, escaped paragraph markup.
std::wstring Pict(const RectF& r, Flow flow, const std::wstring& content) {
    return L"\n\t<w:pict>\n\t\t<w10:wrap type=\"none\"/>"
           L"\n\t\t<v:shapetype id=\"_x0000_t202\" o:spt=\"202\" coordsize=\"21600,21600\" "
           L"path=\"m,l,21600r21600,l21600,xe\">"
           L"\n\t\t\t<v:stroke joinstyle=\"miter\"/>"
           L"\n\t\t\t<v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/>"
           L"\n\t\t</v:shapetype>"
           L"\n\t\t<v:shape style=\"position:absolute;margin-left:" +
           FloatToText(r.x) + L"pt;margin-top:" + FloatToText(r.y) + L"pt;width:" +
           FloatToText(r.w) + L"pt;height:" + FloatToText(r.h) +
           L"pt;mso-position-horizontal-relative:page;mso-position-vertical-relative:page;"
           L"z-index:0\" type=\"#_x0000_t202\" filled=\"f\" stroked=\"f\">" +
           TextBoxStart(flow) + L"\n\t\t\t\t<w:txbxContent>" + content +
           L"\n\t\t\t\t</w:txbxContent>\n\t\t\t</v:textbox>\n\t\t</v:shape>\n\t</w:pict>";
}

// Null unless there is exactly one member and it is a line item, so a table with anything beside
// it counts as text.
const CTextLine* OnlyMember(const CTextLine& item) {
    if (item.members.size() != 1) return nullptr;
    return AsLine(item.members.front());
}

// One paragraph item holding one table.
bool HoldsOneTable(const CTextLine& content) {
    const CTextLine* paragraph = OnlyMember(content);
    const CTextLine* table = paragraph ? OnlyMember(*paragraph) : nullptr;
    return table && table->kind == nsPDFData::kKindTable;
}

}  // namespace

std::wstring WriteVmlTextBox(const RectF& box, const CTextLine& content, int n, DocxLinks& links) {
    RectF r = box;
    if (HoldsOneTable(content)) {
        // One percent taller: a table 200 high gets a box of 202, its width unchanged.
        r.h = box.h / 100.0f * 101.0f;
    } else {
        // The left and top edges stay, so the growth goes right and down: 100 by 20 becomes 110 by
        // 22.
        r.w = box.w * 1.1f;
        r.h = box.h * 1.1f;
    }
    std::wstring paragraphs;
    WriteDocxColumn(paragraphs, content, false, true, n, true, links);
    return Pict(r, Flow::kHorizontal, paragraphs);
}

std::wstring WriteTextBoxItem(const nsPDFData::PageTextBox& entry, int n, DocxLinks& links) {
    const auto* content = AsLine(entry.item);
    if (!content) return {};
    if (IsSlantedBox(entry)) return WriteSlantedTextShape(entry);
    const int r = entry.rotation;
    // Whole degrees, so 89 to 91 count as 90, and likewise 269 to 271 as 270 below.
    const bool bottomToTop = std::abs(r - 90) < 2;
    if (bottomToTop || std::abs(r - 270) < 2) {
        std::wstring paragraphs;
        WriteTextBoxParagraphs(paragraphs, *content, links);
        if (bottomToTop)
            return Pict({entry.x, entry.y - 2, entry.w, entry.h + 2}, Flow::kBottomToTop,
                        paragraphs);
        return Pict({entry.x, entry.y, entry.w, entry.h + 2}, Flow::kVertical, paragraphs);
    }
    return WriteVmlTextBox({content->x, content->y, content->w, content->h}, *content, n, links);
}

std::wstring WriteOcrVmlTextBox(const RectF& box, CTextLine& content, int n, DocxLinks& links) {
    // Starts 2 to the left; for text, a box at 50 and 100 wide then spans 48 to 168.
    RectF r{box.x - 2, box.y, box.w, box.h};
    if (content.kind == nsPDFData::kKindTable) {
        r.h = box.h / 100.0f * 101.0f;
    } else {
        r.w = box.w * 1.2f;
        r.h = box.h * 1.1f;
    }
    float lowest = 0;
    // The paragraphs are laid out against the box as given, not the enlarged shape.
    const std::wstring lines =
        WriteOcrParagraphs(content, {box.x, box.y, box.x + box.w, box.y + box.h}, lowest,
                           {0, true, false}, links, n, true, false);
    return Pict(r, Flow::kHorizontal, lines);
}

std::wstring WriteOcrTextBoxItem(nsPDFData::PageTextBox& entry, int n, DocxLinks& links) {
    auto* content = AsLine(entry.item);
    if (!content) return {};
    const int r = entry.rotation;
    // The taller box serves only the two vertical flows; level text is sized from its content
    // below.
    const RectF box{entry.x, entry.y, entry.w, entry.h * 1.1f};
    if (std::abs(r - 90) < 2)
        return Pict(box, Flow::kBottomToTop, WriteOcrVerticalParagraph(*content, links, 90));
    if (std::abs(r - 270) < 2)
        return Pict(box, Flow::kVertical, WriteOcrVerticalParagraph(*content, links, 270));
    const float h = MeasureLineHeight(*content);
    // A box more than 2 taller than its measured line shrinks onto its bottom edge: y 100 and
    // height 40 with a line of 12 become y 128 and height 13. A measure of 0 leaves it alone. The
    // content must follow the entry, since its rectangle is what gets written.
    if (h > 0 && entry.h > h + 2) {
        entry.y = entry.y + (entry.h - h);
        entry.h = h + 1;
        content->y = entry.y;
        content->h = entry.h;
    }
    return WriteOcrVmlTextBox({content->x, content->y, content->w, content->h}, *content, n, links);
}
