// Text collection: words, lines, fonts, sizes, colours, and the text that is dropped.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "capture_pdf.h"
#include "engine/text/text_collection.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"

using namespace nsPDFData;
using capture_test::BuildPdf;
using capture_test::Engine;
using capture_test::PdfSpec;

namespace {

PdfSpec SpecOf(const std::string& content) {
    PdfSpec spec;
    spec.content = content;
    return spec;
}

struct Collected {
    Engine engine;
    std::unique_ptr<CPageCapture> capture;
    std::unique_ptr<CTextPage> page = std::make_unique<CTextPage>();
    FontSubstitutionTable table;

    explicit Collected(const std::string& content, const std::wstring& userFont = L"",
                       void (*beforeCollect)(Collected&) = nullptr)
        : Collected(SpecOf(content), userFont, beforeCollect) {}

    explicit Collected(const PdfSpec& spec, const std::wstring& userFont = L"",
                       void (*beforeCollect)(Collected&) = nullptr) {
        EXPECT_TRUE(engine.OpenBytes(BuildPdf(spec)));
        capture = engine.Record();
        if (!capture) {
            ADD_FAILURE() << "page not recorded";
            return;
        }
        capture->ExtractText();
        page->w = capture->bounds().x1;
        page->h = capture->bounds().y1;
        if (beforeCollect) beforeCollect(*this);
        TextCollectionContext context;
        context.capture = &engine.state;
        context.fonts = &capture->fonts;
        context.fontTable = &table;
        context.userFont = userFont;
        context.measureText = testkit::FakeMeasure;
        std::vector<PageGraphicGroup*> candidates;
        CollectPageText(capture->text, candidates, context, *page);
    }

    std::vector<CTextWord*> Words() const {
        std::vector<CTextWord*> words;
        for (CTextBase* block : page->items)
            for (CTextBase* para : static_cast<CTextLine*>(block)->members)
                for (CTextBase* line : static_cast<CTextLine*>(para)->members)
                    for (CTextBase* w : static_cast<CTextLine*>(line)->children)
                        words.push_back(static_cast<CTextWord*>(w));
        return words;
    }
};

TextSpan SpanAt(float x0, float y0, float x1, float y1, int node = 5) {
    TextSpan span;
    span.bbox = fz_make_rect(x0, y0, x1, y1);
    span.node = node;
    return span;
}

}  // namespace

