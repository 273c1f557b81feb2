// Accents drawn as glyphs of their own join their letter in the text device's spans; the
// precomposed letters of each accent.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "capture_pdf.h"
#include "engine/text/accent_letters.h"
#include "engine/text/text_device.h"

using capture_test::BuildPdf;
using capture_test::Engine;
using capture_test::PdfSpec;

namespace {

void AppendUtf8(std::string& out, int32_t c) {
    const auto u = static_cast<uint32_t>(c);
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

std::string SpanUtf8(const TextSpan& span) {
    std::string text;
    for (const TextChar& ch : span.text) AppendUtf8(text, ch.c);
    return text;
}

// Each span of the page as [text], in UTF-8, a line break after each engine line.
std::string Spans(const PdfSpec& spec) {
    Engine engine;
    EXPECT_TRUE(engine.OpenBytes(BuildPdf(spec)));
    std::unique_ptr<CPageCapture> capture = engine.Record();
    if (!capture || !capture->ExtractText()) return "(no text)";
    std::string out;
    for (const TextBlock& block : capture->text.blocks) {
        for (const TextLine& line : block.lines) {
            for (const TextSpan& span : line.spans) {
                out += '[' + SpanUtf8(span) + ']';
            }
            out += '\n';
        }
    }
    return out;
}

// Helvetica with two codes beyond WinAnsi: 128 a dotless i, 129 an acute that the font's map
// reads as the combining acute.
PdfSpec WithCombiningAcute(const std::string& content) {
    PdfSpec spec;
    spec.content = content;
    spec.resources = "<< /Font << /F1 5 0 R /F3 7 0 R >> >>";
    spec.objects.push_back(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /BaseEncoding "
        "/WinAnsiEncoding /Differences [128 /dotlessi /acute] >> /ToUnicode 8 0 R >>");
    spec.objects.push_back(
        "stream:<< >>\n/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
        "1 begincodespacerange <00> <FF> endcodespacerange\n"
        "1 beginbfrange <20> <7E> <0020> endbfrange\n"
        "2 beginbfchar <80> <0131> <81> <0301> endbfchar\n"
        "endcmap CMapName currentdict /CMap defineresource pop end end\n");
    return spec;
}

PdfSpec Plain(const std::string& content) {
    PdfSpec spec;
    spec.content = content;
    return spec;
}

}  // namespace

// Helvetica's acute and cedilla are 333 thousandths wide, e and a 556, c 500, E 667, dotless i
// 278: the kerns centre each accent over its letter as TeX's \accent does.
TEST(DrawnAccents, JoinTheLetterTheyStandOver) {
    struct Case {
        const char* what;
        PdfSpec spec;
        const char* spans;
    };
    const Case cases[] = {
        {"drawn before the letter, the pen set back over a blank's width",
         Plain("BT /F1 12 Tf 72 700 Td [(M) -111.5 (\264) 444.5 (etro)] TJ ET"), "[Métro]\n"},
        {"drawn after the letter, the pen set back to it",
         Plain("BT /F1 12 Tf 72 700 Td [(Yucata) 444.5 (\264) -111.5 (n)] TJ ET"), "[Yucatán]\n"},
        {"raised over a capital",
         Plain("BT /F1 12 Tf 72 700 Td (Une ) Tj 2.6 Ts [-167 (\264) 500] TJ 0 Ts (Ecole) Tj "
               "ET"),
         "[Une][ ][École]\n"},
        {"a cedilla under its letter",
         Plain("BT /F1 12 Tf 72 700 Td [(gar) -83.5 (\270) 416.5 (con)] TJ ET"), "[garçon]\n"},
        {"a dieresis, a circumflex, a grave",
         Plain("BT /F1 12 Tf 72 700 Td [(na) 55.5 (\250) 277.5 (ive t) -111.5 (\210) 444.5 "
               "(ete ) -111.5 (\140) 444.5 (a)] TJ ET"),
         "[naïve][ ][tête][ ][à]\n"},
        {"over a dotless i",
         WithCombiningAcute("BT /F3 12 Tf 72 700 Td [(Mart) 27.5 <81> 305.5 <80> (n)] TJ ET"),
         "[Martín]\n"},
        {"a combining acute after a pen jump that made a blank",
         WithCombiningAcute("BT /F3 12 Tf 72 700 Td [(Bezi) -200 <81> 473 (er)] TJ ET"),
         "[Beziér]\n"},
        {"a caret and a tilde over their letters, as a TeX text font codes its accents",
         Plain("BT /F1 12 Tf 72 700 Td [(Ao) (^) 512.5 (ut ma) (~) 570 (nana)] TJ ET"),
         "[Août][ ][mañana]\n"},
        {"the blank of a real space before the accented word stays",
         Plain("BT /F1 12 Tf 72 700 Td [(le ) -111.5 (\264) 444.5 (ete)] TJ ET"), "[le][ ][éte]\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Spans(c.spec), c.spans) << c.what;
}

TEST(DrawnAccents, StayWhereTheyStandOverNoLetterTheyCompose) {
    struct Case {
        const char* what;
        const char* content;
        const char* spans;
    };
    const Case cases[] = {
        {"an accent between blanks",
         "BT /F1 12 Tf 72 700 Td (the acute \264 and the cedilla \270 stand) Tj ET",
         "[the][ ][acute][ ][´][ ][and][ ][the][ ][cedilla][ ][¸][ ][stand]\n"},
        {"backquotes beside a word", "BT /F1 12 Tf 72 700 Td (run `make` now) Tj ET",
         "[run][ ][`make`][ ][now]\n"},
        {"an acute over a q, which has no precomposed letter",
         "BT /F1 12 Tf 72 700 Td [(a) -111.5 (\264) 444.5 (q)] TJ ET", "[a´][ ][q]\n"},
        {"a caret and a tilde beside letters they could accent",
         "BT /F1 12 Tf 72 700 Td (a^u and ~user) Tj ET", "[a^u][ ][and][ ][~user]\n"},
        {"an accent right after a letter, over none",
         "BT /F1 12 Tf 72 700 Td (cafe\264 noir) Tj ET", "[cafe´][ ][noir]\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Spans(Plain(c.content)), c.spans) << c.what;
}

// The spans an accent joined leave no gap in the page's span ids, which order its words: the
// layout reads a gap as text drawn between two pieces of a line, and parted them.
TEST(DrawnAccents, LeaveNoGapInTheSpanIds) {
    Engine engine;
    ASSERT_TRUE(engine.OpenBytes(
        BuildPdf(Plain("BT /F1 12 Tf 72 700 Td [(M) -111.5 (\264) 444.5 (etro) -2000 (et) "
                       "-1000 (caf) -111.5 (\264) 444.5 (e)] TJ ET "
                       "BT /F1 12 Tf 72 680 Td [(th) -111.5 (\264) 444.5 (e) -2000 (noir)] TJ "
                       "ET"))));
    std::unique_ptr<CPageCapture> capture = engine.Record();
    ASSERT_TRUE(capture && capture->ExtractText());
    std::vector<std::pair<int32_t, std::string>> spans;  // id, text
    for (const TextBlock& block : capture->text.blocks)
        for (const TextLine& line : block.lines)
            for (const TextSpan& span : line.spans) {
                if (span.id >= 0) spans.emplace_back(span.id, SpanUtf8(span));
            }
    std::sort(spans.begin(), spans.end());
    std::string text;
    for (size_t k = 0; k < spans.size(); ++k) {
        EXPECT_EQ(spans[k].first, static_cast<int32_t>(k)) << spans[k].second;
        text += "[" + spans[k].second + "]";
    }
    EXPECT_EQ(text, "[Métro][et][café][thé][noir]");
}

// The baseline of the page's first span that is no blank, and its text.
std::pair<float, std::string> FirstSpanBaseline(const PdfSpec& spec) {
    Engine engine;
    EXPECT_TRUE(engine.OpenBytes(BuildPdf(spec)));
    std::unique_ptr<CPageCapture> capture = engine.Record();
    if (!capture || !capture->ExtractText()) return {0, "(no text)"};
    for (const TextBlock& block : capture->text.blocks)
        for (const TextLine& line : block.lines)
            for (const TextSpan& span : line.spans) {
                if (span.id >= 0) return {span.baseline, SpanUtf8(span)};
            }
    return {0, "(no span)"};
}

// An accent raised over a capital that opens its span (a drop capital's acute drawn before its
// letter) leaves the span on the letter's baseline, not its own raised origin, whether or not
// the accent's rise moved it.
TEST(DrawnAccents, ASpanAnAccentOpensStandsOnItsLetter) {
    const auto plain = FirstSpanBaseline(Plain("BT /F1 40 Tf 72 700 Td (Ecole) Tj ET"));
    ASSERT_EQ(plain.second, "Ecole");
    for (const char* rise : {"8", "0"}) {
        const std::string content = std::string("BT /F1 40 Tf 72 700 Td ") + rise +
                                    " Ts [-167 (\264)] TJ 0 Ts [500 (Ecole)] TJ ET";
        const auto accented = FirstSpanBaseline(Plain(content));
        EXPECT_EQ(accented.second, "École") << rise;
        EXPECT_FLOAT_EQ(accented.first, plain.first) << rise;
    }
}

TEST(AccentLetters, ComposeLatinLettersWithTheThirteenAccents) {
    struct Case {
        int32_t letter;
        int32_t accent;
        int32_t composed;
    };
    const Case cases[] = {
        {'e', 0x00B4, 0x00E9},
        {'E', 0x0301, 0x00C9},
        {'a', 0x0060, 0x00E0},
        {'u', 0x00A8, 0x00FC},
        {'o', 0x02C6, 0x00F4},
        {'n', 0x02DC, 0x00F1},
        {'a', 0x00AF, 0x0101},
        {'g', 0x02D8, 0x011F},
        {'s', 0x02C7, 0x0161},
        {'z', 0x02D9, 0x017C},
        {'A', 0x02DA, 0x00C5},
        {'c', 0x00B8, 0x00E7},
        {'S', 0x0327, 0x015E},
        {0x0131, 0x00B4, 0x00ED},
        {0x0131, 0x00A8, 0x00EF},
        {0x0131, 0x02D9, 'i'},
        {0x0237, 0x02C7, 0x01F0},
        {'Z', 0x030C, 0x017D},
        {'e', 0x02DB, 0x0119},
        {'A', 0x0328, 0x0104},
        {'o', 0x02DD, 0x0151},
        {'U', 0x030B, 0x0170},
        // No precomposed letter, no accent of the thirteen, or no Latin letter.
        {'q', 0x00B4, 0},
        {'x', 0x00B8, 0},
        {0x00E9, 0x00B4, 0},
        {'e', 0x02DD, 0},
        {'e', '^', 0x00EA},
        {'q', '~', 0},
        {0x03B1, 0x0301, 0},
        {0x0131, 0x00B8, 0},
        {0x0131, 0x02DB, 0},
        {'z', 0x02DB, 0},
        {'e', 'e', 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposedLetter(c.letter, c.accent), c.composed)
            << std::hex << c.letter << " " << c.accent;
    EXPECT_TRUE(IsCombiningMark(0x0301));
    EXPECT_FALSE(IsCombiningMark(0x00B4));
    EXPECT_TRUE(IsCombiningMark(0x0328));
    EXPECT_FALSE(IsCombiningMark(0x02DB));
    EXPECT_FALSE(IsCombiningMark(0x0331));
}
