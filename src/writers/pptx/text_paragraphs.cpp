#include "writers/pptx/text_paragraphs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/blank_gap.h"
#include "util/number_format.h"
#include "util/safe_numbers.h"
#include "util/saturating_cast.h"
#include "util/xml_escape.h"
#include "writers/pptx/pptx_lengths.h"
#include "writers/pptx/run_size.h"

namespace {

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

constexpr int32_t kMinFontSize = 100;  // a:rPr sz, hundredths of a point
constexpr int32_t kMaxFontSize = 400000;
constexpr int32_t kMaxSpacing = 158400;   // a:spcPts, hundredths of a point
constexpr int32_t kMaxIndent = 51206400;  // a:pPr indent, EMU
// Blanks are few in real text; the cap only keeps a degenerate font size from making a run of
// millions.
constexpr int32_t kMaxBlanks = 1024;
// Points more than a row's overflow that its condensed letters give back, for a reader's rounding.
constexpr double kCondenseMargin = 0.5;

std::wstring Hundredths(double value, int32_t low, int32_t high) {
    return Num(std::clamp(TruncateToInt32(value * 100.0), low, high));
}

std::wstring SpacingElement(SlideContext& slide, float spacing) {
    return Indent(7) + L"<a:lnSpc>" + Indent(8) + L"<a:spcPts val=\"" +
           Hundredths(static_cast<double>(spacing) * slide.scale, 0, kMaxSpacing) + L"\"/>" +
           Indent(7) + L"</a:lnSpc>";
}

// A colour of channels 0..1 as the hex of an a:srgbClr.
std::wstring ColourHex(double red, double green, double blue) {
    return RgbToHex(TruncateToInt32(red * 255), TruncateToInt32(green * 255),
                    TruncateToInt32(blue * 255));
}

// Each run is written into the paragraph's text as it is made: a run's pieces joined into
// strings of their own first cost a dozen allocations and copies a word.
class XmlOut {
public:
    explicit XmlOut(std::wstring& out) : out_(out) {}
    XmlOut& operator()(int tabs) {
        AppendIndent(out_, tabs);
        return *this;
    }
    XmlOut& operator()(const wchar_t* text) {
        out_ += text;
        return *this;
    }
    XmlOut& operator()(const std::wstring& text) {
        out_ += text;
        return *this;
    }

private:
    std::wstring& out_;
};

// Outline letters: a line in the word's colour around letters without fill.
void AppendLetterFill(std::wstring& out, const CTextWord& word) {
    XmlOut xml(out);
    if (word.outline) xml(8)(L"<a:ln w=\"12700\">");
    xml(8)(L"<a:solidFill>")(9)(L"<a:srgbClr val=\"")(ColourHex(word.red, word.green, word.blue))(
        L"\"/>")(8)(L"</a:solidFill>");
    if (word.outline) xml(8)(L"</a:ln>")(8)(L"<a:noFill/>");
}

// The fill the page painted behind the word, taken as its highlight: without it the fill is
// lost, and light letters that stood on it stand on the slide's white. Its channels run 0..255.
void AppendHighlight(std::wstring& out, const CTextWord& word) {
    XmlOut{out}(8)(L"<a:highlight>")(9)(L"<a:srgbClr val=\"")(
        RgbToHex(TruncateToInt32(word.highlightRed), TruncateToInt32(word.highlightGreen),
                 TruncateToInt32(word.highlightBlue)))(L"\"/>")(8)(L"</a:highlight>");
}

// The word's own run (`withLink`) takes its link and its `raise`; the blanks after it stand on
// the line's baseline.
// `spacing`: the run's letter spacing in hundredths of a point (0: none).
void AppendRunProperties(std::wstring& out, SlideContext& slide, const CTextWord& word,
                         bool withLink, bool highlighted, int32_t spacing, float raise,
                         bool least = false) {
    const std::wstring family = EscapeXmlText(word.font.sourceName);
    const int32_t baseline = withLink && !least ? BaselineShare(word, raise) : 0;
    const double size = least ? 0.0 : RunSize(word, baseline != 0) * slide.scale;
    XmlOut xml(out);
    xml(7)(L"<a:rPr lang=\"en-US\" altLang=\"zh-CN\" sz=\"")(
        Hundredths(size, kMinFontSize, kMaxFontSize))(L"\"");
    if (baseline != 0) xml(L" baseline=\"")(std::to_wstring(baseline))(L"\"");
    if (spacing != 0) xml(L" spc=\"")(std::to_wstring(spacing))(L"\"");
    xml(L" dirty=\"0\" smtClean=\"0\">");
    AppendLetterFill(out, word);
    if (highlighted) AppendHighlight(out, word);
    xml(8)(L"<a:latin typeface=\"")(family)(L"\" charset=\"0\"/>")(8)(L"<a:cs typeface=\"")(
        family)(L"\" charset=\"0\"/>");
    if (withLink && word.linkKind != -1) {
        const int32_t id = slide.AddLink(word.linkKind, word.linkTarget);
        if (id != 0) xml(8)(HyperlinkElement(id, word.linkKind));
    }
    xml(7)(L"</a:rPr>");
}

// A run: the word's properties, then the text `appendText` writes.
template <typename AppendText>
void AppendRun(std::wstring& out, SlideContext& slide, const CTextWord& word, bool withLink,
               bool highlighted, int32_t spacing, float raise, AppendText appendText,
               bool least = false) {
    XmlOut{out}(6)(L"<a:r>");
    AppendRunProperties(out, slide, word, withLink, highlighted, spacing, raise, least);
    XmlOut{out}(7)(L"<a:t>");
    appendText();
    XmlOut{out}(L"</a:t>")(6)(L"</a:r>");
}

// A control character that XML can hold (the others are dropped in escaping): no face draws it,
// and a reader sets it in a fallback face whose box stands far taller than the text.
bool IsControl(wchar_t c) {
    return c >= 0x7F && c <= 0x9F;
}

void AppendWordRun(std::wstring& out, SlideContext& slide, const CTextWord& word, int32_t spacing,
                   float raise) {
    const std::wstring& text = word.text;
    if (std::none_of(text.begin(), text.end(), IsControl)) {
        AppendRun(out, slide, word, true, word.highlighted, spacing, raise,
                  [&] { AppendEscapedXmlText(out, text); });
        return;
    }
    // Control characters are kept, as text is, in runs of the least size, out of the way of the
    // letters around them.
    for (size_t start = 0; start < text.size();) {
        const bool control = IsControl(text[start]);
        size_t end = start;
        while (end < text.size() && IsControl(text[end]) == control) ++end;
        const std::wstring piece = text.substr(start, end - start);
        AppendRun(
            out, slide, word, true, word.highlighted, control ? 0 : spacing, raise,
            [&] { AppendEscapedXmlText(out, piece); }, control);
        start = end;
    }
}

// A drop capital lowered into its line, much larger than the text after it.
bool IsDropCapital(const CTextWord& word, const CTextWord& next) {
    return word.raise < 0 &&
           nsPDFData::RatioAbove(word.font.size, next.font.size, kDropCapitalToTextRatio);
}

// The word whose font a blank after `word` takes: its own, but the text's after a drop capital
// (a word of its own): a blank at the letter's size is several of the text's, and a reader
// does not narrow it.
const CTextWord& BlankFontWord(const CTextWord& word, const CTextWord& next) {
    return IsDropCapital(word, next) ? next : word;
}

// Blanks in the font of the word before them, highlighted only between highlighted words.
void AppendSpaceRun(std::wstring& out, SlideContext& slide, const CTextWord& word,
                    const CTextWord& next, int32_t count, int32_t spacing = 0) {
    const auto blanks = static_cast<std::size_t>(std::clamp(count, 0, kMaxBlanks));
    AppendRun(out, slide, BlankFontWord(word, next), false, word.highlighted && next.highlighted,
              spacing, 0, [&] { out.append(blanks, L' '); });
}

// A blank's width in the word's font: 0.4 of the measured blank, 0.2 of the size without one.
float BlankWidth(const SlideContext& slide, const nsPDFData::FontAttr& font) {
    float width = 0;
    float height = 0;
    if (slide.measure &&
        slide.measure(L" ", font.sourceName, font.size, font.bold, font.italic, width, height)) {
        if (std::fabs(width) < 1e-13) return 0.2f * font.size;
        return 0.4f * width;
    }
    return 0.2f * font.size;
}

int32_t BlankQuotient(const SlideContext& slide, const nsPDFData::FontAttr& font, float gap) {
    return TruncateToInt32(static_cast<double>(gap / BlankWidth(slide, font)));
}

// A paragraph's start, up to its runs, and its end.
void AppendParagraphStart(std::wstring& out, const std::wstring& indent,
                          const std::wstring& spacing) {
    XmlOut{out}(5)(L"<a:p>")(6)(L"<a:pPr indent=\"")(indent)(L"\">")(spacing)(6)(L"</a:pPr>");
}

void AppendParagraphEnd(std::wstring& out) {
    XmlOut{out}(4)(L"</a:p>");
}

// The words of a line in reading order.
template <typename Fn>
void ForEachWordPair(const CTextLine& line, Fn fn) {
    const CTextWord* prev = nullptr;
    for (const CTextBase* child : line.children) {
        const auto* word = AsWord(child);
        if (!word) continue;
        fn(prev, *word);
        prev = word;
    }
}

// A blank the page put before the word stays, unless the word was set back under the one
// before (a kerned pair pulled together, "T" and "op" of "Top").
bool KeepsPageBlank(const CTextWord& previous, const CTextWord& word, float gap) {
    return word.followsSpace &&
           nsPDFData::PageHasBlank(gap, true, word.font.size, previous.font.size);
}

// The blanks before each word, from the gaps of the page.
std::vector<int32_t> GapBlanks(const SlideContext& slide,
                               const std::vector<const CTextWord*>& words) {
    std::vector<int32_t> blanks(words.size(), 0);
    for (std::size_t i = 1; i < words.size(); ++i) {
        const CTextWord& prev = *words[i - 1];
        const float gap = words[i]->x - (prev.x + prev.w);
        const int32_t n = BlankCount(slide, prev.font, std::max(gap, 0.0f));
        blanks[i] = KeepsPageBlank(prev, *words[i], gap) ? std::max(n, 1) : n;
    }
    return blanks;
}

// The width of `text` in `font` as a reader sets it; false where it cannot be measured.
bool MeasuredWidth(const SlideContext& slide, const std::wstring& text,
                   const nsPDFData::FontAttr& font, float& width) {
    float height = 0;
    width = 0;
    return slide.measure &&
           slide.measure(text, font.sourceName, font.size, font.bold, font.italic, width, height) &&
           std::isfinite(width) && width > 0;
}

// Blanks that put each word as near its place on the page as the reader's widths allow, never
// past it: a line whose blanks add up wider than the page's line would wrap in its text box.
// Where the gap blanks overflow they are cut; where they fit, a gap falling a blank or more
// behind its word's place takes more. Words the page sets without a blank stay joined.
std::vector<int32_t> FittedBlanks(const SlideContext& slide,
                                  const std::vector<const CTextWord*>& words) {
    std::vector<int32_t> blanks = GapBlanks(slide, words);
    if (words.size() < 2) return blanks;
    std::vector<float> widths(words.size(), 0);
    std::vector<float> spaces(words.size(), 0);
    float written = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const CTextWord& word = *words[i];
        const CTextWord* next = i + 1 < words.size() ? words[i + 1] : nullptr;
        if (!MeasuredWidth(slide, word.text, word.font, widths[i]) ||
            !MeasuredWidth(slide, L" ", next ? BlankFontWord(word, *next).font : word.font,
                           spaces[i])) {
            return blanks;
        }
        // A drop capital's spacing brings the text after it to its place (CapitalReach).
        if (next && IsDropCapital(word, *next))
            widths[i] = next->x - word.x - static_cast<float>(blanks[i + 1]) * spaces[i];
        if (i > 0) written += static_cast<float>(blanks[i]) * spaces[i - 1];
        written += widths[i];
    }
    const float pageWidth = words.back()->x + words.back()->w - words.front()->x;
    const bool overflows = written > pageWidth;
    // What blanks added may take: a line set wider than the page's would strike what stands
    // after it (a leader's dots wider in the reader than on the page).
    float slack = pageWidth - written;
    float pen = words.front()->x + widths.front();
    for (std::size_t i = 1; i < words.size(); ++i) {
        const float room = std::max(words[i]->x - pen, 0.0f);
        const int32_t fit =
            std::min(TruncateToInt32(static_cast<double>(room / spaces[i - 1])), kMaxBlanks);
        if (overflows) {
            blanks[i] = std::min(blanks[i], std::max(fit, blanks[i] > 0 ? 1 : 0));
        } else if (blanks[i] > 0 && fit > blanks[i]) {
            // A reader's letters narrower than the page's leave each word short of its place
            // by more the further along the line: a gap takes the blanks that catch up.
            const int32_t room = TruncateToInt32(static_cast<double>(slack / spaces[i - 1]));
            const int32_t extra = std::min(fit - blanks[i], std::max(room, 0));
            blanks[i] += extra;
            slack -= static_cast<float>(extra) * spaces[i - 1];
        }
        pen += static_cast<float>(blanks[i]) * spaces[i - 1] + widths[i];
    }
    return blanks;
}

