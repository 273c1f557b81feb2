#pragma once

// Our text device: turns the text nodes of a replayed display list into a structured text
// page of blocks, lines, word-sized spans and characters. Every span holds the characters of
// one text span of the engine between spaces, with the fill colour, the text transform, an
// id ordering the visible spans, the replay node that drew it and whether it was invisible;
// every character keeps the index of the text item it came from. An accent drawn over or under
// a letter of its line is that letter's precomposed character (drawn_accents.h).

#include <mupdf/fitz.h>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "engine/capture/capture_state.h"
#include "engine/text/font_side_table.h"
#include "engine/text/text_paint.h"

// Colour value of text without a fill colour (stroked, clipping and invisible text).
constexpr double kNoTextColor = -2.0;

struct TextStyle {
    int32_t id = 0;
    fz_font* font = nullptr;  // held
    float size = 0;
    int32_t wmode = 0;
    int32_t script = 0;
    int32_t newSpan = 0;
    double red = 0;
    double green = 0;
    double blue = 0;
    fz_matrix transform{};      // text matrix times page matrix of the last fill
    bool hasTransform = false;  // false until a fill has used the style
};

struct TextChar {
    fz_rect bbox{};
    int32_t c = 0;
    int32_t item = 0;
};

struct TextSpan {
    fz_rect bbox{};
    int32_t id = 0;
    int32_t node = 0;
    int32_t stamp = 0;  // its node's: drawings of lower stamps were painted before it
    std::vector<TextChar> text;
    TextStyle* style = nullptr;
    fz_matrix transform{};
    bool hasTransform = false;
    int32_t ignored = 0;
    bool drawnTwice = false;  // a glyph of it was drawn again over itself (faked bold)
    bool startsRun = false;   // its first glyph begins a text run of the page in the font
                              // and size of the run before it
    TextPaint paint;          // how its draw painted it
    float glyphHeight = 0;    // ascender to descender of its font at its size
    float baseline = 0;       // device y of its first glyph's origin

    // Stroked only: its transform and colour (`paint`'s) are those of the stroke.
    bool outline() const { return paint.draw == TextDraw::kStroke; }
};

struct TextLine {
    fz_rect bbox{};
    std::vector<TextSpan> spans;
};

struct TextBlock {
    fz_rect bbox{};
    std::vector<TextLine> lines;
};

// The styles of one page conversion; holds a reference to each style's font.
class CTextSheet {
public:
    explicit CTextSheet(fz_context* ctx) : ctx_(ctx) {}
    ~CTextSheet();
    CTextSheet(const CTextSheet&) = delete;
    CTextSheet& operator=(const CTextSheet&) = delete;

    // The first style of the same font, size and writing mode whose colour is within 0.001
    // per channel (any colour when `red` is below -1); a new one, put in front, otherwise.
    TextStyle* Lookup(fz_font* font, float size, int32_t wmode, double red, double green,
                      double blue);
    const std::list<std::unique_ptr<TextStyle>>& styles() const { return styles_; }

private:
    fz_context* ctx_;
    std::list<std::unique_ptr<TextStyle>> styles_;
    int32_t nextId_ = 0;
};

struct CStructuredText {
    fz_rect mediabox{};
    std::vector<TextBlock> blocks;

    CStructuredText() = default;
    CStructuredText(const CStructuredText&) = delete;
    CStructuredText& operator=(const CStructuredText&) = delete;
    // Gives the spans' character buffers to this thread's next text page.
    ~CStructuredText();
};

// Starts a text page: the span ids restart at 0.
void BeginTextPage(CStructuredText& page, fz_rect mediabox, CaptureState& state);

// A device that fills `page` using `sheet`. Close it (fz_close_device) to flush the last line
// into the page, then drop it. `fonts` (may be null) tells which fonts had their codes read
// from glyph names; their vertical metrics are taken per mille.
fz_device* NewTextDevice(fz_context* ctx, CTextSheet& sheet, CStructuredText& page,
                         CaptureState& state, const CFontSideTable* fonts);

// Colour of filled text as fractions composited over white, as the page renders it.
double CompositeTextChannel(float component, float alpha);
