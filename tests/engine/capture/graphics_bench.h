#pragma once

// A capture device on a white page pixmap, driven call by call, for the capture tests. Every
// engine call runs inside the engine's try; `failed` tells whether one raised an error.

#include <mupdf/fitz.h>

#include <initializer_list>
#include <vector>

#include "engine/capture/capture_records.h"
#include "engine/capture/capture_state.h"
#include "engine/capture/path_capture.h"

namespace graphics_test {

struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{1, 1, 1};

class Bench {
public:
    // A width x height pixmap at `dpi` (points = pixels at 72).
    explicit Bench(int width = 612, int height = 792, float dpi = 72);
    ~Bench();
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    // Paths live as long as the bench.
    fz_path* Rect(float x0, float y0, float x1, float y1);
    fz_path* Path(std::initializer_list<PathItem> items);
    // A circle drawn with four curves, closed.
    fz_path* Disc(float cx, float cy, float r, bool thenRect = false);

    void Fill(fz_path* path, Rgb colour, float alpha = 1, fz_matrix ctm = fz_identity);
    void Stroke(fz_path* path, Rgb colour, float width, const std::vector<float>& dashes = {},
                fz_matrix ctm = fz_identity);
    void ClipRect(float x0, float y0, float x1, float y1);
    void PopClip();
    // A 10 x 10 grey image drawn under `ctm`.
    void Image(fz_matrix ctm);
    // Helvetica text at (x, y) in `size` points.
    void Text(const char* text, float x, float y, float size, bool asClip = false);
    void BeginTile(fz_rect area, fz_rect view, float xstep, float ystep);
    void EndTile();
    void Close();

    CaptureRecords& records();
    const unsigned char* PixelAt(int x, int y) const;
    // True when every sample of the pixmap is still 255.
    bool AllWhite() const;

    fz_context* ctx = nullptr;
    fz_pixmap* pixmap = nullptr;
    fz_device* device = nullptr;
    CaptureState state;
    bool failed = false;

private:
    std::vector<fz_path*> paths_;
    fz_font* font_ = nullptr;
};

}  // namespace graphics_test