// The letter spacing (hundredths of a point, 0 or less) that sets the words and blanks no wider
// than the page's line: a presentation reader wraps a table cell's text that runs past its
// room, and a cell whose last letter the page's clip cuts in half would take two lines. At most
// a fifth of the smallest size a letter.
int32_t CondensingSpacing(const SlideContext& slide, const std::vector<const CTextWord*>& words,
                          const std::vector<int32_t>& blanks) {
    float written = 0;
    float smallest = 0;
    double letters = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        float width = 0;
        float space = 0;
        if (!MeasuredWidth(slide, words[i]->text, words[i]->font, width)) return 0;
        written += width;
        letters += static_cast<double>(words[i]->text.size());
        if (i + 1 < words.size() && blanks[i + 1] > 0) {
            if (!MeasuredWidth(slide, L" ", words[i]->font, space)) return 0;
            written += static_cast<float>(blanks[i + 1]) * space;
            letters += blanks[i + 1];
        }
        smallest = i == 0 ? words[i]->font.size : std::min(smallest, words[i]->font.size);
    }
    const float pageWidth = words.back()->x + words.back()->w - words.front()->x;
    // A reader's rounding of its own widths: a little more than the overflow is taken.
    const double over = static_cast<double>(written - pageWidth) + kCondenseMargin;
    if (!(written > pageWidth) || !(letters > 0) || !(smallest > 0)) return 0;
    const double step = std::ceil(100.0 * over / letters);
    return -TruncateToInt32(std::min(step, 20.0 * static_cast<double>(smallest)));
}

