/*
 * Builds the WordprocessingML runs for words, dotted leaders, blanks and tabs. A run is put
 * together in a fixed order: an optional hyperlink opens, the run and its properties open, the
 * property elements are appended one by one, then the text closes the properties and the run. Text
 * page functions append to the caller's string, while the OCR ones return a string of their own.
 * Both share the same property helpers, and the link helper may add relationships to the
 * document's link list as it goes.
 */
#include "writers/docx/word_runs.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "util/number_format.h"
#include "util/xml_escape.h"
#include "writers/common/kept_font_element.h"
#include "writers/common/written_raise.h"
#include "writers/docx/highlight_names.h"
#include "writers/docx/word_units.h"
#include "writers/docx/writer_measure_context.h"

using nsPDFData::CTextWord;
using nsPDFData::FontAttr;
using namespace std::string_view_literals;

namespace {

// Leaves w:rPr open: property elements belong between this and the text start, which closes it.
constexpr std::wstring_view kRunStart = L"\n\t\t<w:r>\n\t\t\t<w:rPr>"sv;
constexpr std::wstring_view kRunTextStart = L"\n\t\t\t</w:rPr>\n\t\t\t<w:t>"sv;
constexpr std::wstring_view kRunEnd = L"</w:t>\n\t\t</w:r>"sv;
constexpr std::wstring_view kEnd = L"\" />"sv;

// A double truncated toward zero into int, NaN and out-of-range values kept inside it.
int32_t Truncated(double value) {
    // Converting NaN or an out-of-range value to an integer is undefined in C++, so these are
    // settled before the cast. In range, 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(value);
}

// The property elements append to the run being built: one string per run, no temporaries.
std::wstring FontsElement(const std::wstring& name) {
    // The name is escaped once and set for all four character classes, so that Word does not pick
    // another font for part of a word.
    const std::wstring n = EscapeXmlText(name);
    return L"\n\t\t\t\t<w:rFonts w:ascii=\"" + n + L"\" w:hAnsi=\"" + n + L"\" w:cs=\"" + n +
           L"\" w:eastAsia=\"" + n + L"\"/>";
}

void AppendFonts(std::wstring& out, const nsPDFData::FontName& name) {
    // One instance per thread, so threads writing at the same time do not share it.
    thread_local CKeptFontElement kept(FontsElement);
    out += kept.For(name);
}

// `start` must end inside an open attribute value, since kEnd supplies the closing quote and ends
// the element.
void AppendValue(std::wstring& out, std::wstring_view start, const std::wstring& value) {
    out += start;
    out += value;
    out += kEnd;
}

// Half-points, never negative.
void AppendSize(std::wstring& out, float size) {
    // Truncated, not rounded: 10.5 points give 21, but 10.3 give 20. The second element below sets
    // the same size for complex scripts.
    const std::wstring n = WordNumber(std::max(0, Truncated(static_cast<double>(size) * 2.0)));
    AppendValue(out, L"\n\t\t\t\t<w:sz w:val=\""sv, n);
    AppendValue(out, L"\n\t\t\t\t<w:szCs w:val=\""sv, n);
}

void AppendScale(std::wstring& out, int32_t scale) {
    AppendValue(out, L"<w:w w:val=\""sv, WordNumber(scale));
}

// For values already in twips, as a leader's pieces have them; AppendSpacing is the one for
// points.
void AppendTwips(std::wstring& out, int32_t twips) {
    AppendValue(out, L"<w:spacing w:val=\""sv, WordNumber(twips));
}

void AppendSpacing(std::wstring& out, float spacing) {
    AppendTwips(out, PointsToTwips(spacing));
}

void AppendColor(std::wstring& out, const CTextWord& word) {
    out += L"\n\t\t\t\t<w:color w:val=\""sv;
    // In layout mode 2 all text is written black, whatever the word's own colour.
    if (CurrentWriterMeasureContext().layoutMode == 2) {
        out.append(6, L'0');
    } else {
        // The word's colour is in fractions of one, so 0.5 becomes 127. Underline and highlight
        // colours are passed on without this scaling.
        AppendRgbHex(out, Truncated(word.red * 255), Truncated(word.green * 255),
                     Truncated(word.blue * 255));
    }
    out += kEnd;
}

void AppendStyles(std::wstring& out, const FontAttr& font) {
    if (font.bold) out += L"<w:b />"sv;
    if (font.italic) out += L"<w:i />"sv;
    if (font.strike) out += L"<w:strike />"sv;
}

// A raised (+) or lowered (-) script's offset from the line's baseline, in half-points: it
// moves the run's glyphs, not the line.
void AppendPosition(std::wstring& out, float raise) {
    // Rounded before the cast, so small raises go to the nearest half-point: 0.3 points give 1,
    // while 0.2 give 0 and no element.
    const int32_t halfPoints = Truncated(std::round(static_cast<double>(raise) * 2.0));
    if (halfPoints != 0)
        AppendValue(out, L"\n\t\t\t\t<w:position w:val=\""sv, WordNumber(halfPoints));
}

// The properties a word run has after its scale and spacing: its raise, size, underline,
// highlight.
void AppendSizeAndDecorations(std::wstring& out, const CTextWord& word) {
    AppendPosition(out, WrittenRaise(word));
    AppendSize(out, word.font.size);
    if (word.font.underline) out += WriteUnderlineProperty(word);
    if (word.highlighted)
        out += WriteHighlightProperty(word.highlightRed, word.highlightGreen, word.highlightBlue);
}

// The run's text, escaped, and the run's end.
void EndRun(std::wstring& out, const std::wstring& text) {
    out += kRunTextStart;
    AppendEscapedXmlText(out, text);
    out += kRunEnd;
}

void EndBlanksRun(std::wstring& out, int count) {
    out += kRunTextStart;
    // A negative count must become zero before the cast, or it would turn into a huge unsigned
    // length.
    out.append(static_cast<size_t>(std::max(0, count)), L' ');
    out += kRunEnd;
}

constexpr std::wstring_view kLinkEnd = L"\n\t\t</w:hyperlink>"sv;

// Opens the word's hyperlink: to its relationship, or to a page bookmark. False when the run
// stands alone.
bool StartLink(std::wstring& out, const CTextWord& word, DocxLinks& links) {
    constexpr std::wstring_view kLinkTail = L"\" w:history=\"1\">"sv;
    if (word.linkKind == nsPDFData::kLinkNone) return false;
    if (word.linkKind == nsPDFData::kLinkPage) {
        // Without a positive position there is no bookmark to point at, and the word is written as
        // a plain run.
        const int32_t position = links.PagePosition(word.linkTarget);
        if (position <= 0) return false;
        out += L"\n\t\t<w:hyperlink w:anchor=\"PageMark"sv;
        out += WordNumber(position);
        out += kLinkTail;
        return true;
    }
    // Only web and e-mail targets have a relationship to point at.
    if (word.linkKind != nsPDFData::kLinkWeb && word.linkKind != nsPDFData::kLinkMail) return false;
    // Asked for only after the kind is checked, so other kinds leave no relationship behind.
    const int32_t id = links.AddRelationship(word.linkKind, word.linkTarget);
    out += L"\n\t\t<w:hyperlink r:id=\"rId"sv;
    out += WordNumber(id);
    out += kLinkTail;
    return true;
}

// The member pointer lets one test serve both strike and underline. A missing neighbour, as at the
// end of a line, counts as not set.
bool BothSet(const CTextWord* left, const CTextWord* right, bool FontAttr::*flag) {
    return left && right && left->font.*flag && right->font.*flag;
}

bool BothHighlighted(const CTextWord* left, const CTextWord* right) {
    return left && right && left->highlighted && right->highlighted;
}

// Strike, underline and highlight of a gap: only where the words on both sides have them.
void AppendGapDecorations(std::wstring& out, const CTextWord* left, const CTextWord* right) {
    if (BothSet(left, right, &FontAttr::strike)) out += L"<w:strike />"sv;
    // The gap takes the left word's line kind and colour, even where the right word's differ.
    if (BothSet(left, right, &FontAttr::underline)) out += WriteUnderlineProperty(*left);
    // The two highlight colours are not compared; the left one runs on through the gap.
    if (BothHighlighted(left, right))
        out +=
            WriteHighlightProperty(left->highlightRed, left->highlightGreen, left->highlightBlue);
}

}  // namespace