TEST(TextCollectionRules, SizeRounding) {
    struct Case {
        float size;
        float fallback;
        float rounded;
    };
    const Case cases[] = {{6.4f, 0, 6.5f},      {6.2f, 0, 6},          {6.85f, 0, 7}, {12, 0, 12},
                          {3.7f, 12.3f, 12.5f}, {140, 9.9f, 10},       {100, 0, 100}, {5, 0, 5},
                          {NAN, 8, 8},          {1e30f, 1e30f, 100000}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(RoundFontSize(c.size, c.fallback), c.rounded) << c.size;
}

TEST(TextCollectionRules, TextAngle) {
    EXPECT_EQ(TextAngleDegrees(12, 0, 0, -12, 0, 0), 0);
    EXPECT_EQ(TextAngleDegrees(0, -12, -12, 0, 0, 0), 90);
    EXPECT_EQ(TextAngleDegrees(0, 12, 12, 0, 0, 0), 270);
    EXPECT_EQ(TextAngleDegrees(0, 0, 0, 0, 0, 0), 0);
}

// The turn is the baseline's alone: a sheared up vector (synthetic italic, either way) keeps a
// level line level, and a turned line keeps its angle whatever its shear or width scale.
TEST(TextCollectionRules, TextAngleOfBaselineOnly) {
    struct Case {
        float a, b, c, d;
        int32_t degrees;
    };
    const Case cases[] = {
        {12, 0, -4, -12, 0},                          // leaning right
        {12, 0, 4, -12, 0},                           // leaning left
        {12, 0, -8, 12, 0},                           // mirrored up vector
        {-12, 0, 4, 12, 180},                         // upside down, sheared
        {0, -12, -16, 3, 90},                         // a quarter turn, sheared
        {0, 12, 12, -4, 270},                         // three quarters, sheared
        {8, 0, 0, -12, 0},                            // narrowed glyphs
        {5.1751f, 3.0362f, -6.0724f, 10.3502f, 329},  // 30.4 degrees, its width halved
        {10.3502f, -6.0724f, 0, -12, 30},             // baseline turned, up vector upright
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextAngleDegrees(c.a, c.b, c.c, c.d, 0, 0), c.degrees)
            << c.a << " " << c.b << " " << c.c << " " << c.d;
}

TEST(TextCollectionRules, ContinuesLine) {
    testkit::FontSpec font{L"Arial", 10};
    std::unique_ptr<CTextWord> p(testkit::MakeWord(L"one", 100, 100, 20, 12, font));
    std::unique_ptr<CTextWord> near(testkit::MakeWord(L"two", 122, 100, 20, 12, font));
    std::unique_ptr<CTextWord> far(testkit::MakeWord(L"two", 131, 100, 20, 12, font));
    std::unique_ptr<CTextWord> tall(testkit::MakeWord(L"two", 122, 90, 20, 24, font));
    std::unique_ptr<CTextWord> overlap(testkit::MakeWord(L"two", 110, 100, 20, 12, font));
    // The fake space is 5 points wide: gaps under 10 points continue the line.
    EXPECT_TRUE(ContinuesLine(*near, *p, testkit::FakeMeasure));
    EXPECT_FALSE(ContinuesLine(*far, *p, testkit::FakeMeasure));  // gap 11 > size 10
    EXPECT_FALSE(ContinuesLine(*tall, *p, testkit::FakeMeasure));
    EXPECT_TRUE(ContinuesLine(*overlap, *p, testkit::FakeMeasure));
    EXPECT_FALSE(ContinuesLine(*near, *p, nullptr));
    testkit::FakeMeasureFailure failing;
    EXPECT_FALSE(ContinuesLine(*near, *p, testkit::FakeMeasure));
}

// A raised footnote mark half the line's size continues the line, and so does the line's next
// word a justified blank after it: a blank of the line's text, many of the mark's own.
TEST(TextCollectionRules, ContinuesLineAcrossAScript) {
    testkit::FontSpec base{L"Arial", 11};
    testkit::FontSpec small{L"Arial", 5};
    std::unique_ptr<CTextWord> stop(testkit::MakeWord(L"9.", 100, 100, 9, 12.6f, base));
    std::unique_ptr<CTextWord> mark(testkit::MakeWord(L"1", 108.5f, 97, 2.5f, 5.7f, small));
    std::unique_ptr<CTextWord> next(testkit::MakeWord(L"Let", 117, 100, 15, 12.6f, base));
    std::unique_ptr<CTextWord> caption(testkit::MakeWord(L"1", 108.5f, 97, 2.5f, 5.7f, small));
    stop->baseline = next->baseline = 110;
    mark->baseline = 106;
    caption->baseline = 100;  // too far above the line's baseline: no script of it
    EXPECT_TRUE(ContinuesLine(*mark, *stop, testkit::FakeMeasure));
    EXPECT_TRUE(ContinuesLine(*next, *mark, testkit::FakeMeasure));  // gap 6 > the mark's 5
    EXPECT_FALSE(ContinuesLine(*caption, *stop, testkit::FakeMeasure));
}

TEST(TextCollectionRules, DuplicateAndCoveredText) {
    std::unique_ptr<CTextLine> line(
        testkit::MakeLine({testkit::MakeWord(L"Bold", 100, 100, 30, 12)}));
    std::unique_ptr<CTextWord> copy(testkit::MakeWord(L"Bold", 101, 100, 30, 12));
    std::unique_ptr<CTextWord> other(testkit::MakeWord(L"Bolt", 101, 100, 30, 12));
    std::unique_ptr<CTextWord> moved(testkit::MakeWord(L"Bold", 120, 100, 30, 12));
    EXPECT_TRUE(IsDuplicateWord(*line, *copy));
    EXPECT_FALSE(IsDuplicateWord(*line, *other));
    EXPECT_FALSE(IsDuplicateWord(*line, *moved));

    testkit::PageBuilder builder;
    PageImage* image = builder.AddImage(testkit::MakeJpegImage(90, 90, 100, 50));
    image->nodeCounter = 8;
    const TextSpan span = SpanAt(100, 100, 140, 112);
    std::vector<PageGraphicGroup*> none;
    EXPECT_TRUE(IsCoveredByLaterObject(span, none, builder.page(), 5));
    EXPECT_FALSE(IsCoveredByLaterObject(span, none, builder.page(), 9));  // image drawn before
    image->inGroup = 1;
    EXPECT_FALSE(IsCoveredByLaterObject(span, none, builder.page(), 5));  // inside a clip

    std::unique_ptr<PageGraphicGroup> frame(testkit::MakeFilledRect(95, 95, 60, 30));
    frame->nodeCounter = 7;
    std::vector<PageGraphicGroup*> candidates{frame.get()};
    EXPECT_TRUE(IsCoveredByLaterObject(span, candidates, builder.page(), 5));
    EXPECT_FALSE(IsCoveredByLaterObject(span, candidates, builder.page(), 7));
    frame->clipped = true;
    EXPECT_FALSE(IsCoveredByLaterObject(span, candidates, builder.page(), 5));
    frame->clipped = false;
    frame->translucent = true;  // the text shows through it
    EXPECT_FALSE(IsCoveredByLaterObject(span, candidates, builder.page(), 5));
}

TEST(TextCollectionPages, WordsFontsAndOrder) {
    Collected c(
        "BT /F1 12 Tf 100 700 Td (Hello) Tj ( ) Tj /F2 12 Tf (World) Tj ET "
        "BT /F1 6.4 Tf 1 0 0 rg 100 600 Td (small) Tj ET");
    const auto words = c.Words();
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0]->text, L"Hello");
    EXPECT_EQ(words[1]->text, L"World");
    EXPECT_EQ(words[2]->text, L"small");
    EXPECT_FALSE(words[0]->font.bold);
    EXPECT_TRUE(words[1]->font.bold);
    EXPECT_EQ(words[0]->font.familyName, L"Arial");  // Helvetica's metric twin
    EXPECT_EQ(words[0]->font.sourceName, L"Arial");
    // The words of one font hold one copy of its names.
    EXPECT_TRUE(words[2]->font.sourceName.SameAs(words[0]->font.sourceName));
    EXPECT_TRUE(words[2]->font.familyName.SameAs(words[0]->font.familyName));
    EXPECT_FLOAT_EQ(words[0]->font.size, 12);
    EXPECT_FLOAT_EQ(words[2]->font.size, 6.5f);
    EXPECT_NEAR(words[2]->red, 254.0 / 255, 1e-6);
    EXPECT_EQ(words[2]->green, 0);
    EXPECT_LT(words[0]->orderKey, words[1]->orderKey);
    EXPECT_EQ(words[0]->charBoxes.size(), 5u);
    // Hello and World share a line; small stands in a block of its own.
    ASSERT_EQ(c.page->items.size(), 2u);
    auto* block = dynamic_cast<CTextLine*>(c.page->items.front());
    ASSERT_TRUE(block);
    EXPECT_EQ(block->kind, kKindBlock);
    auto* line =
        dynamic_cast<CTextLine*>(dynamic_cast<CTextLine*>(block->members.front())->members.front());
    EXPECT_EQ(line->children.size(), 2u);
    EXPECT_EQ(line->firstWordIndex, words[0]->orderKey);
    EXPECT_FLOAT_EQ(block->x, words[0]->x);
    EXPECT_GT(words[0]->y, 75);  // page space: top-left origin, baseline at 92
    EXPECT_LT(words[0]->y, 92);
}

