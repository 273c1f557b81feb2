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
    image.fileNumber = converter.imageCounter;
    const std::string name = std::to_string(converter.imageCounter) + ".jpg";
    converter.imageCounter += 1;
    return converter.options.imageFolder.empty() ? std::string()
                                                 : JoinPath(converter.options.imageFolder, name);
}

// A picture meant for a file that did not reach it fails the job (the EPUB would lack it).
void NoteFileResult(CPdfConverter& converter, const JpegNameBuffer& name, bool compressed) {
    if (name.path.empty()) return;
    if ((compressed && !name.fileWritten) || (!compressed && !name.message.empty()))
        converter.pictureFileFailed = true;
}

void ExportAreas(const std::vector<CMarkedArea*>& areas, bool epubName, CTextPage& page,
                 const PageImage* source, CPdfConverter& converter) {
    for (const CMarkedArea* area : areas) {
        if (!area) continue;
        auto* image = new PageImage;
        image->x = area->x;
        image->y = area->y;
        image->w = area->w;
        image->h = area->h;
        image->pixelWidth = area->w;
        image->pixelHeight = area->h;
        image->stamp = converter.capture.drawOrderCounter++;
        JpegNameBuffer name;
        if (epubName) name.path = NextEpubImageName(converter, *image);
        NoteFileResult(converter, name,
                       CropPixmapRegion(*image, name, source, converter.capture.renderDpi));
        page.images.push_back(image);
    }
}

}  // namespace

void ExportPageImages(CTextPage& page, fz_pixmap* source, CPdfConverter& converter) {
    // A copy of the whole page costs as much as the render: made only when there is a cut.
    if (page.images.empty()) return;
    const std::unique_ptr<PageImage> raw = RgbImageFromPixmap(converter.context, source);
    for (PageImage* image : page.images) {
        JpegNameBuffer name;
        if (converter.options.format == kFormatEpub)
            name.path = NextEpubImageName(converter, *image);
        NoteFileResult(converter, name,
                       CropPixmapRegion(*image, name, raw.get(), converter.capture.renderDpi));
    }
}

void ExportImageAreas(CTextPage& page, fz_pixmap* source, CPdfConverter& converter) {
    const std::unique_ptr<PageImage> raw = RgbImageFromPixmap(converter.context, source);
    ExportAreas(page.imageAreas, converter.options.format == kFormatEpub, page, raw.get(),
                converter);
}

void ExportTableAreaImages(CTextPage& page, fz_pixmap* source, CPdfConverter& converter) {
    const std::unique_ptr<PageImage> raw = RgbImageFromPixmap(converter.context, source);
    ExportAreas(page.tableAreas, true, page, raw.get(), converter);
}

void ExportCoverImage(CTextPage& page, fz_pixmap* source, CPdfConverter& converter) {
    std::unique_ptr<PageImage> raw = RgbImageFromPixmap(converter.context, source);
    if (!raw || converter.options.imageFolder.empty()) return;
    JpegNameBuffer name;
    name.path = JoinPath(converter.options.imageFolder, "cover.jpg");
    const bool compressed = WriteJpegFile(name, *raw);
    NoteFileResult(converter, name, compressed);
    if (compressed && name.fileWritten) page.imagePath = name.path;
}

void PrepareFirstPage(CPdfConverter& converter) {
    if (!converter.renderSettings) {
        converter.renderSettings = std::make_unique<RenderSettings>();
        SeedRandom(0);
    }
    if (converter.currentPage) converter.currentPage->imagePath.clear();
}