// The spacing of a drop capital's letters and of the blanks after it (points) that brings the
// text after it to its place on the page: the reader's letter is narrower or wider than the
// page's (another face of the font), and a blank of the text's size is narrower than the room
// the page left after a letter that is a word of its own.
struct CapitalReach {
    float letters = 0;
    float blanks = 0;
};

CapitalReach ReachOfCapital(const SlideContext& slide, const CTextWord& capital,
                            const CTextWord& next, int32_t blanks) {
    float width = 0;
    float blank = 0;
    // A run is written in its family's plain face, whatever the page's.
    nsPDFData::FontAttr shown = capital.font;
    shown.bold = false;
    shown.italic = false;
    if (capital.text.empty() || !MeasuredWidth(slide, capital.text, shown, width)) return {};
    const float room = next.x - capital.x - width;
    if (blanks <= 0) return {room / static_cast<float>(capital.text.size()), 0};
    if (!MeasuredWidth(slide, L" ", next.font, blank)) return {};
    return {0, room / static_cast<float>(blanks) - blank};
}

// Points of spacing in the hundredths a run's spc is written in.
int32_t SpacingHundredths(const SlideContext& slide, float points) {
    const int32_t spacing = TruncateToInt32(100.0 * slide.scale * static_cast<double>(points));
    return std::clamp(spacing, -kMaxSpacing, kMaxSpacing);
}

}  // namespace

