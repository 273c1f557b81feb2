/*
 * Writes the body of a text page and holds the drawing code that OCR pages use too.
 * WriteDocxPageBody puts drawings and text boxes into one leading paragraph, then descends from
 * blocks through columns to paragraphs, or boxes the blocks' members in layout mode 3.
 * WriteDrawings sorts shapes and pictures into paint order and tests them against the text areas
 * to choose a layer. On text pages it also joins paths into common shapes, working with indexes
 * into the sorted order that have to stay in step across its lists.
 */
#include "writers/docx/page_body.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "model/geometry.h"
#include "util/number_format.h"
#include "writers/common/drawing_layers.h"
#include "writers/common/path_batches.h"
#include "writers/docx/floating_pictures.h"
#include "writers/docx/text_boxes.h"
#include "writers/docx/vml_shapes.h"
#include "writers/docx/word_paragraphs.h"
#include "writers/docx/word_sections.h"
#include "writers/docx/word_tables.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::RectF;

namespace {

// A text page's text stands in its paragraph items; an OCR page's in its columns.
std::vector<RectF> TextAreas(const CTextPage& page, bool ocr) {
    // These boxes decide in WriteDrawings whether a drawing lies over text. Items that are not
    // lines add none.
    std::vector<RectF> areas;
    for (const CTextBase* item : page.items) {
        const CTextLine* block = AsLine(item);
        if (!block) continue;
        for (const CTextBase* member : block->members) {
            if (ocr) {
                areas.push_back({member->x, member->y, member->w, member->h});
                continue;
            }
            if (const CTextLine* column = AsLine(member))
                for (const CTextBase* p : column->members)
                    areas.push_back({p->x, p->y, p->w, p->h});
        }
    }
    return areas;
}

// One of the two pointers is set and the other is null; the users below test one and dereference
// the other.
struct DrawOrderEntry {
    int order = 0;
    const nsPDFData::PageGraphicGroup* shape = nullptr;
    const nsPDFData::PageImage* picture = nullptr;
};

// Looks at the first piece alone for a stroke, and tests for pieces beforehand because front() on
// an empty list is undefined.
bool IsWhiteBackground(const nsPDFData::PageGraphicGroup& g) {
    return g.filled && !g.pieces.empty() && !g.pieces.front()->stroked &&
           static_cast<int>(g.red) == 255 && static_cast<int>(g.green) == 255 &&
           static_cast<int>(g.blue) == 255;
}

std::vector<DrawOrderEntry> DrawOrder(const CTextPage& page, bool ocr) {
    std::vector<DrawOrderEntry> entries;
    // Marks beside text are written with their paragraphs.
    for (const nsPDFData::PageGraphicGroup* g : page.graphics)
        if (g && !g->besideText)
            entries.push_back({ocr && IsWhiteBackground(*g) ? 1 : g->stamp, g, nullptr});
    for (const nsPDFData::PageImage* image : page.images)
        if (image) entries.push_back({image->stamp, nullptr, image});
    // The sort has to be stable: with equal stamps shapes stay before pictures, and both keep
    // their page order.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const DrawOrderEntry& a, const DrawOrderEntry& b) { return a.order < b.order; });
    return entries;
}

std::wstring TextBoxes(const CTextPage& page, int n, DocxLinks& links) {
    std::wstring out;
    for (const nsPDFData::PageTextBox* entry : page.textBoxes)
        if (entry) out += WriteTextBoxItem(*entry, n, links);
    return out;
}

// Layout mode 3: every paragraph of every block in a box of its own.
std::wstring BlockTextBoxes(const CTextPage& page, int n, DocxLinks& links) {
    std::wstring out;
    for (const CTextBase* item : page.items) {
        const CTextLine* block = AsLine(item);
        if (!block) continue;
        for (const CTextBase* member : block->members) {
            if (const CTextLine* m = AsLine(member))
                out += WriteVmlTextBox({m->x, m->y, m->w, m->h}, *m, n, links);
        }
    }
    return out;
}

void Blocks(std::wstring& out, const CTextPage& page, const DocxPageCall& call, DocxLinks& links) {
    bool blockSeen = false;
    for (auto it = page.items.begin(); it != page.items.end(); ++it) {
        const CTextLine* item = AsLine(*it);
        const bool notLast = !(call.isLastPage && std::next(it) == page.items.end());
        // An item with paragraphFormat is not written as a block: its spacing and indent go into a
        // continuous section.
        if (item && item->paragraphFormat) {
            out += WriteContinuousSection(item->lineSpacing, item->leftIndent, blockSeen, page.w,
                                          page.h);
        } else if (item) {
            WriteDocxBlock(out, notLast, call.n, *item, blockSeen, links, page.w, page.h);
        }
        // Set for items that are not lines as well, so it says that an item came before, not that
        // text was written.
        blockSeen = true;
    }
}

// OCR pages: every shape and picture in its own drawing, behind the text where it overlaps it.
std::wstring OcrDrawings(const std::vector<DrawOrderEntry>& order, const std::vector<RectF>& areas,
                         const std::string& tempFolder, int layoutMode, DocxLinks& links) {
    std::wstring out;
    for (const DrawOrderEntry& e : order) {
        if (e.shape) {
            const nsPDFData::PageGraphicGroup& g = *e.shape;
            // In mode 3 a shape of order 1, which includes the white backgrounds, goes behind
            // without an overlap test; other shapes still need to overlap a text area.
            const bool behind = layoutMode == 3 && e.order == 1
                                    ? true
                                    : OverlapsAnyBox({g.x, g.y, g.w, g.h}, areas);
            out += WriteOcrVmlShape(g, behind);
        } else {
            const nsPDFData::PageImage& p = *e.picture;
            // Mode 3 puts pictures behind the text without testing. Elsewhere one that overlaps no
            // text area gets z 0.
            const bool behind = layoutMode == 3 || OverlapsAnyBox({p.x, p.y, p.w, p.h}, areas);
            out += WriteFloatingPicture(p, tempFolder, links, behind ? kVmlBehindText : 0);
        }
    }
    return out;
}

}  // namespace

