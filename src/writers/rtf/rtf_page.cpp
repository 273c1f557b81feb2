#include "writers/rtf/rtf_page.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "model/geometry.h"
#include "writers/common/drawing_layers.h"
#include "writers/common/path_batches.h"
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

// The page's footer is where LibreOffice and the format alike put drawings behind the body's
// text: LibreOffice draws a body shape marked behind the text in front of it (but in the
// document's first paragraph). A footer, not a header: the least height LibreOffice gives it
// (1 mm) takes room at the page's bottom instead of moving the text down. Text within that room
// of the bottom leaves it no room, so the page still holds its text.
bool FooterFits(const RtfWriterState& w, const CTextPage& page) {
    return w.pageHeight - ItemsBottom(page) >= kFooterRoom;
}

// The highest top of the page's text (blank paragraphs aside), or the page's height.
float TextTop(const RtfWriterState& w, const CTextPage& page) {
    float top = w.pageHeight;
    for (const nsPDFData::CTextBase* item : page.items) {
        const auto* line = AsLine(item);
        if (line && !line->paragraphFormat) top = std::min(top, line->y);
    }
    return top;
}

// The least height LibreOffice gives a header or footer, 1 mm, in twips.
constexpr int kLeastHeaderTwips = 57;

// Whether the page opens with a blank paragraph set exactly and taller than the header's least
// height, which it can give up to the header.
bool OpensWithRoomForHeader(const CTextPage& page) {
    const auto* first = page.items.empty() ? nullptr : AsLine(page.items.front());
    return first && first->paragraphFormat && first->lineSpacingRule == 2 &&
           first->lineSpacing * 20 >= kLeastHeaderTwips + 2;
}

// The drawings behind a page's text go in its first page's header where its opening paragraph
// can give up the header's height, else in its footer where the text leaves the footer room,
// else in its header all the same where the text opens lower than the header's least height
// (the text then falls by that height); LibreOffice draws both under the body. Not in a header
// after a page with a first-page footer: this page would have to set an empty one, whose least
// height a page full to its foot has no room for. Elsewhere they stay in the body. OCR pages
// keep to their footer.
bool BehindInHeader(const RtfWriterState& w, const CTextPage& page) {
    if (w.variant == RtfVariant::kOcr || w.footerSet || TextTop(w, page) < kFooterRoom)
        return false;
    return OpensWithRoomForHeader(page) || !FooterFits(w, page);
}

constexpr const char* kEmptyParagraph = "\\pard\\plain\\fs2\\sl-2\\slmult0";

// A section takes the header and footer of the one before unless it has its own. Only the first
// page's are set, so a section without a first page of its own (\\titlepg) has none and keeps
// all its height for its text; a page with a first-page header or footer gives the other one
// too, empty, once an earlier page had it, so it shows none of that page's drawings. The
// drawings are the header or footer of the section's first page only: where LibreOffice lays
// the page's text out longer than the page, the page it spills onto shows none of them again.
// `header`: the page has a first-page header, whose height its first paragraph gives up.
std::string PageHeaderFooter(RtfWriterState& w, const std::string& behind, bool& header) {
    header = false;
    if (behind.empty()) return {};
    const std::string inside = std::string(kEmptyParagraph) + behind + "\\par}";
    const std::string empty = std::string(kEmptyParagraph) + "\\par}";
    std::string out = "\\titlepg";
    if (w.behindInHeader) {
        out += "\\headery0{\\headerf" + inside;
        w.headerSet = header = true;
        return out;
    }
    out += "\\footery0{\\footerf" + inside;
    if (w.headerSet) {
        out += "\\headery0{\\headerf" + empty;
        header = true;
    }
    w.footerSet = true;
    return out;
}

// The paragraph the page opens with, blank and set exactly (its properties from `from` to `to`,
// its mark at `to`), gives up the height of the page's header so the text keeps its place.
void GiveUpHeaderHeight(std::string& text, size_t from, size_t to) {
    if (to >= text.size() || text.compare(to, 4, "\\par") != 0 ||
        (to + 4 < text.size() && std::isalpha(static_cast<unsigned char>(text[to + 4]))))
        return;
    const size_t sl = text.rfind("\\sl-", to);
    if (sl == std::string::npos || sl < from) return;
    size_t end = sl + 4;
    int twips = 0;
    while (end < to && std::isdigit(static_cast<unsigned char>(text[end])) && twips < 1000000)
        twips = twips * 10 + (text[end++] - '0');
    if (end == sl + 4 || twips <= kLeastHeaderTwips) return;
    text.replace(sl + 4, end - sl - 4, std::to_string(twips - kLeastHeaderTwips));
}

