// Our display list: draw-order stamps at record time, node numbers and flags at replay.

#include <gtest/gtest.h>

#include <vector>

#include "capture_pdf.h"
#include "engine/capture/display_list.h"

using capture_test::BuildPdf;
using capture_test::Engine;
using capture_test::PdfSpec;

namespace {

// The tests hand these strings to BuildPdf through spec.objects and name them by object number in
// spec.resources: the first entry is 7 0 R, the second 8 0 R. Reordering a list or adding an entry
// in front means renumbering the resources.
const char* kShading =
    "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function << /FunctionType 2 "
    "/Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>";
// Two by two pixels of three 8-bit components need 12 bytes, which are the 24 hex digits before
// the closing >. Changing the width or height means changing the data as well.
const char* kImage =
    "stream:<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB "
    "/BitsPerComponent 8 /Filter /ASCIIHexDecode >>\nFF000000FF000000FFFFFFFF>";
// PaintType 1 makes this a coloured tile: its content sets its own colour, so the page selects it
// with scn and no colour components.
const char* kPattern =
    "stream:<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] "
    "/XStep 10 /YStep 10 /Resources << >> >>\n0 0 1 rg 0 0 5 5 re f";

std::vector<DisplayNode> Nodes(const CPageCapture& capture) {
    std::vector<DisplayNode> nodes;
    for (size_t i = 0; i < capture.list.size(); ++i) nodes.push_back(capture.list.node(i));
    return nodes;
}

// Keeps the order of the list, so index 0 is the first node of that command drawn and back() the
// last.
std::vector<DisplayNode> OfCommand(const std::vector<DisplayNode>& nodes, NodeCommand c) {
    std::vector<DisplayNode> out;
    for (const DisplayNode& n : nodes)
        if (n.command == c) out.push_back(n);
    return out;
}

// What a device saw of the capture state for each call it got.
struct Seen {
    NodeCommand command;
    int32_t node;
    // The state's replayedNodeStamp at the time of the call, which for text is not the stamp
    // stored in the text's own node.
    int32_t stamp;
    int32_t ignore;
    // Infinite when the replay handed over no box for this call.
    fz_rect textBox;
    bool glyphsInside;  // every glyph of the text lies in textBox
};

// The fz_device has to stay the first member: MuPDF passes the callbacks a pointer to it, and they
// cast that pointer back to the whole struct. The state and the list are borrowed and must outlive
// the device.
struct ProbeDevice {
    fz_device super;
    CaptureState* state;
    std::vector<Seen>* seen;
};

// Copies the state during the call, because the replay overwrites the same fields for the next
// node. The values follow the member order of Seen; glyphsInside starts false and only NoteText
// changes it.
void Note(fz_device* dev, NodeCommand c) {
    auto* probe = reinterpret_cast<ProbeDevice*>(dev);
    probe->seen->push_back({c, probe->state->replayNodeCounter, probe->state->replayedNodeStamp,
                            probe->state->ignoreTextFlag, probe->state->replayTextBox, false});
}

// Bounds each glyph as the device would place it: the span's matrix gives size and slant, the item
// gives the position, and ctm takes both to device space, where the box must be too. The bounds
// are those of the outline without any stroke width. Text without glyphs counts as inside.
bool GlyphsInside(fz_context* ctx, const fz_text* text, fz_matrix ctm, fz_rect box) {
    for (const fz_text_span* span = text->head; span; span = span->next) {
        for (int i = 0; i < span->len; ++i) {
            fz_matrix tm = span->trm;
            tm.e = span->items[i].x;
            tm.f = span->items[i].y;
            // A negative gid marks an item that carries a character but no glyph, so there is
            // nothing to bound.
            if (span->items[i].gid < 0) continue;
            const fz_rect glyph =
                fz_bound_glyph(ctx, span->font, span->items[i].gid, fz_concat(tm, ctm));
            if (!fz_contains_rect(box, glyph)) return false;
        }
    }
    return true;
}

void NoteText(fz_context* ctx, fz_device* dev, NodeCommand c, const fz_text* text, fz_matrix ctm) {
    Note(dev, c);
    auto* probe = reinterpret_cast<ProbeDevice*>(dev);
    // Relies on Note having just appended the entry for this call, which back() now completes.
    probe->seen->back().glyphsInside = GlyphsInside(ctx, text, ctm, probe->state->replayTextBox);
}

// Sets only six callbacks. MuPDF skips a device call whose callback is null, so images, shadings,
// tiles and path clips leave no entry, and the sizes the tests expect count only paths and text.
// The caller drops the device.
fz_device* NewProbe(fz_context* ctx, CaptureState& state, std::vector<Seen>& seen) {
    ProbeDevice* dev = fz_new_derived_device(ctx, ProbeDevice);
    dev->state = &state;
    dev->seen = &seen;
    dev->super.fill_path = [](fz_context*, fz_device* d, const fz_path*, int, fz_matrix,
                              fz_colorspace*, const float*, float,
                              fz_color_params) { Note(d, NodeCommand::FillPath); };
    dev->super.stroke_path = [](fz_context*, fz_device* d, const fz_path*, const fz_stroke_state*,
                                fz_matrix, fz_colorspace*, const float*, float,
                                fz_color_params) { Note(d, NodeCommand::StrokePath); };
    dev->super.fill_text = [](fz_context* ctx, fz_device* d, const fz_text* text, fz_matrix ctm,
                              fz_colorspace*, const float*, float, fz_color_params) {
        NoteText(ctx, d, NodeCommand::FillText, text, ctm);
    };
    dev->super.stroke_text = [](fz_context* ctx, fz_device* d, const fz_text* text,
                                const fz_stroke_state*, fz_matrix ctm, fz_colorspace*, const float*,
                                float, fz_color_params) {
        NoteText(ctx, d, NodeCommand::StrokeText, text, ctm);
    };
    dev->super.clip_text = [](fz_context* ctx, fz_device* d, const fz_text* text, fz_matrix ctm,
                              fz_rect) { NoteText(ctx, d, NodeCommand::ClipText, text, ctm); };
    dev->super.ignore_text = [](fz_context*, fz_device* d, const fz_text*, fz_matrix) {
        Note(d, NodeCommand::IgnoreText);
    };
    return &dev->super;
}

std::vector<Seen> Replay(Engine& engine, const CPageCapture& capture, fz_rect scissor) {
    std::vector<Seen> seen;
    fz_device* probe = NewProbe(engine.ctx, engine.state, seen);
    // The identity matrix keeps device space equal to the recorded page space, so the scissor is
    // given in page units.
    RunDisplayList(engine.ctx, capture.list, probe, fz_identity, scissor, engine.state);
    fz_drop_device(engine.ctx, probe);
    return seen;
}

}  // namespace