float ShownSpacing(float spacing, float height, float leastShare) {
    if (spacing < leastShare * height || spacing <= 0) return height > 0 ? height : 2;
    return spacing;
}

int32_t BlankCount(const SlideContext& slide, const nsPDFData::FontAttr& font, float gap) {
    int32_t n = BlankQuotient(slide, font, gap);
    if (n == 2 || n == 3) return 1;
    if (n >= 4) return n / 2;
    return n;
}

std::wstring WriteLineParagraph(SlideContext& slide, const CTextLine& line, float left,
                                float spacing) {
    return WriteRowParagraph(slide, {&line}, left, spacing);
}

std::wstring WriteRowParagraph(SlideContext& slide, const std::vector<const CTextLine*>& row,
                               float left, float spacing, bool condense, float leastShare,
                               const std::vector<float>& raise) {
    std::vector<const CTextWord*> words;
    float top = row.front()->y;
    float bottom = top;
    for (const CTextLine* line : row) {
        ForEachWordPair(*line,
                        [&](const CTextWord*, const CTextWord& word) { words.push_back(&word); });
        top = std::min(top, line->y);
        bottom = std::max(bottom, line->y + line->h);
    }
    // An exact spacing of nothing hides the text in a reader: a line spaced below the share of
    // its height is given its own height.
    spacing = ShownSpacing(spacing, bottom - top, leastShare);
    return WriteWordsParagraph(slide, words, row.front()->x - left, spacing, condense, raise);
}

