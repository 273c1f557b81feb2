#include "writers/rtf/rtf_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "util/complex_script.h"
#include "util/saturating_cast.h"
#include "writers/rtf/rtf_text.h"

namespace {

bool IsLink(int kind) {
    return kind == nsPDFData::kLinkWeb || kind == nsPDFData::kLinkMail;
}

const char* UnderlineOpen(int kind) {
    switch (kind) {
        case 1:
            return "{\\ul\\ulc";
        case 2:
            return "{\\uldb\\ulc";
        default:
            return "{\\uld\\ulc";
    }
}

bool TakesOwnEastAsianFont(const RtfRunValues& v, const RtfRunAttributes& last) {
    return v.eastAsian || (last.eastAsianFont >= 0 && last.eastAsianFont != v.font);
}

std::string CharacterProperties(const RtfRunValues& v, const RtfRunAttributes& last, bool first,
                                bool& written) {
    std::string out;
    if (v.font != last.font || first) out += "\\f" + RtfNum(v.font);
    // Negated so that an unordered comparison counts as a change.
    if (!(v.size == last.size) || first) out += "\\fs" + RtfNum(TruncateToInt32(v.size * 2.0));
    // A reader sets complex-script text in the associated font and size, not in those of \f
    // and \fs; without them it takes a default size of its own. Readers take them as the
    // right-to-left properties between \rtlch and \ltrch.
    if (v.complexScript)
        out += "\\rtlch\\af" + RtfNum(v.font) + "\\afs" + RtfNum(TruncateToInt32(v.size * 2.0)) +
               "\\ltrch";
    // East Asian text, likewise, in the associated font between \dbch and \loch: without it a
    // reader sets it in its own default East Asian font, whose lines may be taller. Other text
    // takes its own font there too once East Asian text set one: a reader sets a mark after
    // East Asian text (a closing quote) in the associated font, full-width in the one before,
    // and the line no longer fits its room.
    if (TakesOwnEastAsianFont(v, last)) out += "\\dbch\\af" + RtfNum(v.font) + "\\loch";
    if (v.color != -1 && (v.color != last.color || first)) out += "\\cf" + RtfNum(v.color + 1);
    if (!v.bold) {
        out += "\\b0";
    } else if (!last.bold || first) {
        out += "\\b1";
    }
    if (!v.italic) {
        out += "\\i0";
    } else if (!last.italic || first) {
        out += "\\i1";
    }
    // Outline letters are rare: only a change is written.
    if (v.outline && (!last.outline || first)) out += "\\outl";
    if (!v.outline && last.outline && !first) out += "\\outl0";
    written = !out.empty();
    return out;
}

// The groups the previous run left open that this run does not continue.
std::string ClosingText(const RtfRunState& state, const RtfRunValues& v, bool link) {
    const RtfRunAttributes& last = *state.last;
    const std::string groups = std::string(last.underline ? "}" : "") + (last.strike ? "}" : "") +
                               (last.highlight ? "}" : "");
    if (last.link && (!link || v.linkTarget != last.linkTarget)) return "}}" + groups;
    if (state.runCounter == 1) return {};
    const bool underlineGoes =
        last.underline && !(v.underline && v.underlineColor == last.underlineColor &&
                            v.underlineKind == last.underlineKind);
    const bool strikeGoes = last.strike && !(v.strike && v.strikeKind == last.strikeKind);
    const bool highlightGoes =
        last.highlight && !(v.highlight && v.highlightColor == last.highlightColor);
    return underlineGoes || strikeGoes || highlightGoes ? groups : std::string();
}

std::string Openings(const RtfRunState& state, const RtfRunValues& v, bool link, bool reopen) {
    const RtfRunAttributes& last = *state.last;
    const bool firstOfLine = state.runCounter == 1;
    std::string out;
    if (link && (firstOfLine || !last.link || v.linkTarget != last.linkTarget))
        out += FormatRtfLinkOpen(v.linkKind, v.linkTarget);
    if (v.underline && (firstOfLine || !last.underline || last.underlineColor != v.underlineColor ||
                        last.underlineKind != v.underlineKind || reopen))
        out += UnderlineOpen(v.underlineKind) + RtfNum(v.underlineColor);
    if (v.strike && (firstOfLine || !last.strike || last.strikeKind != v.strikeKind || reopen))
        out += v.strikeKind == 1 ? "{\\strike " : "{\\striked1 ";
    if (v.highlight &&
        (firstOfLine || !last.highlight || last.highlightColor != v.highlightColor || reopen))
        out += "{\\highlight" + RtfNum(v.highlightColor);
    return out;
}

void Remember(RtfRunAttributes& last, const RtfRunValues& v, bool link) {
    last.font = v.font;
    last.linkTarget = v.linkTarget;
    last.size = v.size;
    last.color = v.color;
    last.bold = v.bold;
    last.italic = v.italic;
    last.outline = v.outline;
    last.strike = v.strike;
    last.link = link;
    last.underline = v.underline;
    last.strikeKind = v.strikeKind;
    last.underlineKind = v.underlineKind;
    last.underlineColor = v.underlineColor;
    last.highlight = v.highlight;
    last.highlightColor = v.highlightColor;
    if (TakesOwnEastAsianFont(v, last)) last.eastAsianFont = v.font;
}

}  // namespace

