/*
 * Cleans up a page's images in place: they are clamped, slivers are deleted, and the rest are
 * sorted by top, split into bands of vertical overlap and merged within a band where they overlap
 * horizontally. The page's list is emptied into the bands and refilled from them, then put back in
 * draw order.
 */
#include <algorithm>
#include <vector>

#include "layout/graphics_grouping.h"
#include "layout/page_tree.h"

namespace nsPDFData {

namespace {

struct ImageBand {
    RectF box;
    std::vector<PageImage*> images;
};

// Moves an image into the page (left edge and top edge at least 0, size at most the page's).
void ClampToPage(PageImage& image, const CTextPage& page) {
    // The part outside the page is cut off: x -10 and width 50 become 0 and 40. An image wholly to
    // the left or above ends with a size of zero or less, which the sliver test in GroupPageImages
    // removes.
    if (image.x < 0) {
        image.w += image.x;
        image.x = 0;
    }
    if (image.y < 0) {
        image.h += image.y;
        image.y = 0;
    }
    if (image.w > page.w) image.w = page.w;
    if (image.h > page.h) image.h = page.h;
}

std::vector<ImageBand> TakeBands(CTextPage& page) {
    std::vector<ImageBand> bands;
    for (PageImage* image : page.images) {
        // Comparing with the last band alone relies on the images being sorted by top.
        if (!bands.empty() && RectIntersection(RectOf(*image), bands.back().box).h > 0) {
            bands.back().box = RectUnion(bands.back().box, RectOf(*image));
            bands.back().images.push_back(image);
        } else {
            bands.push_back(ImageBand{RectOf(*image), {image}});
        }
    }
    page.images.clear();
    return bands;
}

void MergeBand(CTextPage& page, ImageBand& band) {
    auto& images = band.images;
    std::stable_sort(images.begin(), images.end(),
                     [](const PageImage* a, const PageImage* b) { return a->x < b->x; });
    // A band is created with one image, so there is a front. The anchor grows with what it absorbs
    // and reaches the page once the next image lies clear of it.
    PageImage* anchor = images.front();
    for (size_t k = 1; k < images.size(); ++k) {
        PageImage* next = images[k];
        if (RectIntersection(RectOf(*next), RectOf(*anchor)).w > 0) {
            SetRect(*anchor, RectUnion(RectOf(*anchor), RectOf(*next)));
            anchor->stamp = std::min(anchor->stamp, next->stamp);
            delete next;
        } else {
            page.images.push_back(anchor);
            anchor = next;
        }
    }
    page.images.push_back(anchor);
}

}  // namespace

void GroupPageImages(CTextPage& page) {
    for (auto it = page.images.begin(); it != page.images.end();) {
        PageImage* image = *it;
        ClampToPage(*image, page);
        if (image->w < 0.1 || image->h < 0.1) {
            delete image;
            it = page.images.erase(it);
        } else {
            ++it;
        }
    }
    if (page.images.empty()) return;
    page.images.sort([](const PageImage* a, const PageImage* b) { return a->y < b->y; });
    std::vector<ImageBand> bands = TakeBands(page);
    for (ImageBand& band : bands) MergeBand(page, band);
    page.images.sort([](const PageImage* a, const PageImage* b) { return a->stamp < b->stamp; });
}

}  // namespace nsPDFData