std::wstring WriteWordsParagraph(SlideContext& slide, const std::vector<const CTextWord*>& words,
                                 float indent, float spacing, bool condense,
                                 const std::vector<float>& raise) {
    const std::vector<int32_t> blanks = FittedBlanks(slide, words);
    const int32_t letterSpacing =
        condense ? TruncateToInt32(slide.scale * CondensingSpacing(slide, words, blanks)) : 0;
    const int32_t emu = std::clamp(slide.EmuValue(indent), -kMaxIndent, kMaxIndent);
    std::wstring xml;
    AppendParagraphStart(xml, Num(emu), SpacingElement(slide, spacing));
    CapitalReach reach;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            AppendSpaceRun(xml, slide, *words[i - 1], *words[i], blanks[i],
                           letterSpacing + SpacingHundredths(slide, reach.blanks));
        }
        reach = {};
        if (i + 1 < words.size() && IsDropCapital(*words[i], *words[i + 1]))
            reach = ReachOfCapital(slide, *words[i], *words[i + 1], blanks[i + 1]);
        AppendWordRun(xml, slide, *words[i],
                      letterSpacing + SpacingHundredths(slide, reach.letters),
                      raise.size() == words.size() ? raise[i] : words[i]->raise);
    }
    AppendParagraphEnd(xml);
    return xml;
}

std::wstring WriteRotatedLineParagraph(SlideContext& slide, const CTextLine& line, int32_t angle,
                                       float spacing, const std::vector<float>& raise) {
    if (!std::isfinite(spacing)) spacing = (angle == 90 || angle == 270) ? line.w : line.h;
    std::size_t index = 0;
    std::wstring xml;
    AppendParagraphStart(xml, L"0", SpacingElement(slide, spacing));
    ForEachWordPair(line, [&](const CTextWord* prev, const CTextWord& word) {
        if (prev) {
            int32_t n = 1;
            float gap = 0;
            bool straight = true;
            switch (angle) {
                case 0:
                    gap = word.x - (prev->x + prev->w);
                    break;
                case 90:
                    gap = prev->y - (word.y + word.h);
                    break;
                case 180:
                    gap = prev->x - (word.x + word.w);
                    break;
                case 270:
                    gap = word.y - (prev->y + prev->h);
                    break;
                default:
                    straight = false;
                    break;
            }
            if (straight) n = BlankQuotient(slide, prev->font, gap);
            if (straight ? KeepsPageBlank(*prev, word, gap) : word.followsSpace) n = std::max(n, 1);
            AppendSpaceRun(xml, slide, *prev, word, n);
        }
        AppendWordRun(xml, slide, word, 0, index < raise.size() ? raise[index] : word.raise);
        ++index;
    });
    AppendParagraphEnd(xml);
    return xml;
}

std::wstring WriteSpacerParagraphs(SlideContext& slide, float size, int32_t count) {
    const std::wstring one = Indent(5) + L"<a:p>" + Indent(6) + L"<a:pPr>" +
                             SpacingElement(slide, size) + Indent(6) + L"</a:pPr>" + Indent(5) +
                             L"<a:endParaRPr lang=\"en-US\" dirty=\"0\" smtClean=\"0\"/>" +
                             Indent(4) + L"</a:p>";
    std::wstring xml;
    for (int32_t i = 0; i < count; ++i) xml += one;
    return xml;
}

std::wstring EmptyParagraph() {
    return L"<a:p><a:pPr/></a:p>";
}
