// The kept glyph boxes bound every text exactly as the engine does, on the test PDFs and on
// text set in every way a page may set it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "capture_pdf.h"
#include "engine/capture/glyph_boxes.h"
#include "support/checkout_paths.h"

using capture_test::BuildPdf;
using capture_test::Engine;
using capture_test::PdfSpec;

namespace {

// Runs pages through a device whose text callbacks bound each text twice, with fz_bound_text and
// with CGlyphBoxes, and tallies the texts, those bounded from kept boxes and the first
// differences. BoundPages ties the device to the caller's tally and to one box store. The tests
// then require that nothing differs, and also check the kept count, since boxes that always fell
// back to the engine would agree with it trivially. One test walks the PDFs on disk; the others
// build single pages.
struct Tally {
    int texts = 0;
    int kept = 0;  // bounded from the kept boxes, not left to the engine
    std::vector<std::string> differing;
};

// The engine hands the callbacks a plain fz_device pointer that Compare casts back, so super must
// stay the first member. The other pointers are borrowed from BoundPages and its caller and must
// outlive the device.
struct BoundsDevice {
    fz_device super;
    CGlyphBoxes* boxes;
    Tally* tally;
    const std::string* where;
};

// NaN counts as equal to NaN, since overflowing text may give one on both sides. Unlike a
// comparison of bits, this takes 0 and -0 as the same.
bool Same(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The stroke state is passed to the engine as null for stroked text too, so the boxes compared are
// those of the glyphs without the line width.
void Compare(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
    auto* self = reinterpret_cast<BoundsDevice*>(dev);
    const fz_rect engine = fz_bound_text(ctx, text, nullptr, ctm);
    fz_rect kept;
    const bool fromKept = self->boxes->BoundFromKept(text, ctm, kept);
    const fz_rect ours = self->boxes->Bound(text, ctm);
    ++self->tally->texts;
    if (fromKept) ++self->tally->kept;
    const bool same = Same(engine.x0, ours.x0) && Same(engine.y0, ours.y0) &&
                      Same(engine.x1, ours.x1) && Same(engine.y1, ours.y1);
    // The kept box starts uninitialised and is read only when BoundFromKept returned true; it must
    // then agree with what Bound gives.
    const bool keptSame = !fromKept || (Same(kept.x0, ours.x0) && Same(kept.y0, ours.y0) &&
                                        Same(kept.x1, ours.x1) && Same(kept.y1, ours.y1));
    // Ten messages per tally are enough to show a pattern; one is enough to fail the test, and the
    // counts above go on regardless.
    if ((!same || !keptSame) && self->tally->differing.size() < 10) {
        self->tally->differing.push_back(
            *self->where + ": engine " + std::to_string(engine.x0) + " " +
            std::to_string(engine.y0) + " " + std::to_string(engine.x1) + " " +
            std::to_string(engine.y1) + ", kept " + std::to_string(ours.x0) + " " +
            std::to_string(ours.y0) + " " + std::to_string(ours.x1) + " " +
            std::to_string(ours.y1));
    }
}

void Fill(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_colorspace*,
          const float*, float, fz_color_params) {
    Compare(ctx, dev, text, ctm);
}
void Stroke(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state*,
            fz_matrix ctm, fz_colorspace*, const float*, float, fz_color_params) {
    Compare(ctx, dev, text, ctm);
}
void Clip(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect) {
    Compare(ctx, dev, text, ctm);
}
void ClipStroke(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state*,
                fz_matrix ctm, fz_rect) {
    Compare(ctx, dev, text, ctm);
}
// Text in render mode 3, which paints nothing, reaches the device through this callback, so the
// invisible case below depends on it.
void Ignore(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
    Compare(ctx, dev, text, ctm);
}

void Quiet(void*, const char*) {}

// What the engine says of the damaged test files is not shown.
void Silence(Engine& engine) {
    fz_set_error_callback(engine.ctx, Quiet, nullptr);
    fz_set_warning_callback(engine.ctx, Quiet, nullptr);
}

// Runs the first pages of the open document through the comparing device.
void BoundPages(Engine& engine, const std::string& name, int mostPages, Tally& tally) {
    fz_context* ctx = engine.ctx;
    // One store serves all the pages of the call, so a box kept from one page and wrong for a
    // later one would show as a difference.
    CGlyphBoxes boxes(ctx);
    const int pages = std::min(pdf_count_pages(ctx, engine.doc), mostPages);
    for (int k = 0; k < pages; ++k) {
        const std::string where = name + " page " + std::to_string(k + 1);
        fz_page* page = nullptr;
        auto* dev = fz_new_derived_device(ctx, BoundsDevice);
        dev->boxes = &boxes;
        dev->tally = &tally;
        dev->where = &where;
        dev->super.fill_text = Fill;
        dev->super.stroke_text = Stroke;
        dev->super.clip_text = Clip;
        dev->super.clip_stroke_text = ClipStroke;
        dev->super.ignore_text = Ignore;
        // The page is assigned inside the try and read in the always block after a possible
        // longjmp; without fz_var its value there could be stale. The device is set before the try
        // and not changed, so it needs no such mark.
        fz_var(page);
        fz_try(ctx) {
            page = fz_load_page(ctx, &engine.doc->super, k);
            fz_run_page(ctx, page, &dev->super, fz_identity, nullptr);
            // Closing can throw, so it belongs inside the try, while the drops run on either path.
            // The page is still null if loading failed, which fz_drop_page accepts.
            fz_close_device(ctx, &dev->super);
        }
        fz_always(ctx) {
            fz_drop_device(ctx, &dev->super);
            fz_drop_page(ctx, page);
        }
        fz_catch(ctx) {
            // A damaged page bounds what it drew before its fault.
        }
    }
}

// Each text of the page, under its Tm, in F1 (Helvetica) at 12 units.
std::string TextAt(const std::string& matrix, const std::string& text) {
    // The text goes into a PDF literal string unescaped, so callers must not pass backslashes or
    // unbalanced parentheses.
    return "BT /F1 12 Tf " + matrix + " Tm (" + text + ") Tj ET\n";
}

}  // namespace

TEST(GlyphBoxes, BoundEveryTextOfTheTestPdfsAsTheEngineDoes) {
    const std::filesystem::path data(PAGINOR_TEST_DATA);
    std::vector<std::filesystem::path> pdfs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        const std::string path = entry.path().string();
        // Inline pictures of gigabytes are unpacked whole by the engine's own interpreter.
        if (entry.path().extension() != ".pdf" || path.find("/bounded/") != std::string::npos ||
            path.find("/lost_objects/") != std::string::npos ||
            path.find("/paint_cost/inline_packed") != std::string::npos)
            continue;
        pdfs.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes failures come out in the same
    // order everywhere.
    std::sort(pdfs.begin(), pdfs.end());
    // Guards against a wrong folder or a filter that drops nearly everything, which would leave
    // the loop with little to compare.
    ASSERT_GT(pdfs.size(), 50u);
    Tally tally;
    for (const auto& pdf : pdfs) {
        Engine engine;
        Silence(engine);
        // A file that does not open adds nothing to the tally; the minimum text count below keeps
        // such skips from emptying the test.
        if (!engine.OpenFile(pdf.string())) continue;
        BoundPages(engine, pdf.lexically_relative(data).string(), 40, tally);
    }
    for (const std::string& difference : tally.differing) ADD_FAILURE() << difference;
    EXPECT_GT(tally.texts, 1000);
    // Nearly all text is upright in an outline font: the kept boxes bound it.
    EXPECT_GT(tally.kept, tally.texts * 8 / 10) << tally.kept << " of " << tally.texts;
}

TEST(GlyphBoxes, BoundTextSetInEveryWayAsTheEngineDoes) {
    struct Case {
        const char* name;
        std::string content;
        bool fromKept;  // the kept boxes bound it, rather than the engine
    };
    // The expected path follows the matrix: mirroring and uneven scaling keep b and c at zero and
    // use the kept boxes, while a turn or slant does not. The quarter turn goes to the engine
    // although its boxes stay parallel to the axes. In the huge case, font size times horizontal
    // scale as written exceeds the largest float, about 3.4e38.
    const std::vector<Case> cases = {
        {"upright", TextAt("1 0 0 1 72 700", "Hello world"), true},
        {"mirrored", TextAt("-1 0 0 1 300 600", "mirror"), true},
        {"upside down", TextAt("1 0 0 -1 72 500", "upside"), true},
        {"scaled", TextAt("3 0 0 0.5 72 400", "wide"), true},
        {"blanks only", TextAt("1 0 0 1 72 380", "   "), true},
        {"off the page", TextAt("1 0 0 1 -900 -900", "gone"), true},
        {"turned", TextAt("0.866 0.5 -0.5 0.866 72 300", "turned"), false},
        {"slanted", TextAt("1 0 0.3 1 72 200", "slanted"), false},
        {"quarter turn", TextAt("0 1 -1 0 500 100", "up"), false},
        {"huge",
         "BT /F1 100000000000000000000 Tf 10000000000000000000000 0 0 1 10 10 Tm (x) Tj ET\n",
         true},
        {"invisible", "BT 3 Tr /F2 9 Tf 1 0 0 1 72 90 Tm (unseen) Tj ET\n", true},
        {"clipping", "BT 7 Tr /F2 9 Tf 1 0 0 1 72 80 Tm (clip) Tj ET\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfSpec spec;
        spec.content = c.content;
        Engine engine;
        Silence(engine);
        ASSERT_TRUE(engine.OpenBytes(BuildPdf(spec)));
        Tally tally;
        BoundPages(engine, c.name, 1, tally);
        for (const std::string& difference : tally.differing) ADD_FAILURE() << difference;
        // Without this, a page that drew no text would satisfy the cases expecting zero kept
        // texts.
        ASSERT_GT(tally.texts, 0);
        // All or nothing: a single text taking the other path fails the case, even if its box is
        // right.
        EXPECT_EQ(tally.kept, c.fromKept ? tally.texts : 0);
    }
}

TEST(GlyphBoxes, TypeThreeGlyphsAreLeftToTheEngine) {
    PdfSpec spec;
    spec.resources = "<< /Font << /F1 7 0 R >> >>";
    // These become objects 7 and 8: a font whose glyph is itself a content stream, and that
    // stream, a filled square.
    spec.objects = {
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 10 10] /FontMatrix [0.1 0 0 0.1 0 0] "
        "/CharProcs << /a 8 0 R >> /Encoding << /Differences [97 /a] >> /FirstChar 97 "
        "/LastChar 97 /Widths [10] /Resources << >> >>",
        "stream:<< >>\n10 0 0 0 10 10 d1 0 0 10 10 re f",
    };
    // The matrix is upright, like the first case above that uses kept boxes, so the kind of font
    // alone must send this text to the engine.
    spec.content = "BT /F1 12 Tf 1 0 0 1 72 700 Tm (aaa) Tj ET\n";
    Engine engine;
    ASSERT_TRUE(engine.OpenBytes(BuildPdf(spec)));
    Tally tally;
    BoundPages(engine, "type 3", 1, tally);
    for (const std::string& difference : tally.differing) ADD_FAILURE() << difference;
    ASSERT_GT(tally.texts, 0);
    EXPECT_EQ(tally.kept, 0);
}