void WriteWordRun(std::wstring& out, const CTextWord& word, DocxLinks& links) {
    // The result has to be kept until the run is finished: the closing tag may be written only if
    // the opening one was, or the XML would be unbalanced.
    const bool linked = StartLink(out, word, links);
    out += kRunStart;
    AppendFonts(out, word.font.familyName);
    AppendStyles(out, word.font);
    if (word.outline) out += L"<w:outline />"sv;
    AppendColor(out, word);
    // A scale of 100 percent and a spacing of zero are Word's defaults, so neither is written.
    if (word.letterScale != 100) AppendScale(out, word.letterScale);
    if (word.letterSpacing != 0) AppendSpacing(out, word.letterSpacing);
    AppendSizeAndDecorations(out, word);
    EndRun(out, word.text);
    if (linked) out += kLinkEnd;
}

// A leader has no link, outline or decoration: the dot's font, colour and size only.
void WriteLeaderRuns(std::wstring& out, const CTextWord& firstDot, const DotLeader& leader) {
    // The pieces share the first dot's look and the leader's scale. Spacing is a property of a
    // whole run, so each piece with its own spacing needs a run of its own.
    for (const DotLeaderPiece& piece : leader.pieces) {
        out += kRunStart;
        AppendFonts(out, firstDot.font.familyName);
        AppendStyles(out, firstDot.font);
        AppendColor(out, firstDot);
        if (leader.scale != 100) AppendScale(out, leader.scale);
        if (piece.spacingTwips != 0) AppendTwips(out, piece.spacingTwips);
        AppendSize(out, firstDot.font.size);
        // A piece may begin or end with blanks.
        out += L"\n\t\t\t</w:rPr>\n\t\t\t<w:t xml:space=\"preserve\">"sv;
        AppendEscapedXmlText(out, piece.text);
        out += kRunEnd;
    }
}

