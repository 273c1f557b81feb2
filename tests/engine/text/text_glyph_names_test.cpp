// Codes read from glyph names that the glyph list does not know.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_pdf.h"
#include "engine/text/glyph_names.h"

using capture_test::BuildPdf;
using capture_test::Engine;
using capture_test::PdfSpec;

TEST(TextGlyphNames, NameRules) {
    struct Case {
        const char* name;
        // The base for names that don't fix it themselves: g31 is 0x31, or 49, when true and 31
        // when false. A uni name is hexadecimal even when this is false.
        bool hex;
        // The expected code, or -1 when the name gives none.
        int32_t code;
    };
    // The edges of the rules: x0041 drops its leading zeros and gives 41, c99999 stops after four
    // digits at 9999, and a lone digit such as 7 is too short. Two letters may stand before the
    // digits, as in ab12, but cid65 with three is refused.
    const Case cases[] = {
        {"G3A", true, 0x3A},      {"g31", true, 0x31},  {"g31", false, 31},
        {"g65", false, 65},       {"65", false, 65},    {"65", true, 0x65},
        {"cid65", false, -1},     {"x0041", false, 41}, {"ab12", false, 12},
        {"uni0041", false, 0x41}, {"uni00", false, -1}, {"Gxyz", true, -1},
        {"c99999", false, 9999},  {"7", false, -1},
    };
    // The base is part of the message because g31 and 65 each occur twice, once in either base.
    for (const Case& c : cases)
        EXPECT_EQ(CodeFromGlyphName(c.name, c.hex), c.code) << c.name << (c.hex ? " hex" : " dec");
}

TEST(TextGlyphNames, GlyphListValue) {
    // Zero means that the list has no value for the name, unlike CodeFromGlyphName, which answers
    // -1.
    EXPECT_EQ(GlyphListValue("A"), 0x41);
    EXPECT_EQ(GlyphListValue("uni0041"), 0x41);
    EXPECT_EQ(GlyphListValue("a65"), 65);
    EXPECT_EQ(GlyphListValue("g31"), 0);
    EXPECT_EQ(GlyphListValue("65"), 0);  // read by our rules, per the document's decision
    EXPECT_EQ(GlyphListValue(nullptr), 0);
}