void AppendRaisedText(std::string& out, const std::string& text, float raise) {
    const int32_t halfPoints = TruncateToInt32(std::round(raise * 2.0));
    if (halfPoints == 0) {
        out += text;
        return;
    }
    out += halfPoints > 0 ? "{\\up" : "{\\dn";
    out += RtfNum(std::abs(static_cast<int64_t>(halfPoints)));
    out += ' ';
    out += text;
    out += '}';
}

std::string FormatRtfLinkOpen(int linkKind, const std::wstring& target) {
    std::string out = linkKind == nsPDFData::kLinkMail ? "{\\field {\\fldinst { HYPERLINK mailto:"
                                                       : "{\\field {\\fldinst { HYPERLINK ";
    return out + RtfLinkTarget(target) + " }}{\\fldrslt ";
}

std::string WriteRtfRun(RtfRunState& state, RtfRunValues v, const std::string& lead,
                        const std::string& body, bool ocrForm) {
    // A kind no group exists for opens none, so the line's end closes none either.
    v.underline = v.underline && v.underlineKind >= 1 && v.underlineKind <= 3;
    v.strike = v.strike && (v.strikeKind == 1 || v.strikeKind == 2);
    const bool link = IsLink(v.linkKind);
    bool first = false;
    if (!state.last) {
        state.last = std::make_unique<RtfRunAttributes>();
        Remember(*state.last, v, link);
        first = true;
    }
    state.firstRun = first;
    bool written = false;
    std::string props = lead + CharacterProperties(v, *state.last, first, written);
    const std::string closing = ClosingText(state, v, link);
    std::string end;
    if (v.wordsInLine == 1 || v.wordsInLine == state.runCounter) {
        if (link) end += "}}";
        if (v.underline) end += "}";
        if (v.strike) end += "}";
        if (v.highlight) end += "}";
    }
    const std::string openings = Openings(state, v, link, !closing.empty());
    written = written || !openings.empty();
    props += openings;
    if (ocrForm && written) props += ' ';
    Remember(*state.last, v, link);
    ++state.runCounter;
    return closing + props + body + end;
}

// Whether a reader may set the text in the run's East Asian font: it holds East Asian
// characters, or only characters of no script (marks, digits) that take the script of the text
// beside them.
bool TakesEastAsianFont(const std::wstring& text) {
    return HasEastAsianScript(text) || std::all_of(text.begin(), text.end(), IsScriptless);
}

RtfRunValues WordRunValues(CRtfDocument& document, const nsPDFData::CTextWord& word,
                           int wordsInLine) {
    RtfRunValues v;
    v.font = document.FindOrAddFont(word.font.sourceName);
    v.color = document.FindOrAddColor(true, word.red, word.green, word.blue);
    v.linkKind = word.linkKind;
    v.linkTarget = word.linkTarget;
    v.text = EscapeRtfText(word.text);
    v.complexScript = HasComplexScript(word.text);
    v.eastAsian = TakesEastAsianFont(word.text);
    v.highlightColor =
        document.FindOrAddColor(false, word.highlightRed, word.highlightGreen, word.highlightBlue) +
        1;
    v.underlineColor =
        document.FindOrAddColor(false, word.font.decorationRed, word.font.decorationGreen,
                                word.font.decorationBlue) +
        1;
    v.size = word.font.size;
    v.bold = word.font.bold;
    v.italic = word.font.italic;
    v.outline = word.outline;
    v.underline = word.font.underline;
    v.underlineKind = word.font.underlineKind;
    v.strike = word.font.strike;
    v.strikeKind = word.font.strikeKind;
    v.highlight = word.highlighted;
    v.wordsInLine = wordsInLine;
    return v;
}