TEST(CaptureDisplayList, FillAndStrokeOfOnePathShareAStamp) {
    Engine engine;
    PdfSpec spec;
    spec.content = "1 0 0 rg 0 0 1 RG 100 100 200 100 re B 0 1 0 rg 10 10 50 50 re f";
    ASSERT_TRUE(engine.OpenBytes(BuildPdf(spec)));
    auto capture = engine.Record();
    ASSERT_TRUE(capture);
    const auto nodes = Nodes(*capture);
    const auto fills = OfCommand(nodes, NodeCommand::FillPath);
    const auto strokes = OfCommand(nodes, NodeCommand::StrokePath);
    ASSERT_EQ(fills.size(), 2u);
    ASSERT_EQ(strokes.size(), 1u);
    // Zero means a node has no stamp, so without this check the equality below could hold for two
    // unstamped nodes.
    EXPECT_GT(fills[0].stamp, 0);
    EXPECT_EQ(strokes[0].stamp, fills[0].stamp);
    // If the first fill has stamp 5, its stroke has 5 as well and the second rectangle 6: the B
    // operator uses up one number, not two.
    EXPECT_EQ(fills[1].stamp, fills[0].stamp + 1);
}

TEST(CaptureDisplayList, PatternFillAndItsStrokeDoNotShare) {
    Engine engine;
    PdfSpec spec;
    spec.resources = "<< /Pattern << /P1 7 0 R >> >>";
    spec.objects = {kPattern};
    // B fills with the pattern and then strokes, so the tile's nodes come between the start of the
    // path's painting and its stroke.
    spec.content = "/Pattern cs /P1 scn 0 0 1 RG 100 100 200 100 re B";
    ASSERT_TRUE(engine.OpenBytes(BuildPdf(spec)));
    auto capture = engine.Record();
    ASSERT_TRUE(capture);
    const auto nodes = Nodes(*capture);
    const auto strokes = OfCommand(nodes, NodeCommand::StrokePath);
    const auto tileEnds = OfCommand(nodes, NodeCommand::EndTile);
    ASSERT_EQ(strokes.size(), 1u);
    ASSERT_FALSE(tileEnds.empty());
    for (const DisplayNode& n : nodes) {
        if (n.command == NodeCommand::StrokePath) continue;
        // Nodes with stamp 0 were given no place in the draw order and are left out of the
        // comparison.
        if (n.stamp) {
            EXPECT_NE(n.stamp, strokes[0].stamp) << static_cast<int>(n.command);
        }
    }
    EXPECT_GT(strokes[0].stamp, tileEnds.back().stamp);
}

