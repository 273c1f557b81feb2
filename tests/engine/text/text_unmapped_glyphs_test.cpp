// Glyph names nothing maps read as spaces: no replacement character inside a word.

#include <gtest/gtest.h>

#include <string>

#include "capture_pdf.h"

namespace {

using capture_test::BuildPdf;
using capture_test::Engine;
using capture_test::PdfSpec;

// The page's characters, U+FFFD shown as '#', other non-ASCII as '?'.
std::string ShownText(const std::string& differences, const std::string& charProcs,
                      const std::string& shown) {
    PdfSpec spec;
    spec.resources = "<< /Font << /F3 7 0 R >> >>";
    spec.objects = {
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 "
        "0] /CharProcs << " +
            charProcs + " >> /Encoding << /Type /Encoding /Differences [65 " + differences +
            "] >> /FirstChar 65 /LastChar 68 /Widths [600 600 600 600] /Resources << >> >>",
        "stream:<< >>\n600 0 d0 0 0 500 500 re f"};
    spec.content = "BT /F3 12 Tf 100 700 Td (" + shown + ") Tj ET";
    Engine engine;
    EXPECT_TRUE(engine.OpenBytes(BuildPdf(spec)));
    auto capture = engine.Record();
    if (!capture) return "no page";
    capture->ExtractText();
    std::string out;
    for (const TextBlock& b : capture->text.blocks)
        for (const TextLine& l : b.lines)
            for (const TextSpan& s : l.spans)
                for (const TextChar& c : s.text)
                    out += c.c == 0xFFFD ? '#' : c.c < 128 ? char(c.c) : '?';
    return out;
}

TEST(UnmappedGlyphNames, ReadAsSpaces) {
    struct Case {
        const char* differences;
        const char* shown;
        const char* expected;
    };
    const char* procs = "/g65 8 0 R /g67 8 0 R /xqz 8 0 R /.notdef 8 0 R /g00 8 0 R";
    const Case cases[] = {
        {"/g65 /xqz /g67", "ABC", "A C"},      // a name no rule reads
        {"/g65 /.notdef /g67", "ABC", "A C"},  // .notdef
        {"/g65 /g00 /g67", "ABC", "A C"},      // a name that spells code 0
        {"/g65 /g67", "AB", "AC"},             // mapped names stay as they are
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownText(c.differences, procs, c.shown), c.expected) << c.differences;
}

}  // namespace