std::wstring WriteOcrWordRun(int characterScale, const CTextWord& word, DocxLinks& links) {
    std::wstring out;
    const bool linked = StartLink(out, word, links);
    out += kRunStart;
    AppendFonts(out, word.font.sourceName);
    AppendStyles(out, word.font);
    AppendColor(out, word);
    // The scale is the caller's; the word's own letter scale, letter spacing and outline are not
    // read here.
    if (characterScale != 100) AppendScale(out, characterScale);
    AppendSizeAndDecorations(out, word);
    EndRun(out, word.text);
    if (linked) out += kLinkEnd;
    return out;
}

// Font, size and blank fitting come from the word before the gap, and `next` serves only to decide
// the decorations. With a null `next` the gap has none. WriteLineRuns calls this only for a
// positive blank count; a negative one means a tab.
void WriteGapRun(std::wstring& out, const CTextWord& word, const CTextWord* next) {
    out += kRunStart;
    AppendFonts(out, word.font.familyName);
    AppendSize(out, word.font.size);
    if (word.font.bold) out += L"<w:b />"sv;
    if (word.font.italic) out += L"<w:i />"sv;
    AppendGapDecorations(out, &word, next);
    if (word.blankScale != 100) AppendScale(out, word.blankScale);
    if (word.blankSpacing != 0) AppendSpacing(out, word.blankSpacing);
    EndBlanksRun(out, word.blankCount);
}

// The font is an argument because `left` may be null. Of its styles only name and size are used,
// so bold and italic do not reach the gap.
std::wstring WriteOcrGapRun(const CTextWord* left, int characterScale, const FontAttr& font,
                            int spaceCount, const CTextWord& right) {
    std::wstring out(kRunStart);
    AppendFonts(out, font.sourceName);
    AppendSize(out, font.size);
    AppendGapDecorations(out, left, &right);
    if (characterScale != 100) AppendScale(out, characterScale);
    EndBlanksRun(out, spaceCount);
    return out;
}

// Says nothing of where the tab ends: that is set by the stop WriteLineRuns records beside it,
// which goes into the paragraph's w:tabs.
std::wstring WriteTabRun() {
    return L"\n\t\t<w:r>\n\t\t\t<w:tab/>\n\t\t</w:r>";
}

// Kind 2 is a double line; 1, 3 and any other kind a single one.
std::wstring WriteUnderlineProperty(const CTextWord& word) {
    const FontAttr& f = word.font;
    const wchar_t* start = f.underlineKind == 2 ? L"<w:u w:val=\"double\" w:color=\""
                                                : L"<w:u w:val=\"single\" w:color=\"";
    std::wstring property = start;
    // These components are passed on unscaled, unlike the word's text colour.
    property += RgbToHex(Truncated(f.decorationRed), Truncated(f.decorationGreen),
                         Truncated(f.decorationBlue));
    property += kEnd;
    return property;
}

std::wstring WriteHighlightProperty(double red, double green, double blue) {
    std::wstring property = L"<w:highlight w:val=\"";
    // Word's highlight takes a name from a fixed set of colours, not a hex value, so the colour
    // has to be turned into one of those names.
    property += HighlightColorName(red, green, blue);
    property += kEnd;
    return property;
}
