// Type 3 text counts its size in the font's ems, also where the font's glyph space measures
// pixels: words stay whole at their size, and glyph boxes keep the page's measures.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "capture_pdf.h"
#include "engine/text/text_device.h"
#include "engine/text/type3_em.h"

using capture_test::BuildPdf;
using capture_test::Engine;
using capture_test::PdfSpec;

namespace {

TEST(Type3Em, OfAdvances) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<float> advances;
        float em;
    } cases[] = {
        {"a book face's advances", {0.5f, 0.28f, 0.72f, 0.44f, 0.5f}, 1},
        {"a condensed face's", {0.12f, 0.15f, 0.2f}, 1},
        {"a wide symbol set's", {1.0f, 2.0f, 2.4f}, 1},
        {"pixels of a 100-pixel em", {50, 28, 72, 44, 50}, 100},
        {"pixels of a 30-pixel em, zero and broken ones ignored", {0, -3, nan, 15, 14, 16}, 30},
        {"a thousandth of an em: a matrix of 0.00001", {0.0005f, 0.0006f, 0.0004f}, 0.001f},
        {"nothing to go by", {0, 0}, 1},
        {"no glyphs", {}, 1},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(EmOfAdvances(c.advances), c.em) << c.what;
}

struct Char {
    int32_t c;
    fz_rect box;
};

struct Span {
    std::string text;
    float size;
    std::vector<Char> chars;
};

std::vector<Span> Spans(const PdfSpec& spec) {
    Engine engine;
    EXPECT_TRUE(engine.OpenBytes(BuildPdf(spec)));
    std::unique_ptr<CPageCapture> capture = engine.Record();
    std::vector<Span> out;
    if (!capture || !capture->ExtractText()) return out;
    for (const TextBlock& block : capture->text.blocks)
        for (const TextLine& line : block.lines)
            for (const TextSpan& span : line.spans) {
                Span s{"", span.style->size, {}};
                for (const TextChar& ch : span.text) {
                    s.text += ch.c < 128 ? char(ch.c) : '?';
                    s.chars.push_back({ch.c, ch.bbox});
                }
                out.push_back(s);
            }
    return out;
}

// A Type 3 font of A, b, c and d, each 50 units wide in its glyph space, its box 0 -20 50 70;
// the codes between them draw nothing.
PdfSpec BoxFont(const std::string& matrix, const std::string& content) {
    std::string widths = "50";
    for (int code = 66; code < 98; ++code) widths += " 0";
    widths += " 50 50 50";
    PdfSpec spec;
    spec.content = content;
    spec.resources = "<< /Font << /T3 7 0 R >> >>";
    spec.objects = {"<< /Type /Font /Subtype /Type3 /FontBBox [0 -20 50 70] /FontMatrix [" +
                        matrix +
                        "] /CharProcs << /A 8 0 R /b 8 0 R /c 8 0 R /d 8 0 R >> /Encoding << /Type "
                        "/Encoding /Differences [65 /A 98 /b /c /d] >> /FirstChar 65 /LastChar 100 "
                        "/Widths [" +
                        widths + "] /Resources << >> >>",
                    "stream:<< >>\n50 0 0 -20 50 70 d1 5 0 40 60 re f"};
    return spec;
}

// "Ab cd" with the letters 0.3 points apart and the words 3, set so that every letter is 5
// points wide: the font's em is 10 points whichever unit its glyph space measures.
TEST(Type3Em, WordsStayWholeAtTheirSizeInEveryGlyphSpace) {
    struct Case {
        const char* what;
        const char* matrix;
        const char* content;
    } cases[] = {
        {"pixels under a text matrix of a tenth", "1 0 0 1 0 0",
         "BT /T3 1 Tf 0.1 0 0 0.1 100 700 Tm [(A) -3000 (b) -30000 (c) -3000 (d)] TJ ET"},
        {"a glyph space of hundredths of an em", "0.01 0 0 0.01 0 0",
         "BT /T3 10 Tf 100 700 Td [(A) -30 (b) -300 (c) -30 (d)] TJ ET"},
        {"thousandths of an em at a size ten times the letters' em", "0.001 0 0 0.001 0 0",
         "BT /T3 100 Tf 100 700 Td [(A) -3 (b) -30 (c) -3 (d)] TJ ET"},
    };
    for (const Case& c : cases) {
        const std::vector<Span> spans = Spans(BoxFont(c.matrix, c.content));
        ASSERT_EQ(spans.size(), 3u) << c.what;
        EXPECT_EQ(spans[0].text, "Ab") << c.what;
        EXPECT_EQ(spans[1].text, " ") << c.what;
        EXPECT_EQ(spans[2].text, "cd") << c.what;
        for (const Span& span : spans) {
            if (span.text == " ") continue;
            EXPECT_NEAR(span.size, 10, 0.01) << c.what;
            for (const Char& ch : span.chars)
                EXPECT_NEAR(ch.box.x1 - ch.box.x0, 5, 0.01) << c.what << ' ' << char(ch.c);
        }
        EXPECT_NEAR(spans[0].chars[0].box.x0, 100, 0.01) << c.what;
        EXPECT_NEAR(spans[2].chars[0].box.x0, 113.3f, 0.01) << c.what;
    }
}

}  // namespace
