/*
 * Converts, turns and copies pictures held as one pixel array, row after row without padding. Both
 * blits clip through the same helper before they touch a pixel, so a solid fill covers the same
 * target area as a bitmap of that size would. An empty clipped rectangle leaves the target as it
 * was.
 */
#include "preview/core/page_bitmap.h"

#include <algorithm>
#include <cstring>

#include "model/page_records.h"

// Negative sizes become 0. The pixel count reads the clamped members, so width and height must
// stay declared before pixels.
PageBitmap::PageBitmap(int w, int h, uint32_t fill)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(size_t(width) * size_t(height), fill) {}

std::unique_ptr<PageBitmap> BitmapFromPageImage(const nsPDFData::PageImage* image) {
    if (!image || !image->pixels) return nullptr;
    const int width = static_cast<int>(image->pixelWidth);
    const int height = static_cast<int>(image->pixelHeight);
    // The byte count must be exactly four per pixel. The product is taken in 64 bits because 20000
    // x 30000 x 4 is 2,400,000,000, more than a 32-bit int holds.
    if (width <= 0 || height <= 0 ||
        int64_t(width) * int64_t(height) * 4 != int64_t(image->byteCount))
        return nullptr;
    auto bitmap = std::make_unique<PageBitmap>(width, height, kWhitePixel);
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = image->pixels.get() + row * size_t(height - 1 - y);
        uint32_t* target = bitmap->pixels.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x, source += 4) {
            // The fourth source byte is ignored and the top byte is set to ff: bytes 10 20 30 in
            // hex become 0xff302010.
            target[x] = 0xff000000u | uint32_t(source[2]) << 16 | uint32_t(source[1]) << 8 |
                        uint32_t(source[0]);
        }
    }
    return bitmap;
}

PageBitmap RotateBitmap(const PageBitmap& bitmap, int angle) {
    const int w = bitmap.width;
    const int h = bitmap.height;
    if (angle != 90 && angle != 180 && angle != 270) return bitmap;
    PageBitmap turned(angle == 180 ? w : h, angle == 180 ? h : w, kWhitePixel);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int tx = 0;
            int ty = 0;
            // For a 3 x 2 bitmap, 90 moves the top-right pixel (2, 0) to (0, 0), and 270 moves the
            // bottom-left pixel (0, 1) there.
            if (angle == 90) {
                tx = y;
                ty = w - 1 - x;
            } else if (angle == 180) {
                tx = w - 1 - x;
                ty = h - 1 - y;
            } else {
                tx = h - 1 - y;
                ty = x;
            }
            turned.pixels[size_t(ty) * size_t(turned.width) + size_t(tx)] = bitmap.Pixel(x, y);
        }
    }
    return turned;
}

namespace {

struct Copy {
    int x, y, width, height, sourceX, sourceY;
};

// Clips against a source of sourceWidth x sourceHeight, then against the target, moving both
// origins together; false when nothing is left.
bool Clip(Copy& c, int sourceWidth, int sourceHeight, const PageBitmap& target) {
    if (c.sourceX < 0) c.width += c.sourceX, c.x -= c.sourceX, c.sourceX = 0;
    if (c.sourceY < 0) c.height += c.sourceY, c.y -= c.sourceY, c.sourceY = 0;
    // A start left of the target skips that much of the source: x -4, width 10, sourceX 0 becomes
    // x 0, width 6, sourceX 4. Coming after the source's own clip, this can only raise sourceX, so
    // it stays at 0 or more.
    if (c.x < 0) c.width += c.x, c.sourceX -= c.x, c.x = 0;
    if (c.y < 0) c.height += c.y, c.sourceY -= c.y, c.y = 0;
    c.width = std::min({c.width, sourceWidth - c.sourceX, target.width - c.x});
    c.height = std::min({c.height, sourceHeight - c.sourceY, target.height - c.y});
    return c.width > 0 && c.height > 0;
}

uint32_t* TargetRow(PageBitmap& target, const Copy& c, int row) {
    return target.pixels.data() + size_t(c.y + row) * size_t(target.width) + size_t(c.x);
}

}  // namespace

void BlitBitmap(const PageBitmap& source, PageBitmap& target, int x, int y, int width, int height,
                int sourceX, int sourceY) {
    Copy c{x, y, width, height, sourceX, sourceY};
    if (!Clip(c, source.width, source.height, target)) return;
    for (int row = 0; row < c.height; ++row) {
        const uint32_t* from = source.pixels.data() +
                               size_t(c.sourceY + row) * size_t(source.width) + size_t(c.sourceX);
        // memcpy does not allow overlap, so source and target must be separate bitmaps.
        std::memcpy(TargetRow(target, c, row), from, size_t(c.width) * sizeof(uint32_t));
    }
}

void BlitSolid(int sourceWidth, int sourceHeight, uint32_t fill, PageBitmap& target, int x, int y,
               int width, int height, int sourceX, int sourceY) {
    Copy c{x, y, width, height, sourceX, sourceY};
    if (!Clip(c, sourceWidth, sourceHeight, target)) return;
    for (int row = 0; row < c.height; ++row) std::fill_n(TargetRow(target, c, row), c.width, fill);
}