void WriteDocxPageBody(std::wstring& out, DocxLinks& links, const CTextPage& page,
                       const DocxPageCall& call) {
    // Mode 2 adds nothing to `out`.
    if (call.layoutMode == 2) return;
    std::wstring picts = WriteDrawings(page, call.tempFolder, call.layoutMode, false, links);
    picts += TextBoxes(page, call.n, links);
    const bool flowing = call.layoutMode != 3;
    if (!flowing) picts += BlockTextBoxes(page, call.n, links);
    const bool pageSection = !flowing || page.items.empty();
    // The bookmark goes here exactly when no page section follows, so the two places do not both
    // claim it.
    out += WritePictsParagraph(call.n, !pageSection, picts);
    if (flowing) Blocks(out, page, call, links);
    if (pageSection) out += WritePageSection(call.n, page.w, page.h, !call.isLastPage);
}

void WriteDocxBlock(std::wstring& out, bool notLastOfDocument, int n, const CTextLine& block,
                    bool blockSeen, DocxLinks& links, float pageWidth, float pageHeight) {
    if (block.members.empty()) return;
    const bool several = block.members.size() > 1;
    // Marks where this block's text begins, so the table test below can't match a table left at
    // the end of `out` by an earlier block.
    const size_t start = out.size();
    bool first = true;
    for (const CTextBase* member : block.members) {
        if (const CTextLine* column = AsLine(member))
            WriteDocxColumn(out, *column, several, first, n, false, links);
        // Cleared after a member that is not a line too, so a column behind it does not count as
        // the first.
        first = false;
    }
    // The document must not end with a table: a reader adds a paragraph of its default height
    // after it, which can open a page of its own.
    if (!notLastOfDocument && EndsWithElement(std::wstring_view(out).substr(start), L"</w:tbl>"))
        out += WriteSpacerParagraph(1, 0, false);
    // Comes after the spacer, so the section closes over it.
    out += WriteColumnSection(block, blockSeen, notLastOfDocument, pageWidth, pageHeight);
}

void WriteDocxColumn(std::wstring& out, const CTextLine& column, bool severalColumns,
                     bool firstColumn, int n, bool inTextBox, DocxLinks& links,
                     std::optional<float> cellLeft) {
    // A bare line of words (content no flow analysis grouped) is its own paragraph.
    if (column.members.empty() && column.kind == nsPDFData::kKindLine) {
        WriteParagraph(out, column, severalColumns, firstColumn, n, inTextBox, links, cellLeft);
        return;
    }
    // Tracks the first line item, spacer or paragraph. For a spacer the flag passed on is true
    // just at the start of a later column; a paragraph gets its position and the column facts as
    // separate arguments.
    bool firstParagraph = true;
    for (const CTextBase* member : column.members) {
        const CTextLine* item = AsLine(member);
        if (!item) continue;
        if (item->paragraphFormat) {
            out += WriteSpacerParagraph(item->lineSpacing, item->leftIndent,
                                        firstParagraph && !firstColumn);
        } else {
            WriteParagraph(out, *item, firstParagraph && severalColumns, firstColumn, n, inTextBox,
                           links, cellLeft);
        }
        firstParagraph = false;
    }
}

void WriteTextBoxParagraphs(std::wstring& out, const CTextLine& content, DocxLinks& links) {
    // The same case as in WriteDocxColumn: a plain line without members is the paragraph itself.
    if (content.members.empty() && content.kind == nsPDFData::kKindLine) {
        WriteTextBoxParagraph(out, content, links);
        return;
    }
    for (const CTextBase* member : content.members)
        if (const CTextLine* item = AsLine(member)) WriteTextBoxParagraph(out, *item, links);
}