TEST(CaptureDisplayList, StampsRunOnOverTextNodes) {
    Engine engine;
    PdfSpec spec;
    spec.resources =
        "<< /Font << /F1 5 0 R >> /Shading << /Sh1 7 0 R >> /XObject << /Im1 8 0 R >> >>";
    spec.objects = {kShading, kImage};
    spec.content =
        "10 10 5 5 re f 20 10 5 5 re f BT /F1 12 Tf 100 700 Td (Text) Tj ET 30 10 5 5 re f "
        "q 100 0 0 100 200 200 cm /Sh1 sh Q q 50 0 0 50 300 300 cm /Im1 Do Q";
    ASSERT_TRUE(engine.OpenBytes(BuildPdf(spec)));
    // Has to be read before recording: the counter holds the stamp the next drawing will get. If
    // it is 1, the fills get 1, 2 and 3, the shading 4 and the image 5, while the text shows 3.
    const int32_t before = engine.state.drawOrderCounter;
    auto capture = engine.Record();
    ASSERT_TRUE(capture);
    std::vector<int32_t> stamps;
    int32_t textStamp = -1;
    for (const DisplayNode& n : Nodes(*capture)) {
        // Text is sorted out first because its stamp is nonzero too and repeats that of the third
        // fill; in the list it would make six entries and break the run.
        if (n.command == NodeCommand::FillText) {
            textStamp = n.stamp;
        } else if (n.stamp) {
            stamps.push_back(n.stamp);
        }
    }
    ASSERT_EQ(stamps.size(), 5u);  // three fills, the shading, the image
    for (size_t i = 0; i < stamps.size(); ++i) EXPECT_EQ(stamps[i], before + int32_t(i));
    // Text takes the stamp the next drawing gets without using it up: after the two fills.
    EXPECT_EQ(textStamp, before + 2);
    // The counter goes on from page to page.
    auto again = engine.Record();
    ASSERT_TRUE(again);
    int32_t first = 0;
    // Stops at the first nonzero stamp. With a start of 1, the first recording used 1 to 5, so the
    // second begins at 6.
    for (size_t i = 0; i < again->list.size() && !first; ++i) first = again->list.node(i).stamp;
    EXPECT_EQ(first, before + 5);
}

TEST(CaptureDisplayList, ReplayPublishesNodeStampAndIgnoreFlag) {
    Engine engine;
    PdfSpec spec;
    // Text mode 3 draws nothing and reaches the device as ignore_text; mode 0 fills the glyphs.
    spec.content =
        "10 10 5 5 re f BT /F1 12 Tf 3 Tr 100 700 Td (Hidden) Tj ET "
        "BT /F1 12 Tf 0 Tr 100 600 Td (Shown) Tj ET";
    ASSERT_TRUE(engine.OpenBytes(BuildPdf(spec)));
    auto capture = engine.Record();
    ASSERT_TRUE(capture);
    const auto seen = Replay(engine, *capture, fz_infinite_rect);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].command, NodeCommand::FillPath);
    EXPECT_EQ(seen[1].command, NodeCommand::IgnoreText);
    EXPECT_EQ(seen[1].ignore, 1);
    EXPECT_EQ(seen[2].command, NodeCommand::FillText);
    EXPECT_EQ(seen[2].ignore, 0);
    // Text nodes keep the stamp of the path before them.
    EXPECT_EQ(seen[1].stamp, seen[0].stamp);
    // The replay publishes the last path's stamp, whereas recording stored the next one in the
    // text node: with a path stamped 1, the text nodes hold 2 but the device sees 1.
    EXPECT_EQ(seen[2].stamp, seen[0].stamp);
    EXPECT_EQ(seen[1].node, seen[0].node + 1);
    EXPECT_EQ(seen[2].node, seen[0].node + 2);
}

