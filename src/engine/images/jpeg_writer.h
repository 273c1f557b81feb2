#pragma once

// JPEG compression of raw RGB pictures (page renders, cut-out images) with libjpeg, into
// memory and, when a file name is given, into that file as well.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/page_records.h"
#include "util/job_signals.h"

// Where a JPEG goes besides memory, and the compressor's error text when it fails.
struct JpegNameBuffer {
    std::string path;  // UTF-8; empty: memory only
    std::string message;
    bool fileWritten = false;  // the named file was written whole and closed
    JobSignals jobSignals;     // where a failed write of the file is noted
};

// Compresses `image` (pixelWidth x pixelHeight, rows of RGB bytes in `pixels`) as a baseline
// JPEG of quality 100 with a 72 x 72 dpi JFIF density. On success the record's byteCount and
// pixels hold the whole JPEG file, and the same bytes are in the named file when it could be
// opened (an unopenable file is not an error). On a compressor error the result is false,
// name.message holds libjpeg's text and the record holds no pixels, so raw samples are never
// taken for JPEG data.
bool WriteJpegFile(JpegNameBuffer& name, nsPDFData::PageImage& image);

// Compresses `height` rows of `width` pixels (RGB, or RGB and one more byte when `components` is
// 4), `stride` bytes apart, into the file at `path` alone, as WriteJpegFile codes them. True
// when the file was written whole and closed; a failed write is noted in `jobSignals`.
bool WriteJpegRowsToFile(const std::string& path, const uint8_t* data, int width, int height,
                         size_t stride, int components, const JobSignals& jobSignals);

// Rows of a raw picture in memory: `components` bytes a pixel, RGB first (a fourth byte, such as
// alpha, is left out of cuts), `stride` bytes from row to row.
struct RasterView {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    size_t stride = 0;
    int components = 3;
};

// CropPixmapRegion on a raster in memory, such as a page render's own samples, so that no copy
// of the whole page is made for a cut.
bool CropRasterRegion(nsPDFData::PageImage& image, JpegNameBuffer& name, const RasterView& source,
                      float dpi);

// Cuts the image's box (points) out of `source` (a raw RGB page render at `dpi`) and
// compresses it into the image as WriteJpegFile does. The image's pixel size and box become
// those of the cut. False, with the image untouched, for a missing source or an empty cut.
bool CropPixmapRegion(nsPDFData::PageImage& image, JpegNameBuffer& name,
                      const nsPDFData::PageImage* source, float dpi);

// The box of a rectangle given on the unturned page as it lies on the page turned by `angle`
// degrees (0, 90, 180, 270; W and H are the turned page's size). Other angles leave the
// outputs untouched.
void RotateRectForPage(float x, float y, float w, float h, int angle, float pageWidth,
                       float pageHeight, float& left, float& top, float& right, float& bottom);

// Gives a finished page image in a temporary file its ".jpg" name; on failure the file is
// removed, the failure noted in `jobSignals`, and the result is empty.
std::string NameTemporaryJpeg(const std::string& temporary, const JobSignals& jobSignals);