// Exponents, subscripts and footnote marks drawn as TeX draws them, each piece on its own
// baseline: they stay in the line they stand beside, however small, with their offset; a line
// beside a drop capital stays a line of its own.
TEST(TextCollectionPages, ScriptsStayInTheirLineWithTheirRaise) {
    Collected c(
        "BT /F1 11 Tf 1 0 0 1 100 700 Tm (sets of 10) Tj ET "
        "BT /F1 8 Tf 1 0 0 1 147.7 704 Tm (4) Tj ET "
        "BT /F1 11 Tf 1 0 0 1 152.14 700 Tm ( rows a) Tj ET "
        "BT /F1 8 Tf 1 0 0 1 187.6 698 Tm (11) Tj ET "
        "BT /F1 11 Tf 1 0 0 1 196.49 700 Tm ( to 9.) Tj ET "
        "BT /F1 5 Tf 1 0 0 1 220.46 704 Tm (1) Tj ET "
        "BT /F1 11 Tf 1 0 0 1 223.24 700 Tm ( Let) Tj ET "
        "BT /F1 40 Tf 1 0 0 1 100 500 Tm (O) Tj ET "
        "BT /F1 10 Tf 1 0 0 1 133 522 Tm (nce upon a time) Tj ET");
    const auto words = c.Words();
    const struct {
        const wchar_t* text;
        float raise;
    } expected[] = {{L"sets", 0}, {L"of", 0},   {L"10", 0}, {L"4", 4},   {L"rows", 0}, {L"a", 0},
                    {L"11", -2},  {L"to", 0},   {L"9.", 0}, {L"1", 4},   {L"Let", 0},  {L"O", 0},
                    {L"nce", 0},  {L"upon", 0}, {L"a", 0},  {L"time", 0}};
    ASSERT_EQ(words.size(), std::size(expected));
    for (size_t k = 0; k < words.size(); ++k) {
        EXPECT_EQ(words[k]->text, expected[k].text);
        EXPECT_NEAR(words[k]->raise, expected[k].raise, 0.01f) << k;
    }
    // The scripts' line is one line; the drop capital and the text beside it are two more.
    ASSERT_EQ(c.page->items.size(), 3u);
    auto* block = static_cast<CTextLine*>(c.page->items.front());
    auto* line =
        static_cast<CTextLine*>(static_cast<CTextLine*>(block->members.front())->members.front());
    EXPECT_EQ(line->children.size(), 11u);
}

