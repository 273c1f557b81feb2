#pragma once

// A page or view picture: top-down rows of 32-bit pixels 0xffRRGGBB (the layout of a
// QImage::Format_RGB32 on this platform), so the GUI shows it without a copy.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace nsPDFData {
struct PageImage;
}

struct PageBitmap {
    PageBitmap() = default;
    PageBitmap(int w, int h, uint32_t fill);

    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    size_t Bytes() const { return pixels.size() * sizeof(uint32_t); }
    uint32_t Pixel(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

inline constexpr uint32_t kWhitePixel = 0xffffffffu;

// The engine's bottom-up blue-green-red bitmap turned into top-down rows; null for a missing
// or malformed image.
std::unique_ptr<PageBitmap> BitmapFromPageImage(const nsPDFData::PageImage* image);

// The bitmap turned by `angle` degrees (90, 180 or 270) the way the page is shown: at 90 the
// page's top-right corner comes to the top-left. Other angles give a copy.
PageBitmap RotateBitmap(const PageBitmap& bitmap, int angle);

// Copies the rectangle (sourceX, sourceY, width, height) of `source` to (x, y) of `target`,
// clipped to both bitmaps.
void BlitBitmap(const PageBitmap& source, PageBitmap& target, int x, int y, int width, int height,
                int sourceX, int sourceY);

// What BlitBitmap would copy from a sourceWidth x sourceHeight bitmap of `fill` alone, without
// making that bitmap (a page not rendered yet is white: at a high zoom its bitmap would take
// hundreds of megabytes for the few rows in view).
void BlitSolid(int sourceWidth, int sourceHeight, uint32_t fill, PageBitmap& target, int x, int y,
               int width, int height, int sourceX, int sourceY);