TEST(TextGlyphNames, VariantNamesReadAsTheirBase) {
    struct Case {
        const char* name;
        int32_t value;
    };
    // A value comes back just for a known base followed by a suffix. Plain two gives 0 though
    // two.lf gives a digit, .notdef has nothing before its dot, and g31.alt fails because the list
    // does not know g31.
    const Case cases[] = {
        {"two.lf", '2'},
        {"a.sc", 'a'},
        {"uni0041.alt", 0x41},
        {"endash.cap", 0x2013},
        {".notdef", 0},
        {"g31.alt", 0},
        {"two", 0},
        {"nosuchname.lf", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SuffixedGlyphListValue(c.name), c.value) << (c.name ? c.name : "null");

    // Old-style figures keep their digits instead of turning into spaces.
    std::vector<unsigned short> table(256, FZ_REPLACEMENT_CHARACTER);
    pdf_font_desc font{};
    // The font borrows the vector's memory, so the table has to outlive each call that uses the
    // font.
    font.cid_to_ucs = table.data();
    font.cid_to_ucs_len = 256;
    const char* names[256] = {};
    names[50] = "two.lf";
    names[51] = "three.osf";
    CaptureState state;
    // False although both entries get filled, so the result does not tell whether the table
    // changed.
    EXPECT_FALSE(MapUnmappedGlyphNames(&font, names, state));
    EXPECT_EQ(table[50], '2');
    EXPECT_EQ(table[51], '3');
}

TEST(TextGlyphNames, HexDecision) {
    // One hexadecimal letter among the digits settles it for the whole set: the A in G3A makes g31
    // hexadecimal too. The unset entries are null, for codes without a name.
    const char* hex[256] = {"g31", "G3A"};
    const char* dec[256] = {"g31", "g32", "g33"};
    const char* pair[256] = {"3A"};
    EXPECT_TRUE(NamesSpellHex(hex));
    EXPECT_FALSE(NamesSpellHex(dec));
    EXPECT_TRUE(NamesSpellHex(pair));
}

TEST(TextGlyphNames, FontTableFollowsTheDocumentsDecision) {
    std::vector<unsigned short> table(256, FZ_REPLACEMENT_CHARACTER);
    pdf_font_desc font{};
    font.cid_to_ucs = table.data();
    font.cid_to_ucs_len = 256;
    const char* names[256] = {};
    names[65] = "g31";
    names[66] = "g65";
    names[67] = ".notdef";
    names[68] = "A";
    // This code is mapped before the call and has to come through with the same value.
    table[68] = 'A';

    // Holds the choice of base between calls, so the order in which fonts are mapped affects how
    // later names are read.
    CaptureState state;
    EXPECT_TRUE(MapUnmappedGlyphNames(&font, names, state));
    EXPECT_EQ(state.glyphNameScanDone, 1);
    EXPECT_EQ(state.hexGlyphNames, 0);
    EXPECT_EQ(table[65], 31);
    EXPECT_EQ(table[66], 0x41);
    EXPECT_EQ(table[67], ' ');  // .notdef: a space
    EXPECT_EQ(table[68], 'A');
    EXPECT_EQ(table[0], ' ');  // no glyph name: a space

    // A later font with a hexadecimal name follows the decimal decision already made.
    std::vector<unsigned short> second(256, FZ_REPLACEMENT_CHARACTER);
    // Only the table is swapped; the length of 256 set earlier still holds for it.
    font.cid_to_ucs = second.data();
    const char* hexNames[256] = {};
    hexNames[1] = "G3A";
    hexNames[2] = "65";
    MapUnmappedGlyphNames(&font, hexNames, state);
    EXPECT_EQ(state.hexGlyphNames, 0);
    // Read as decimal 65; hexadecimal would give 0x65, which is 101, as it does after the reset
    // below.
    EXPECT_EQ(second[2], 65);

    // A new document decides again.
    state.ResetForDocument();
    // The earlier call left codes in this table, so it goes back to unmapped entries before the
    // names are read in the other base.
    std::fill(second.begin(), second.end(), FZ_REPLACEMENT_CHARACTER);
    MapUnmappedGlyphNames(&font, hexNames, state);
    EXPECT_EQ(state.hexGlyphNames, 1);
    EXPECT_EQ(second[1], 0x3A);
    EXPECT_EQ(second[2], 0x65);

    // Only .notdef: nothing taken from names.
    const char* notdef[256] = {};
    notdef[5] = ".notdef";
    EXPECT_FALSE(MapUnmappedGlyphNames(&font, notdef, state));
}

namespace {

// Takes exactly three names of three characters with single spaces between them, since they are
// cut out at offsets 0, 4 and 8. They get the codes 65 to 67, so the shown text uses A, B and C.
std::string PageText(const std::string& names, const std::string& shown) {
    // A Type 3 font: its glyph names are exactly those of its differences.
    PdfSpec spec;
    spec.resources = "<< /Font << /F3 7 0 R >> >>";
    // The references 7 0 R and 8 0 R mean these two objects in this order; all three names share
    // the one drawing procedure.
    spec.objects = {
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 "
        "0] /CharProcs << /" +
            names.substr(0, 3) + " 8 0 R /" + names.substr(4, 3) + " 8 0 R /" + names.substr(8, 3) +
            " 8 0 R >> /Encoding << /Type /Encoding /Differences [65 /" + names.substr(0, 3) +
            " /" + names.substr(4, 3) + " /" + names.substr(8, 3) +
            "] >> /FirstChar 65 /LastChar 67 /Widths [600 600 600] /Resources << >> >>",
        "stream:<< >>\n600 0 d0 0 0 500 500 re f"};
    spec.content = "BT /F3 12 Tf 100 700 Td (" + shown + ") Tj ET";
    Engine engine;
    EXPECT_TRUE(engine.OpenBytes(BuildPdf(spec)));
    auto capture = engine.Record();
    EXPECT_TRUE(capture);
    // A function that returns a value cannot use ASSERT, so the failed expectation is followed by
    // a plain return.
    if (!capture) return {};
    capture->ExtractText();
    std::string out;
    for (const TextBlock& b : capture->text.blocks)
        for (const TextLine& l : b.lines)
            for (const TextSpan& s : l.spans)
                for (const TextChar& c : s.text) out += c.c < 128 ? char(c.c) : '?';
    EXPECT_EQ(engine.state.glyphNameScanDone, 1);
    return out;
}

}  // namespace

// The names reach the engine's loaded font before the page is interpreted.
TEST(TextGlyphNames, LoadedFontsAreMapped) {
    // G3A makes the document hexadecimal: 0x3A is a colon, 0x31 is 1 and 0x32 is 2.
    EXPECT_EQ(PageText("G3A g31 g32", "ABC"), ":12");
    // No hexadecimal letter here, so 65 to 67 are decimal and give ABC. Each call opens its own
    // engine, so the choice made above does not carry over.
    EXPECT_EQ(PageText("g65 g66 g67", "ABC"), "ABC");
}