// Bitmap glyphs that a PostScript interpreter re-wrapped as Type 3 under a text matrix turned
// upside down hang from their origins: an origin is its picture's top, not the baseline, and
// smaller letters of another font stand higher or lower by their pictures' heights alone.
// Their words get no baseline of the page, so none is raised off its line; upright Type 3
// glyphs keep theirs.
TEST(TextCollectionPages, MirroredType3GlyphsHaveNoBaseline) {
    const std::string t3 =
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 500 700] /FontMatrix [0.001 0 0 0.001 0 "
        "0] /CharProcs << /a 8 0 R /b 8 0 R /c 8 0 R /d 8 0 R /e 8 0 R /f 8 0 R >> /Encoding "
        "<< /Type /Encoding /Differences [97 /a /b /c /d /e /f] >> /FirstChar 97 /LastChar 102 "
        "/Widths [500 500 500 500 500 500] /Resources << >> >>";
    const std::string glyph = "stream:<< >>\n500 0 0 0 500 700 d1 0 0 500 700 re f";
    const struct {
        const char* name;
        float flip;  // the text matrix's vertical scale's sign
        bool baseline;
    } cases[] = {{"mirrored", -1, false}, {"upright", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tm = [&](float size, float x, float y) {
            return std::to_string(size) + " 0 0 " + std::to_string(c.flip * size) + " " +
                   std::to_string(x) + " " + std::to_string(y) + " Tm ";
        };
        PdfSpec spec;
        spec.content = "BT /T3 1 Tf " + tm(12, 100, 700) + "(abc) Tj " + tm(9, 118, 702) +
                       "(d) Tj " + tm(12, 122.5f, 700) + "(ef) Tj ET";
        spec.resources = "<< /Font << /T3 7 0 R >> >>";
        spec.objects = {t3, glyph};
        Collected collected(spec);
        const auto words = collected.Words();
        ASSERT_EQ(words.size(), 3u);
        EXPECT_EQ(words[1]->text, L"d");
        for (const CTextWord* word : words) {
            EXPECT_EQ(std::isfinite(word->baseline), c.baseline) << word->text.size();
            if (!c.baseline) {
                EXPECT_EQ(word->raise, 0);
            }
        }
    }
}

TEST(TextCollectionPages, DroppedText) {
    // invisible, doubled with an offset of one point, off the page
    Collected c(
        "BT /F1 12 Tf 3 Tr 100 700 Td (Hidden) Tj ET "
        "BT /F1 12 Tf 0 Tr 100 600 Td (Twice) Tj ET BT /F1 12 Tf 101 600 Td (Twice) Tj ET "
        "BT /F1 12 Tf -300 500 Td (Away) Tj ET");
    const auto words = c.Words();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0]->text, L"Twice");
}

