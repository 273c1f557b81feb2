/*
 * Turns a page model into a single line of JSON by joining strings. PageToJson writes the page's
 * number and box and hands each of its lists to a helper that returns a JSON array. Page items,
 * the items of text boxes and the content of table cells go through Item, which picks the form
 * from the object's dynamic type and is called again for nested content, so the text nests as the
 * model does. The helpers only read the model and keep no state between calls. The lists must hold
 * no null pointers, as their elements are dereferenced directly.
 */
#include "pgdump/page_json.h"

#include <cmath>
#include <cstdio>

#include "util/text_convert.h"

using namespace nsPDFData;

namespace {

// JSON has no literal for infinity or NaN, so these become null and the output still parses. Six
// significant digits hide the noise of floats widened to double, so 0.1f prints as 0.1. Larger
// values lose their last digits: 1234567 gives 1.23457e+06, which is still a valid JSON number.
std::string Number(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string Box(float x, float y, float w, float h) {
    return "[" + Number(x) + "," + Number(y) + "," + Number(w) + "," + Number(h) + "]";
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

// Item calls this for everything but words and tables, which write their kind as a literal. A kind
// without a case gives "unknown" and no error, so a new kind needs its own case to be recognisable
// in the dump.
const char* KindName(int kind) {
    switch (kind) {
        case kKindWord:
            return "word";
        case kKindLine:
            return "line";
        case kKindGroup:
            return "group";
        case kKindTable:
            return "table";
        case kKindParagraph:
            return "paragraph";
        case kKindBlock:
            return "block";
        case kKindPage:
            return "page";
        default:
            return "unknown";
    }
}

// Red, green, blue and value, as the page records hold them.
std::string Colour(double red, double green, double blue, double value) {
    return "[" + Number(red) + "," + Number(green) + "," + Number(blue) + "," + Number(value) + "]";
}

std::string Font(const FontAttr& f) {
    // JsonString adds the quotes and escapes, so none are written around the names. The underline
    // and strike kinds and the decoration colour are written even when the matching flag is false.
    return "{\"source\":" + JsonString(f.sourceName) + ",\"family\":" + JsonString(f.familyName) +
           ",\"size\":" + Number(f.size) + ",\"bold\":" + Bool(f.bold) +
           ",\"italic\":" + Bool(f.italic) + ",\"underline\":" + Bool(f.underline) +
           ",\"underlineKind\":" + std::to_string(f.underlineKind) + ",\"decoration\":" +
           Colour(f.decorationRed, f.decorationGreen, f.decorationBlue, f.decorationValue) +
           ",\"strike\":" + Bool(f.strike) + ",\"strikeKind\":" + std::to_string(f.strikeKind) +
           "}";
}

// Without a link the result is null, and the target and anchor are dropped even if they are set.
std::string Link(int32_t kind, const std::wstring& target, int32_t anchor) {
    if (kind == kLinkNone) return "null";
    return "{\"kind\":" + std::to_string(kind) + ",\"target\":" + JsonString(target) +
           ",\"anchor\":" + std::to_string(anchor) + "}";
}

// Declared early because the calls form a loop: Items and Table call Item, and Item calls both of
// them.
std::string Item(const CTextBase& item);

std::string Items(const std::list<CTextBase*>& items) {
    std::string out = "[";
    for (const CTextBase* child : items) {
        // The list has no index, so the length tells whether a comma is due: it is 1 while only
        // the opening bracket is there, and each element adds at least its braces.
        if (out.size() > 1) out += ",";
        out += Item(*child);
    }
    return out + "]";
}

// What line fitting set: blanks after the word (or the tab position), letter and blank spacing
// and the character scale.
std::string WordFit(const CTextWord& w) {
    std::string out = ",\"blanks\":" + std::to_string(w.blankCount);
    // A negative count stands for a tab: 2 gives only "blanks":2, while -1 gives "blanks":-1
    // followed by the tab position.
    if (w.blankCount < 0) out += ",\"tab\":" + Number(w.tabPosition);
    return out + ",\"letterSpacing\":" + Number(w.letterSpacing) +
           ",\"blankSpacing\":" + Number(w.blankSpacing) + ",\"scale\":[" +
           std::to_string(w.letterScale) + "," + std::to_string(w.blankScale) + "]";
}

// What flow analysis and line fitting set on a container: spacers, spacing before, indents and
// line spacing of layout groups, and the fitting flags of lines.
std::string FlowFields(const CTextLine& line) {
    // Stays empty when nothing applies. Each part brings its own leading comma, so Item can append
    // the result straight after the box.
    std::string out;
    if (line.kind == kKindGroup && line.paragraphFormat) out += ",\"spacer\":true";
    if (line.lineSpacingRule != kSpacingNone) {
        out += ",\"lineSpacing\":{\"rule\":" + std::to_string(line.lineSpacingRule) +
               ",\"value\":" + Number(line.lineSpacing) + "}";
    }
    // A group without members gets none of these four fields; one with members gets all four,
    // zeros included.
    if (line.kind == kKindGroup && !line.members.empty()) {
        out += ",\"spaceBefore\":" + Number(line.spaceBefore) +
               ",\"leftIndent\":" + Number(line.leftIndent) +
               ",\"rightIndent\":" + Number(line.rightIndent) +
               ",\"firstLineIndent\":" + Number(line.firstLineIndent);
    }
    if (line.kind == kKindLine) {
        if (line.naturalHeight != 0) out += ",\"naturalHeight\":" + Number(line.naturalHeight);
        // Zero counts as not set. The two flags appear only together with the size, so a missing
        // flag can be told from a written false.
        if (line.maxFontSize != 0) {
            out += ",\"needsFit\":" + Bool(line.needsFit) +
                   ",\"uniformFont\":" + Bool(line.uniformFont) +
                   ",\"maxFontSize\":" + Number(line.maxFontSize);
        }
    }
    return out;
}

std::string Word(const CTextWord& w) {
    return "{\"kind\":\"word\",\"box\":" + Box(w.x, w.y, w.w, w.h) +
           ",\"text\":" + JsonString(w.text) + ",\"font\":" + Font(w.font) + ",\"colour\":[" +
           Number(w.red) + "," + Number(w.green) + "," + Number(w.blue) + "],\"highlight\":" +
           (w.highlighted
                ? Colour(w.highlightRed, w.highlightGreen, w.highlightBlue, w.highlightValue)
                : std::string("null")) +
           ",\"order\":" + std::to_string(w.orderKey) +
           ",\"link\":" + Link(w.linkKind, w.linkTarget, w.linkAnchor) + WordFit(w) + "}";
}

std::string Table(const CLogicTable& t) {
    // At table level "rows" and "columns" list edge positions; inside a cell the same names hold a
    // first and last index.
    std::string out = "{\"kind\":\"table\",\"box\":" + Box(t.x, t.y, t.w, t.h) + ",\"rows\":[";
    for (size_t i = 0; i < t.rowEdges.size(); ++i) out += (i ? "," : "") + Number(t.rowEdges[i]);
    out += "],\"columns\":[";
    for (size_t i = 0; i < t.columnEdges.size(); ++i)
        out += (i ? "," : "") + Number(t.columnEdges[i]);
    out += "],\"cells\":[";
    for (size_t i = 0; i < t.cells.size(); ++i) {
        const LogicTableCell& c = *t.cells[i];
        // A statement of its own, since the next one starts with a string literal and two
        // character pointers cannot be joined with +.
        out += (i ? "," : "");
        out += "{\"rows\":[" + std::to_string(c.firstRow) + "," + std::to_string(c.lastRow) +
               "],\"columns\":[" + std::to_string(c.firstColumn) + "," +
               std::to_string(c.lastColumn) +
               "],\"fill\":" + Colour(c.fillRed, c.fillGreen, c.fillBlue, c.fillValue) +
               ",\"content\":" + (c.content ? Item(*c.content) : std::string("null")) + "}";
    }
    return out + "]}";
}

// The object's type, not its kind field, picks the form, so a word or table is written in full
// whatever its kind says. Other items share the general form, with flow fields and nested lists
// added for a CTextLine. The recursion ends only if no item contains itself through children,
// members or cell content.
std::string Item(const CTextBase& item) {
    if (const auto* word = dynamic_cast<const CTextWord*>(&item)) return Word(*word);
    if (const auto* table = dynamic_cast<const CLogicTable*>(&item)) return Table(*table);
    std::string out = std::string("{\"kind\":\"") + KindName(item.kind) +
                      "\",\"box\":" + Box(item.x, item.y, item.w, item.h);
    if (const auto* line = dynamic_cast<const CTextLine*>(&item)) {
        out += FlowFields(*line);
        // Empty lists are left out. An item held by both lists is written twice, once under each
        // name.
        if (!line->children.empty()) out += ",\"children\":" + Items(line->children);
        if (!line->members.empty()) out += ",\"members\":" + Items(line->members);
    }
    return out + "}";
}

std::string Graphics(const std::vector<PageGraphicGroup*>& groups) {
    std::string out = "[";
    for (size_t i = 0; i < groups.size(); ++i) {
        const PageGraphicGroup& g = *groups[i];
        out += (i ? "," : "");
        out += "{\"box\":" + Box(g.x, g.y, g.w, g.h) + ",\"stamp\":" + std::to_string(g.stamp) +
               ",\"node\":" + std::to_string(g.nodeCounter) + ",\"filled\":" + Bool(g.filled) +
               ",\"clipped\":" + Bool(g.clipped) + ",\"visible\":" + Bool(g.visible) +
               // Named only when set, so pages without such marks dump as they did.
               (g.besideText ? ",\"besideText\":true" : "") + ",\"colour\":[" + Number(g.red) +
               "," + Number(g.green) + "," + Number(g.blue) + "],\"pieces\":[";
        for (size_t k = 0; k < g.pieces.size(); ++k) {
            // Only the first two points of a piece are written, so a curve shows these and its
            // flag but not its course.
            const PageGraphic& p = *g.pieces[k];
            out += (k ? "," : "");
            out += "{\"box\":" + Box(p.x, p.y, p.w, p.h) + ",\"from\":[" + Number(p.points[0].x) +
                   "," + Number(p.points[0].y) + "],\"to\":[" + Number(p.points[1].x) + "," +
                   Number(p.points[1].y) + "],\"width\":" + Number(p.width) +
                   ",\"stroked\":" + Bool(p.stroked) + ",\"curve\":" + Bool(p.curve) +
                   ",\"dash\":" + std::to_string(p.dashStyle) +
                   ",\"stamp\":" + std::to_string(g.stamp) + "}";
        }
        out += "]}";
    }
    return out + "]";
}

std::string Images(const std::list<PageImage*>& images) {
    std::string out = "[";
    for (const PageImage* image : images) {
        if (out.size() > 1) out += ",";
        // The anchor is passed as 0, so the link object of an image shows 0 there whatever its
        // target.
        out += "{\"box\":" + Box(image->x, image->y, image->w, image->h) + ",\"pixels\":[" +
               Number(image->pixelWidth) + "," + Number(image->pixelHeight) +
               "],\"bytes\":" + std::to_string(image->byteCount) +
               ",\"stamp\":" + std::to_string(image->stamp) +
               ",\"node\":" + std::to_string(image->nodeCounter) +
               ",\"link\":" + Link(image->linkKind, image->linkTarget, 0) + "}";
    }
    return out + "]";
}

std::string Links(const std::list<PageLink*>& links) {
    std::string out = "[";
    for (const PageLink* link : links) {
        if (out.size() > 1) out += ",";
        // Unlike Link, this writes an object even when the kind is kLinkNone, and it adds the
        // target page.
        out += "{\"box\":" + Box(link->x, link->y, link->w, link->h) +
               ",\"kind\":" + std::to_string(link->kind) +
               ",\"target\":" + JsonString(link->target) +
               ",\"page\":" + std::to_string(link->targetPage) +
               ",\"anchor\":" + std::to_string(link->anchor) + "}";
    }
    return out + "]";
}

std::string TextBoxes(const std::vector<PageTextBox*>& boxes) {
    std::string out = "[";
    for (size_t i = 0; i < boxes.size(); ++i) {
        out += (i ? "," : "");
        // A box without an item stays in the array with a null, so positions match the page's own
        // list.
        out += "{\"box\":" + Box(boxes[i]->x, boxes[i]->y, boxes[i]->w, boxes[i]->h) +
               ",\"rotation\":" + std::to_string(boxes[i]->rotation) +
               ",\"item\":" + (boxes[i]->item ? Item(*boxes[i]->item) : std::string("null")) + "}";
    }
    return out + "]";
}

std::string TableAreas(const std::vector<CMarkedArea*>& areas) {
    std::string out = "[";
    for (size_t i = 0; i < areas.size(); ++i) {
        const CMarkedArea& a = *areas[i];
        out += (i ? "," : "");
        out += "{\"box\":" + Box(a.x, a.y, a.w, a.h) +
               ",\"table\":" + (a.table ? Table(*a.table) : std::string("null")) + "}";
    }
    return out + "]";
}

}  // namespace

std::string JsonString(const std::wstring& text) {
    const std::string utf8 = WideToUtf8(text);
    std::string out = "\"";
    // The bytes must be unsigned: where char is signed, 0xC3 would be negative, pass the test for
    // c < 0x20 and be escaped as a control character. Bytes from 0x80 up are parts of longer UTF-8
    // sequences and are copied unchanged.
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string PageToJson(const CTextPage& page) {
    // Each key is written even when its list is empty, which then shows as [], so a reader finds
    // the same fields for every page.
    return "{\"page\":" + std::to_string(page.pageNumber) +
           ",\"box\":" + Box(page.x, page.y, page.w, page.h) + ",\"items\":" + Items(page.items) +
           ",\"textBoxes\":" + TextBoxes(page.textBoxes) +
           ",\"graphics\":" + Graphics(page.graphics) + ",\"images\":" + Images(page.images) +
           ",\"links\":" + Links(page.links) + ",\"tableAreas\":" + TableAreas(page.tableAreas) +
           "}";
}
