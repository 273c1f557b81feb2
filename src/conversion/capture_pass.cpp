#include "conversion/capture_pass.h"

#include "engine/capture/graphics_records.h"
#include "engine/capture/pixel_budget.h"
#include "engine/document/pdf_converter.h"
#include "engine/images/page_image_export.h"
#include "engine/images/page_image_render.h"
#include "model/output_format.h"

using nsPDFData::CTextPage;

namespace {

fz_matrix RenderMatrix(const CPdfConverter& converter) {
    const float scale = converter.capture.renderDpi / 72.0f;
    return fz_scale(scale, scale);
}

bool NeedsSecondRendering(const CPdfConverter& converter, const CTextPage& page, int pageNumber) {
    const bool epub = converter.options.format == kFormatEpub;
    return !page.imageAreas.empty() ||
           (epub && converter.options.tableAsImage && !page.tableAreas.empty()) ||
           (epub && pageNumber == 1);
}

// EPUB without "Keep images" takes no pictures of the page's images.
bool KeepsCapturedImages(const ConvertOptions& options) {
    return options.format != kFormatEpub || options.keepImages;
}

// Whether the list draws an image, a shading or a pattern tile: what the capture pass turns
// into pictures of the page.
bool DrawsPictures(const CDisplayList& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        switch (list.node(i).command) {
            case NodeCommand::FillImage:
            case NodeCommand::FillImageMask:
            case NodeCommand::FillShade:
            case NodeCommand::BeginTile:
                return true;
            default:
                break;
        }
    }
    return false;
}

// Pages that draw pictures are painted in the capture pass itself; others are painted only
// when the layout turns some of their lines into a picture after all (see
// ExportTextPagePictures), and never for formats that take no pictures.
bool PaintsInCapturePass(const ConvertOptions& options, const CDisplayList& list) {
    return ReadsCapturePixels(options.format) && KeepsCapturedImages(options) &&
           DrawsPictures(list);
}

// The capture raster painted for the page's pictures; false (the pictures dropped, with a page
// warning) when it cannot be.
bool PaintForPictures(CPageCapture& capture, CPageRender& render, CTextPage& page) {
    if (page.images.empty() || render.Repaint(capture.list)) return true;
    for (nsPDFData::PageImage* image : page.images) delete image;
    page.images.clear();
    capture.WarnOfRender(false, "its text was kept");
    return false;
}

bool GetsFirstPageStep(OutputFormat format) {
    return format == kFormatDocx || format == kFormatDoc || format == kFormatPptx ||
           format == kFormatXlsx || format == kFormatEpub;
}

}  // namespace

bool ReadsCapturePixels(OutputFormat format) {
    return format != kFormatXlsx && format != kFormatCsv && format != kFormatText;
}

bool RunCapturePass(CPdfConverter& converter, const CPageCapture& capture, CPageRender& render,
                    CTextPage& page) {
    converter.capture.capturedRects.clear();
    converter.capture.clippedGlyphs.clear();
    converter.capture.cutGlyphs.clear();
    // The captured coordinates and every later cut of the page follow this resolution.
    converter.capture.renderDpi = FitDpiToBudget(capture.bounds(), converter.capture.renderDpi);
    if (!PaintsInCapturePass(converter.options, capture.list)) render.RecordOnly();
    if (!render.Render(capture.list, capture.bounds(), RenderMatrix(converter),
                       fz_device_rgb(capture.context())))
        return false;
    BuildPageGraphics(render.device(), page);
    if (KeepsCapturedImages(converter.options))
        BuildPageImages(page.imageAreas, render.device(), page);
    return true;
}

void ExportTextPagePictures(CPdfConverter& converter, CPageCapture& capture, CPageRender& render,
                            CTextPage& page, int pageNumber) {
    const OutputFormat format = converter.options.format;
    if (ReadsCapturePixels(format) && render.pixmap()) {
        if (PaintForPictures(capture, render, page))
            ExportPageImages(page, render.pixmap(), converter);
        if (NeedsSecondRendering(converter, page, pageNumber)) {
            CPageRender second(capture.context(), converter.capture, kRenderPlain);
            if (second.Render(capture.list, capture.bounds(), RenderMatrix(converter),
                              fz_device_rgb(capture.context()))) {
                if (!page.imageAreas.empty()) ExportImageAreas(page, second.pixmap(), converter);
                if (format == kFormatEpub && converter.options.tableAsImage &&
                    !page.tableAreas.empty())
                    ExportTableAreaImages(page, second.pixmap(), converter);
                if (format == kFormatEpub && pageNumber == 1)
                    ExportCoverImage(page, second.pixmap(), converter);
            }
        }
    }
    if (pageNumber == 1 && GetsFirstPageStep(format)) PrepareFirstPage(converter);
}

void RenderJpegPageImage(CPdfConverter& converter, int pageNumber, CTextPage& page) {
    if (converter.renderSettings) converter.renderSettings->rotation = 0;
    converter.capture.renderFlag = kRenderPlain;
    if (!converter.context || !converter.document) return;
    const RenderSettings settings =
        converter.renderSettings ? *converter.renderSettings : RenderSettings{};
    int width = 0, height = 0;
    page.imagePath = RenderPageImages(
        settings, pageNumber, converter.options.imageSize, converter.context, converter.document,
        converter.capture, width, height, nullptr, nullptr, converter.options.jobSignals);
    if (!page.imagePath.empty()) converter.tempFiles.push_back(page.imagePath);
}