// One path or picture of the page.
struct Drawing {
    const nsPDFData::PageGraphicGroup* path = nullptr;
    const nsPDFData::PageImage* picture = nullptr;
    int32_t stamp = 0;
};

// The page's paths and pictures in paint order (marks beside text are written with their
// paragraphs).
std::vector<Drawing> PaintOrder(const CTextPage& page) {
    std::vector<Drawing> out;
    for (const nsPDFData::PageGraphicGroup* path : page.graphics)
        if (path && !path->besideText) out.push_back({path, nullptr, path->stamp});
    for (const nsPDFData::PageImage* image : page.images)
        if (image) out.push_back({nullptr, image, image->stamp});
    std::stable_sort(out.begin(), out.end(),
                     [](const Drawing& a, const Drawing& b) { return a.stamp < b.stamp; });
    return out;
}

nsPDFData::RectF BoxOf(const Drawing& d) {
    return d.path ? nsPDFData::RectOf(*d.path) : nsPDFData::RectOf(*d.picture);
}

// Batches of the drawings `in` takes, paths of one paint joined but never across `front`, as
// lists of places in paint order, sorted by their first.
std::vector<std::vector<size_t>> Batches(const std::vector<Drawing>& drawings,
                                         const std::vector<bool>& in,
                                         const std::vector<bool>& front) {
    std::vector<std::vector<size_t>> out;
    for (const bool side : {false, true}) {
        std::vector<PathBatchEntry> entries;
        std::vector<size_t> places;
        for (size_t i = 0; i < drawings.size(); ++i) {
            if (!in[i] || front[i] != side) continue;
            entries.push_back({drawings[i].path, BoxOf(drawings[i])});
            places.push_back(i);
        }
        for (std::vector<size_t>& batch : BatchPaths(entries)) {
            for (size_t& member : batch) member = places[member];
            out.push_back(std::move(batch));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The drawings `in` takes (`inFooter`: the footer's, behind the text), each stacked at its
// place in paint order. Every drawing keeps the mark behind the text: LibreOffice draws marked
// body shapes in front all the same, and a picture on a table cell marked in front hides the
// cell's text wherever LibreOffice lays that text lower than the page did.
// LibreOffice draws a footer's pictures over all its other shapes, and the shapes written after
// a picture under those written before it: the footer's pictures go to `pictures`, to be
// written after every other shape of the footer, which then keep their order.
std::string Layer(RtfWriterState& w, const std::vector<Drawing>& drawings,
                  const std::vector<bool>& in, const std::vector<bool>& front, bool inFooter,
                  std::string& pictures) {
    std::string out;
    for (const std::vector<size_t>& batch : Batches(drawings, in, front)) {
        const size_t first = batch.front();
        const RtfShapeAnchor place{static_cast<int>(first), inFooter};
        if (drawings[first].picture) {
            (inFooter ? pictures : out) +=
                WriteRtfPictureShape(w.variant, w.shapeIds, *drawings[first].picture, place);
            continue;
        }
        std::vector<const nsPDFData::PageGraphicGroup*> members;
        for (size_t i : batch) members.push_back(drawings[i].path);
        out += WriteRtfPathBatch(w.variant, w.shapeIds, members, place);
    }
    return out;
}

// Paths and pictures in paint order, those under text the page painted after them in the
// footer (when it fits), the rest in the body; text boxes after them, in the body; slanted text
// in the footer too.
std::string Drawings(RtfWriterState& w, const CTextPage& page, std::string& footer) {
    const std::vector<Drawing> drawings = PaintOrder(page);
    std::vector<LayeredDrawing> layers;
    // LibreOffice draws a body's pictures under all its paths: a path under a later picture
    // goes to the footer, under the body.
    for (const Drawing& d : drawings)
        layers.push_back({BoxOf(d), d.stamp, true, false, d.picture != nullptr, true});
    PlaceDrawings(page, layers);
    std::vector<bool> inFooter(drawings.size(), false), front(drawings.size(), false);
    std::optional<bool> fits;  // looked up once, and only for a page with something behind
    const auto lookUp = [&] {
        if (fits) return;
        w.behindInHeader = BehindInHeader(w, page);
        fits = w.behindInHeader || FooterFits(w, page);
    };
    w.behindInHeader = false;
    for (size_t i = 0; i < drawings.size(); ++i) {
        front[i] = layers[i].front;
        if (front[i]) continue;
        lookUp();
        inFooter[i] = *fits;
    }
    std::vector<bool> inBody(inFooter.size());
    for (size_t i = 0; i < inFooter.size(); ++i) inBody[i] = !inFooter[i];
    std::string footerPictures;
    footer += Layer(w, drawings, inFooter, front, true, footerPictures);
    const std::string paths = Layer(w, drawings, inBody, front, false, footerPictures);
    // Text boxes go ahead of the body's paths and pictures: LibreOffice gives a paragraph a
    // second line where a text box follows a picture in it (a chart page one line too long
    // spilled its last line), and draws a text box's words over the page's drawings whatever
    // its place among them.
    std::string out;
    int z = static_cast<int>(drawings.size());
    for (const PageTextBox* box : page.textBoxes) {
        if (!box) continue;
        const std::string inner = WriteRtfTextBoxText(w, *box);
        if (IsSlantedBox(*box)) {
            lookUp();
            (*fits ? footer : out) +=
                WriteRtfSlantedText(w.variant, w.shapeIds, *box, inner, z++, *fits);
            continue;
        }
        out += WriteRtfTextBoxShape(w.variant, w.shapeIds, box->x, box->y, box->x + box->w,
                                    box->y + box->h, inner, box->rotation > 0, box->rotation, z++);
    }
    footer += footerPictures;
    if (!w.positioned) return out + paths;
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
    return out + paths;
}

// Words that end the properties a paragraph opens with.
bool EndsProperties(const std::string& word) {
    static const char* const kEnds[] = {
        "par", "line",   "tab",    "column", "sect",   "cell",   "row",       "trowd",    "page",
        "u",   "emdash", "endash", "bullet", "lquote", "rquote", "ldblquote", "rdblquote"};
    return std::find(std::begin(kEnds), std::end(kEnds), word) != std::end(kEnds);
}

// The end of the control word at `at` (with its number and its space), or `at` where none
// starts there.
size_t ControlWordEnd(const std::string& text, size_t at) {
    if (at + 1 >= text.size() || text[at] != '\\' ||
        !std::isalpha(static_cast<unsigned char>(text[at + 1])))
        return at;
    size_t end = at + 1;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    if (end < text.size() && text[end] == '-') ++end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end < text.size() && text[end] == ' ') ++end;
    return end;
}

std::string ControlWordName(const std::string& text, size_t at) {
    size_t end = at + 1;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    return text.substr(at + 1, end - at - 1);
}

// Where the page's drawings go: after the section's properties and those of the paragraph that
// opens it, so the paragraph holding them takes its own spacing (drawings ahead of its "\\pard"
// give it a line of the default font's height as well, and every line of the page falls by that
// much). Anything else there (a table) keeps them at `from`.
size_t AfterParagraphProperties(const std::string& text, size_t from) {
    size_t at = from;
    while (ControlWordEnd(text, at) != at && ControlWordName(text, at) != "pard") {
        if (EndsProperties(ControlWordName(text, at))) return from;
        at = ControlWordEnd(text, at);
    }
    if (ControlWordEnd(text, at) == at) return from;
    at = ControlWordEnd(text, at);
    while (ControlWordEnd(text, at) != at && !EndsProperties(ControlWordName(text, at)))
        at = ControlWordEnd(text, at);
    return at;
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
    std::string behind;
    const std::string drawings = Drawings(w, page, behind);
    bool header = false;
    const std::string footer = PageHeaderFooter(w, behind, header);
    if (page.items.empty() || w.positioned) {
        const std::string head = FormatRtfSectionBreak(w, n, w.pageWidth, w.pageHeight) + footer;
        return drawings.empty() ? head + "\\pard\\par" : head + drawings;
    }
    std::string text = WriteRtfSections(w, page);
    const std::string word = n == 1 ? "\\sbknone" : "\\sbkpage";
    const size_t at = text.find(word);
    if (at == std::string::npos) return text;
    if (w.variant == RtfVariant::kOcr) {
        text.insert(at + word.size(), footer + drawings + "\\pard\\sl-14\\slmult0\\par");
        return text;
    }
    const size_t head = at + word.size();
    if (header) GiveUpHeaderHeight(text, head, AfterParagraphProperties(text, head));
    text.insert(AfterParagraphProperties(text, head), drawings);
    text.insert(head, footer);
    return text;
}
