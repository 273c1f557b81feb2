#include "preview/core/page_bitmap.h"

#include <algorithm>
#include <cstring>

#include "model/page_records.h"

PageBitmap::PageBitmap(int w, int h, uint32_t fill)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(size_t(width) * size_t(height), fill) {}

std::unique_ptr<PageBitmap> BitmapFromPageImage(const nsPDFData::PageImage* image) {
    if (!image || !image->pixels) return nullptr;
    const int width = static_cast<int>(image->pixelWidth);
    const int height = static_cast<int>(image->pixelHeight);
    if (width <= 0 || height <= 0 ||
        int64_t(width) * int64_t(height) * 4 != int64_t(image->byteCount))
        return nullptr;
    auto bitmap = std::make_unique<PageBitmap>(width, height, kWhitePixel);
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = image->pixels.get() + row * size_t(height - 1 - y);
        uint32_t* target = bitmap->pixels.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x, source += 4) {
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

void BlitBitmap(const PageBitmap& source, PageBitmap& target, int x, int y, int width, int height,
                int sourceX, int sourceY) {
    // Clip against the source, then against the target, moving both origins together.
    if (sourceX < 0) width += sourceX, x -= sourceX, sourceX = 0;
    if (sourceY < 0) height += sourceY, y -= sourceY, sourceY = 0;
    if (x < 0) width += x, sourceX -= x, x = 0;
    if (y < 0) height += y, sourceY -= y, y = 0;
    width = std::min({width, source.width - sourceX, target.width - x});
    height = std::min({height, source.height - sourceY, target.height - y});
    if (width <= 0 || height <= 0) return;
    for (int row = 0; row < height; ++row) {
        const uint32_t* from =
            source.pixels.data() + size_t(sourceY + row) * size_t(source.width) + size_t(sourceX);
        uint32_t* to = target.pixels.data() + size_t(y + row) * size_t(target.width) + size_t(x);
        std::memcpy(to, from, size_t(width) * sizeof(uint32_t));
    }
}