std::wstring WriteDrawings(const CTextPage& page, const std::string& tempFolder, int layoutMode,
                           bool ocr, DocxLinks& links) {
    // Both lists are built for OCR and text pages alike; the layering and joining below serve text
    // pages alone.
    const std::vector<RectF> areas = TextAreas(page, ocr);
    const std::vector<DrawOrderEntry> order = DrawOrder(page, ocr);
    if (ocr) return OcrDrawings(order, areas, tempFolder, layoutMode, links);
    // Shapes go behind the text, pictures where they overlap it; the page may decide otherwise.
    std::vector<LayeredDrawing> layers;
    for (const DrawOrderEntry& e : order) {
        const RectF box = e.shape ? nsPDFData::RectOf(*e.shape) : nsPDFData::RectOf(*e.picture);
        // A shape starts out behind. A picture starts in front when it overlaps no text area and
        // the layout is not mode 3.
        const bool front = e.picture && layoutMode != 3 && !OverlapsAnyBox(box, areas);
        // One layer is pushed per entry of `order`, and the code below reads both by the same
        // index, so neither list may be reordered on its own.
        layers.push_back({box, e.order, front});
    }
    PlaceDrawings(page, layers);
    // Paths join only paths of their own layer; the batches are written in paint order.
    std::vector<std::pair<size_t, std::vector<size_t>>> batches;
    // Runs once for the back layer and once for the front, so a batch can't mix the two.
    // PlaceDrawings may have changed the layers, which is why they are read again here.
    for (const bool front : {false, true}) {
        std::vector<PathBatchEntry> entries;
        std::vector<size_t> places;
        for (size_t i = 0; i < order.size(); ++i) {
            if (layers[i].front != front) continue;
            // A picture goes in with a null shape, which tells it apart from a path.
            entries.push_back({order[i].shape, layers[i].box});
            places.push_back(i);
        }
        for (std::vector<size_t>& batch : BatchPaths(entries)) {
            // BatchPaths answers with positions in `entries`. `places` turns them back into
            // positions in `order`: if the front pass took entries 1 and 4, position 1 becomes 4.
            for (size_t& member : batch) member = places[member];
            // A batch must hold at least one index. The first is copied before the vector is
            // moved, since a pair initialises its members in order.
            batches.emplace_back(batch.front(), std::move(batch));
        }
    }
    // Sorts by the first index of a batch, which merges the two passes back into one sequence; the
    // sorted drawings decide the order of the markup.
    std::sort(batches.begin(), batches.end());
    std::wstring out;
    int front = 0;
    for (const auto& [first, batch] : batches) {
        const DrawOrderEntry& e = order[first];
        // Front batches are numbered 1, 2, 3 in paint order, one number per batch. Those behind
        // share one value, so just their place in the output tells them apart.
        const int z = layers[first].front ? ++front : kVmlBehindText;
        if (e.picture) {
            // Writes the batch's first entry and nothing more, so a picture has to come back from
            // BatchPaths in a batch of its own.
            out += WriteFloatingPicture(*e.picture, tempFolder, links, z);
            continue;
        }
        std::vector<const nsPDFData::PageGraphicGroup*> paths;
        for (size_t i : batch) paths.push_back(order[i].shape);
        out += WriteVmlPathsShape(paths, z);
    }
    return out;
}

// The first paragraph of a page: its bookmark, when no page section carries it, and a run
// holding the page's drawings and text boxes (a w:pict directly in the body gets dropped).
// A tenth of a point high, as a section break's paragraph: the flow below keeps its place.
std::wstring WritePictsParagraph(int n, bool withBookmark, const std::wstring& picts) {
    // Without a bookmark or drawings there is no paragraph at all, so the page gains no empty
    // line.
    if (!withBookmark && picts.empty()) return {};
    std::wstring out =
        L"\n\t<w:p>\n\t\t<w:pPr>"
        L"\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"2\" w:lineRule=\"exact\"/>"
        L"\n\t\t</w:pPr>";
    if (withBookmark) {
        // The same id and name scheme as PageBookmark: page 3 gets id 2 and PageMark3.
        const std::wstring id = IntToText(10, n - 1);
        out += L"\n\t\t<w:bookmarkStart w:id=\"" + id + L"\" w:name=\"PageMark" + IntToText(10, n) +
               L"\"/>\n\t\t<w:bookmarkEnd w:id=\"" + id + L"\"/>";
    }
    if (!picts.empty()) out += L"\n\t\t<w:r>" + picts + L"\n\t\t</w:r>";
    return out + L"\n\t</w:p>";
}

bool OverlapsAnyBox(const RectF& r, const std::vector<RectF>& boxes) {
    for (const RectF& b : boxes) {
        // The overlap is the smaller far edge minus the larger near edge. Spans 0 to 100 and 90 to
        // 150 share 100 - 90 = 10; if the second starts at 100 the result is 0, so boxes that
        // merely touch do not overlap. Both directions must be above 0, which also rules out boxes
        // without width or height.
        const float w = std::min(b.x + b.w, r.x + r.w) - std::max(b.x, r.x);
        const float h = std::min(b.y + b.h, r.y + r.h) - std::max(b.y, r.y);
        if (w > 0 && h > 0) return true;
    }
    return false;
}