// Drawn text hands the device the box of all its glyphs, so that a capture can tell at once
// that no clip cuts any; a clip's text (cut to its scissor) and other nodes hand none.
TEST(CaptureDisplayList, ReplayPublishesTheBoxOfDrawnText) {
    Engine engine;
    PdfSpec spec;
    // Modes 0, 1 and 7 produce filled, stroked and clipping text. The last rectangle lies away
    // from the clipping text, yet is still among the five calls expected under an infinite
    // scissor.
    spec.content =
        "BT /F1 12 Tf 100 700 Td (Filled) Tj ET 10 10 5 5 re f "
        "BT /F1 30 Tf 1 Tr 2 w 100 600 Td (Stroked) Tj ET "
        "BT /F1 12 Tf 7 Tr 100 500 Td (Clipping) Tj ET 20 20 5 5 re f";
    ASSERT_TRUE(engine.OpenBytes(BuildPdf(spec)));
    auto capture = engine.Record();
    ASSERT_TRUE(capture);
    std::vector<Seen> seen;
    fz_device* probe = NewProbe(engine.ctx, engine.state, seen);
    // A scale other than one shows that the box is in device space: 12 point text becomes 25 units
    // high, and a box left in page units would not contain its glyphs.
    const fz_matrix scale = fz_scale(150.0f / 72, 150.0f / 72);
    RunDisplayList(engine.ctx, capture->list, probe, scale, fz_infinite_rect, engine.state);
    fz_drop_device(engine.ctx, probe);
    // The box must not outlast the replay, or a later reader of the state would take it for that
    // of its own text.
    EXPECT_TRUE(fz_is_infinite_rect(engine.state.replayTextBox));
    ASSERT_EQ(seen.size(), 5u);
    for (const Seen& s : seen) {
        const bool drawnText =
            s.command == NodeCommand::FillText || s.command == NodeCommand::StrokeText;
        EXPECT_EQ(fz_is_infinite_rect(s.textBox), !drawnText) << static_cast<int>(s.command);
        if (drawnText) {
            EXPECT_TRUE(s.glyphsInside) << static_cast<int>(s.command);
        }
    }
}

// A node off the page is culled by a replay with the page as scissor and not by one without;
// both still give the next node the same number.
TEST(CaptureDisplayList, CulledNodesDoNotShiftNodeNumbers) {
    Engine engine;
    PdfSpec spec;
    spec.content = "-500 -500 10 10 re f 100 100 10 10 re f BT /F1 12 Tf 100 700 Td (A) Tj ET";
    ASSERT_TRUE(engine.OpenBytes(BuildPdf(spec)));
    auto capture = engine.Record();
    ASSERT_TRUE(capture);
    const auto all = Replay(engine, *capture, fz_infinite_rect);
    // The scissor is compared after the matrix is applied, so the page bounds are scaled by the
    // same factor as the replay: 72 points become 120 pixels.
    const fz_rect pixels = fz_transform_rect(capture->bounds(), fz_scale(120.0f / 72, 120.0f / 72));
    std::vector<Seen> scaled;
    {
        fz_device* probe = NewProbe(engine.ctx, engine.state, scaled);
        RunDisplayList(engine.ctx, capture->list, probe, fz_scale(120.0f / 72, 120.0f / 72), pixels,
                       engine.state);
        fz_drop_device(engine.ctx, probe);
    }
    ASSERT_EQ(all.size(), 3u);
    ASSERT_EQ(scaled.size(), 2u);
    EXPECT_EQ(scaled[0].node, all[1].node);
    EXPECT_EQ(scaled[1].node, all[2].node);
    // Clipped glyphs are filed under the node number, so passes that cull differently must agree
    // on it. If the culled rectangle is node n, the second is n + 1 in both replays, although it
    // is the first call the scaled probe gets.
    EXPECT_EQ(scaled[0].node, all[0].node + 1);
}
