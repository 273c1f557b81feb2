/*
 * Turns regions of a rendered page into JPEG pictures held by the page's images, and for EPUB
 * numbers them and writes them to the image folder. The rendering is wrapped once per call as a
 * view over its own samples, and the cuts are made straight from that view; the cover instead
 * compresses an RGB copy of the whole page. Numbered pictures share one counter in the converter,
 * so the order of the export calls decides the file numbers. A failed file sets a flag on the
 * converter and does not stop the pictures after it.
 */
#include "engine/images/page_image_export.h"

#include <memory>
#include <string>

#include "engine/capture/page_render.h"
#include "engine/document/pdf_converter.h"
#include "engine/images/jpeg_writer.h"
#include "model/output_format.h"
#include "util/paths.h"
#include "util/random.h"

using nsPDFData::CMarkedArea;
using nsPDFData::CTextPage;
using nsPDFData::PageImage;

namespace {

// The next numbered EPUB image file; the image keeps its number for the EPUB writer. Without
// an image folder the picture stays in memory only.
std::string NextEpubImageName(CPdfConverter& converter, PageImage& image) {
    // The number is used up even when there is no folder or the cut later fails, so numbers stay
    // unique but may have gaps. With the counter at 7, the image keeps 7, the file is "7.jpg" and
    // the next picture gets 8.
    image.fileNumber = converter.imageCounter;
    const std::string name = std::to_string(converter.imageCounter) + ".jpg";
    converter.imageCounter += 1;
    return converter.options.imageFolder.empty() ? std::string()
                                                 : JoinPath(converter.options.imageFolder, name);
}

// A picture meant for a file that did not reach it fails the job (the EPUB would lack it).
void NoteFileResult(CPdfConverter& converter, const JpegNameBuffer& name, bool compressed) {
    if (name.path.empty()) return;
    // A cut that fails without a message had no source or an empty box; no file was due, so the
    // job is not failed.
    if ((compressed && !name.fileWritten) || (!compressed && !name.message.empty()))
        converter.pictureFileFailed = true;
}

// The render's own samples as a raster to cut from; no data without a usable pixmap.
RasterView ViewOf(fz_context* ctx, fz_pixmap* pixmap) {
    RasterView view;
    if (!ctx || !pixmap) return view;
    const int n = fz_pixmap_components(ctx, pixmap);
    if (n != 3 && n != 4) return view;
    view.width = fz_pixmap_width(ctx, pixmap);
    view.height = fz_pixmap_height(ctx, pixmap);
    view.stride = static_cast<size_t>(fz_pixmap_stride(ctx, pixmap));
    view.components = n;
    // The view borrows the samples, so the pixmap must outlive every cut made from it.
    if (view.width > 0 && view.height > 0) view.data = fz_pixmap_samples(ctx, pixmap);
    return view;
}

void ExportAreas(const std::vector<CMarkedArea*>& areas, bool epubName, CTextPage& page,
                 const RasterView& source, CPdfConverter& converter) {
    for (const CMarkedArea* area : areas) {
        if (!area) continue;
        auto* image = new PageImage;
        image->x = area->x;
        image->y = area->y;
        image->w = area->w;
        image->h = area->h;
        // The area's size in points holds here until a successful cut replaces it with the pixel
        // size.
        image->pixelWidth = area->w;
        image->pixelHeight = area->h;
        image->stamp = converter.capture.drawOrderCounter++;
        JpegNameBuffer name;
        name.jobSignals = converter.options.jobSignals;
        if (epubName) name.path = NextEpubImageName(converter, *image);
        NoteFileResult(converter, name,
                       CropRasterRegion(*image, name, source, converter.capture.renderDpi));
        // The image joins the page even when its cut failed, so it can be there without JPEG data.
        page.images.push_back(image);
    }
}

}  // namespace

void ExportPageImages(CTextPage& page, fz_pixmap* source, CPdfConverter& converter) {
    if (page.images.empty()) return;
    const RasterView raw = ViewOf(converter.context, source);
    for (PageImage* image : page.images) {
        JpegNameBuffer name;
        name.jobSignals = converter.options.jobSignals;
        if (converter.options.format == kFormatEpub)
            name.path = NextEpubImageName(converter, *image);
        NoteFileResult(converter, name,
                       CropRasterRegion(*image, name, raw, converter.capture.renderDpi));
    }
}

void ExportImageAreas(CTextPage& page, fz_pixmap* source, CPdfConverter& converter) {
    ExportAreas(page.imageAreas, converter.options.format == kFormatEpub, page,
                ViewOf(converter.context, source), converter);
}

void ExportTableAreaImages(CTextPage& page, fz_pixmap* source, CPdfConverter& converter) {
    // Table pictures ask for a numbered name whatever the output format, unlike user image areas.
    ExportAreas(page.tableAreas, true, page, ViewOf(converter.context, source), converter);
}

void ExportCoverImage(CTextPage& page, fz_pixmap* source, CPdfConverter& converter) {
    std::unique_ptr<PageImage> raw = RgbImageFromPixmap(converter.context, source);
    if (!raw || converter.options.imageFolder.empty()) return;
    JpegNameBuffer name;
    name.jobSignals = converter.options.jobSignals;
    name.path = JoinPath(converter.options.imageFolder, "cover.jpg");
    const bool compressed = WriteJpegFile(name, *raw);
    NoteFileResult(converter, name, compressed);
    // Set only after the file is complete; a failed cover leaves imagePath as it was.
    if (compressed && name.fileWritten) page.imagePath = name.path;
}

void PrepareFirstPage(CPdfConverter& converter) {
    // Seeding goes with creating the settings, so a later call does not restart the random
    // sequence.
    if (!converter.renderSettings) {
        converter.renderSettings = std::make_unique<RenderSettings>();
        SeedRandom(0);
    }
    if (converter.currentPage) converter.currentPage->imagePath.clear();
}