// Helvetica at 12 points: A and B are 8.004 points wide, L 6.672; each copy below stands 0.3
// points right of the glyph it repeats.
TEST(TextCollectionPages, TextDrawnTwiceIsOneBoldWord) {
    struct Case {
        const char* content;
        std::vector<std::wstring> texts;
        std::vector<bool> bold;
    };
    const Case cases[] = {
        // Glyph by glyph in one string, the pen moving back after each glyph.
        {"BT /F1 12 Tf 100 600 Td [(A) 642 (A) 25 (B) 642 (B) 25 (C) 675 (C)] TJ ET",
         {L"ABC"},
         {true}},
        // A text object per glyph (a word each), over real double letters.
        {"BT /F1 12 Tf 1 0 0 1 100 600 Tm (L) Tj ET BT /F1 12 Tf 1 0 0 1 100.3 600 Tm (L) Tj ET "
         "BT /F1 12 Tf 1 0 0 1 106.672 600 Tm (L) Tj ET "
         "BT /F1 12 Tf 1 0 0 1 106.972 600 Tm (L) Tj ET",
         {L"L", L"L"},
         {true, true}},
        // Whole words drawn twice; and real double letters drawn once.
        {"BT /F1 12 Tf 100 600 Td (Twice) Tj ET BT /F1 12 Tf 101 600 Td (Twice) Tj ET "
         "BT /F1 12 Tf 100 500 Td (Hello all) Tj ET",
         {L"Twice", L"Hello", L"all"},
         {true, false, false}},
    };
    for (const Case& c : cases) {
        Collected collected(c.content);
        std::vector<std::wstring> texts;
        std::vector<bool> bold;
        for (const CTextWord* word : collected.Words()) {
            texts.push_back(word->text);
            bold.push_back(word->font.bold);
        }
        EXPECT_EQ(texts, c.texts) << c.content;
        EXPECT_EQ(bold, c.bold) << c.content;
    }
}

TEST(TextCollectionPages, ClippedGlyphsAreDropped) {
    auto clipFirstOfHello = [](Collected& c) {
        for (const TextBlock& b : c.capture->text.blocks)
            for (const TextLine& l : b.lines)
                for (const TextSpan& s : l.spans) {
                    if (s.id < 0) continue;
                    c.engine.state.replayNodeCounter = s.node;
                    if (s.text[0].c == 'H') AddClippedGlyph(c.engine.state, 0);
                    if (s.text[0].c == 'G')
                        for (const TextChar& ch : s.text)
                            AddClippedGlyph(c.engine.state, static_cast<uint16_t>(ch.item));
                }
    };
    Collected c("BT /F1 12 Tf 100 700 Td (Hello) Tj ET BT /F1 12 Tf 100 600 Td (Gone) Tj ET", L"",
                clipFirstOfHello);
    const auto words = c.Words();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0]->text, L"ello");
    EXPECT_EQ(words[0]->charBoxes.size(), 4u);
    EXPECT_FLOAT_EQ(words[0]->x, words[0]->charBoxes[0].x);
}

TEST(TextCollectionPages, VerticalTextGoesIntoATurnedBox) {
    Collected up("BT /F1 12 Tf 0 1 -1 0 300 300 Tm (Upwards) Tj ET");
    ASSERT_EQ(up.page->textBoxes.size(), 1u);
    EXPECT_EQ(up.page->textBoxes[0]->rotation, 90);
    EXPECT_TRUE(up.page->items.empty());
    EXPECT_FLOAT_EQ(static_cast<CTextWord*>(
                        static_cast<CTextLine*>(up.page->textBoxes[0]->item)->children.front())
                        ->font.size,
                    12);
    Collected down("BT /F1 12 Tf 0 -1 1 0 300 300 Tm (Downwards) Tj ET");
    ASSERT_EQ(down.page->textBoxes.size(), 1u);
    EXPECT_EQ(down.page->textBoxes[0]->rotation, 270);
}

// Outline letters keep their own turn, like filled ones, and say they are outline.
TEST(TextCollectionPages, StrokeOnlyTextKeepsItsTurn) {
    Collected c("BT /F1 14 Tf 1 Tr 0 1 -1 0 300 300 Tm (Outline) Tj ET");
    ASSERT_EQ(c.page->textBoxes.size(), 1u);
    EXPECT_EQ(c.page->textBoxes[0]->rotation, 90);
    const auto* word = static_cast<CTextWord*>(
        static_cast<CTextLine*>(c.page->textBoxes[0]->item)->children.front());
    EXPECT_FLOAT_EQ(word->font.size, 14);
    EXPECT_TRUE(word->outline);
}

TEST(TextCollectionPages, UserFontReplacesFamilies) {
    Collected c("BT /F2 12 Tf 100 700 Td (Bold) Tj ET", L"Courier New");
    const auto words = c.Words();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0]->font.familyName, L"Courier New");
    EXPECT_EQ(words[0]->font.sourceName, L"Courier New");
    EXPECT_FALSE(words[0]->font.bold);
}
