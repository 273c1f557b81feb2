/*
 * Compresses RGB pixels to JPEG with libjpeg and cuts picture regions out of page rasters. The
 * crop calls turn a rectangle in points into a pixel block and pass it to WriteJpegFile, which
 * replaces the image's pixels with the JPEG bytes and also writes a file when a path is given.
 * WriteJpegRowsToFile sends the caller's rows to a file alone. Both writers run Compress, whose
 * destination callbacks feed file and memory, and where a libjpeg error jumps back to become a
 * false return.
 */
#include "engine/images/jpeg_writer.h"

#include <filesystem>
#include <system_error>
#include "util/safe_numbers.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

using nsPDFData::PageImage;

using nsPDFData::TruncateToInt;

namespace {

constexpr size_t kBlockSize = 4096;
constexpr size_t kMinMemory = 10240;

// Destination manager: stages output in a block, then copies it to the file (if any) and to a
// memory buffer that grows as needed.
struct JpegFileDestination {
    // Must stay the first member: libjpeg keeps a pointer to it alone, and the callbacks cast that
    // back to the whole struct.
    jpeg_destination_mgr pub;
    FILE* file = nullptr;
    const std::string* path = nullptr;  // the file's name, for the fault record
    const JobSignals* jobSignals = nullptr;
    JOCTET block[kBlockSize];
    std::vector<uint8_t>* memory = nullptr;
};

// ERREXIT does not return: it reaches ErrorExit, which jumps back into Compress, so a block the
// file refused is not added to the memory copy either.
void FlushBlock(j_compress_ptr cinfo, size_t used) {
    auto* dest = reinterpret_cast<JpegFileDestination*>(cinfo->dest);
    if (used == 0) return;
    if (dest->file && !dest->jobSignals->NotedWrite(
                          std::fwrite(dest->block, 1, used, dest->file) == used, *dest->path))
        ERREXIT(cinfo, JERR_FILE_WRITE);
    if (dest->memory) dest->memory->insert(dest->memory->end(), dest->block, dest->block + used);
}

void InitDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<JpegFileDestination*>(cinfo->dest);
    dest->pub.next_output_byte = dest->block;
    dest->pub.free_in_buffer = kBlockSize;
}

// libjpeg calls this when the block is full and expects all of it to be written, whatever
// free_in_buffer says. TRUE means the space is free again and compression goes on.
boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<JpegFileDestination*>(cinfo->dest);
    FlushBlock(cinfo, kBlockSize);
    dest->pub.next_output_byte = dest->block;
    dest->pub.free_in_buffer = kBlockSize;
    return TRUE;
}

// Runs from jpeg_finish_compress and writes the part of the last block in use: with 1000 bytes
// free, 4096 - 1000 = 3096 bytes. After an error it is not reached.
void TermDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<JpegFileDestination*>(cinfo->dest);
    FlushBlock(cinfo, kBlockSize - dest->pub.free_in_buffer);
    // A full disk often shows only when the stream's own buffer is written out.
    if (dest->file && !dest->jobSignals->NotedWrite(std::fflush(dest->file) == 0, *dest->path))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

// `pub` comes first here too, for the cast in ErrorExit.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    std::string* message = nullptr;
};

// libjpeg requires that error_exit never returns to it. The message is stored before the jump, as
// the library's state is given up afterwards.
void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    char text[JMSG_LENGTH_MAX] = {};
    (*cinfo->err->format_message)(cinfo, text);
    *err->message = text;
    std::longjmp(err->jump, 1);
}

// Sizes come from whole-number floats; anything out of range becomes 0 for libjpeg to refuse.
JDIMENSION JpegDimension(float v) {
    // Written as a negation so that NaN fails it too, which keeps the cast below within range.
    if (!(v >= 0) || v > static_cast<float>(JPEG_MAX_DIMENSION)) return 0;
    return static_cast<JDIMENSION>(v);
}

// Keeps the compression's resources together so that a jump back from libjpeg finds them.
struct Compression {
    jpeg_compress_struct cinfo{};
    JpegErrorManager error;
    JpegFileDestination dest;
    std::vector<uint8_t> memory;
    bool toMemory = true;  // false: the file alone receives the output
    FILE* file = nullptr;
    std::string path;
    JobSignals jobSignals;
    bool created = false;

    // Also cleans up after an error jump. `created` guards against destroying a compressor that
    // was never set up. Code that closes the file itself must null `file`, or it would be closed
    // twice here.
    ~Compression() {
        if (created) jpeg_destroy_compress(&cinfo);
        if (file) std::fclose(file);
    }
};

// Rows of pixels to compress: RGB first in each pixel, `components` bytes a pixel.
struct PixelRows {
    const uint8_t* data = nullptr;
    size_t stride = 0;
    int components = 3;
    float width = 0;
    float height = 0;
};

// Runs the compressor; false after a libjpeg error (the message is set).
bool Compress(Compression& c, const PixelRows& rows, std::string& message) {
    // The error handler is installed before jpeg_create_compress, which can itself report an
    // error.
    c.cinfo.err = jpeg_std_error(&c.error.pub);
    c.error.pub.error_exit = ErrorExit;
    c.error.message = &message;
    // Returns 0 when first passed and 1 when ErrorExit jumps back. Add no local with a destructor
    // below this point: the jump would skip it. What needs releasing belongs in Compression.
    if (setjmp(c.error.jump)) return false;

    jpeg_create_compress(&c.cinfo);
    c.created = true;
    c.dest.pub.init_destination = InitDestination;
    c.dest.pub.empty_output_buffer = EmptyOutputBuffer;
    c.dest.pub.term_destination = TermDestination;
    c.dest.file = c.file;
    c.dest.path = &c.path;
    c.dest.jobSignals = &c.jobSignals;
    c.dest.memory = c.toMemory ? &c.memory : nullptr;
    c.cinfo.dest = &c.dest.pub;

    c.cinfo.image_width = JpegDimension(rows.width);
    c.cinfo.image_height = JpegDimension(rows.height);
    // Four bytes a pixel are read as RGB and a byte left out, which codes the same picture.
    c.cinfo.input_components = rows.components;
    c.cinfo.in_color_space = rows.components == 4 ? JCS_EXT_RGBX : JCS_RGB;

    // Needs the input colour space set above, and overwrites density and quality, so those are set
    // after it.
    jpeg_set_defaults(&c.cinfo);
    c.cinfo.density_unit = 1;  // dots per inch
    c.cinfo.X_density = 72;
    c.cinfo.Y_density = 72;
    jpeg_set_quality(&c.cinfo, 100, TRUE);
    jpeg_start_compress(&c.cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop. The const_cast is
    // there for libjpeg's row type; the compressor only reads the rows.
    while (c.cinfo.next_scanline < c.cinfo.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(rows.data) + rows.stride * c.cinfo.next_scanline;
        jpeg_write_scanlines(&c.cinfo, &row, 1);
    }
    jpeg_finish_compress(&c.cinfo);
    return true;
}

PixelRows RowsOf(const PageImage& image) {
    PixelRows rows;
    rows.data = image.pixels.get();
    rows.stride = static_cast<size_t>(JpegDimension(image.pixelWidth)) * 3;
    rows.width = image.pixelWidth;
    rows.height = image.pixelHeight;
    return rows;
}

}  // namespace

// On success `image` holds JPEG bytes instead of raw pixels, with byteCount to match. A buffer
// that is too small leaves it untouched, while a compression error drops its pixels. True speaks
// for the memory result alone: name.fileWritten tells whether the file was written.
bool WriteJpegFile(JpegNameBuffer& name, PageImage& image) {
    const size_t needed =
        size_t(JpegDimension(image.pixelWidth)) * 3 * JpegDimension(image.pixelHeight);
    // A 100 by 50 image needs 15000 bytes. Dimensions that JpegDimension turned to 0 give 0 here
    // and go on to libjpeg, which refuses them with its own message.
    if (needed > 0 &&
        (!image.pixels || static_cast<size_t>(std::max<int64_t>(image.byteCount, 0)) < needed)) {
        name.message = "Image buffer smaller than its pixel size";
        return false;
    }
    Compression c;
    if (!name.path.empty()) {
        c.path = name.path;
        c.jobSignals = name.jobSignals;
        c.file = std::fopen(name.path.c_str(), "wb");
        // A file that cannot be opened is noted but does not stop the work: Compress then fills
        // the memory buffer alone.
        name.jobSignals.NotedWrite(c.file != nullptr, name.path);
    }
    const size_t raw = image.byteCount > 0 ? static_cast<size_t>(image.byteCount) : 0;
    c.memory.reserve(std::max(2 * raw, kMinMemory));

    if (!Compress(c, RowsOf(image), name.message)) {
        image.pixels.reset();
        image.byteCount = 0;
        return false;
    }
    if (c.file) {
        // Closing can still fail on buffered data, so its result decides fileWritten. The pointer
        // is nulled to keep the destructor from closing it again.
        name.fileWritten = name.jobSignals.NotedWrite(std::fclose(c.file) == 0, name.path);
        c.file = nullptr;
    }
    image.byteCount = static_cast<int64_t>(c.memory.size());
    image.pixels.reset(new uint8_t[c.memory.size()]);
    std::memcpy(image.pixels.get(), c.memory.data(), c.memory.size());
    return true;
}

// Rows may be padded: the stride has to cover width * components, so 100 pixels of four bytes need
// at least 400. On failure a file already begun stays at `path`, closed by Compression's
// destructor.
bool WriteJpegRowsToFile(const std::string& path, const uint8_t* data, int width, int height,
                         size_t stride, int components, const JobSignals& jobSignals) {
    if (!data || width <= 0 || height <= 0 || (components != 3 && components != 4) ||
        stride < size_t(width) * size_t(components))
        return false;
    Compression c;
    c.path = path;
    c.jobSignals = jobSignals;
    c.file = std::fopen(path.c_str(), "wb");
    if (!jobSignals.NotedWrite(c.file != nullptr, path)) return false;
    c.toMemory = false;
    PixelRows rows;
    rows.data = data;
    rows.stride = stride;
    rows.components = components;
    rows.width = static_cast<float>(width);
    rows.height = static_cast<float>(height);
    std::string message;
    if (!Compress(c, rows, message)) return false;
    const bool closed = jobSignals.NotedWrite(std::fclose(c.file) == 0, path);
    c.file = nullptr;
    return closed;
}

// Rounds the rectangle outward to whole pixels, clips it to the source and writes the cut area
// back to `image` in points. At 144 dpi, x 10.3 and w 20 span pixels 20 to 61, so 41 columns are
// cut and x becomes 10, w 20.5.
bool CropRasterRegion(PageImage& image, JpegNameBuffer& name, const RasterView& source, float dpi) {
    if (!source.data || (source.components != 3 && source.components != 4)) return false;
    // In double: 99 points at 120 dpi must start at pixel 165, not 164.
    const double f = static_cast<double>(dpi) / 72.0;
    int x0 = TruncateToInt(std::trunc(f * image.x));
    int y0 = TruncateToInt(std::trunc(f * image.y));
    int x1 = TruncateToInt(std::ceil(f * (static_cast<double>(image.x) + image.w)));
    int y1 = TruncateToInt(std::ceil(f * (static_cast<double>(image.y) + image.h)));

    x1 = std::min(x1, source.width);
    y1 = std::min(y1, source.height);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    const int cols = x1 - x0;
    const int rows = y1 - y0;
    // A rectangle wholly outside the source ends here with its start at or past its end, before
    // `image` is changed.
    if (cols <= 0 || rows <= 0 || x1 <= 0 || y1 <= 0) return false;

    const size_t cutRow = static_cast<size_t>(cols) * 3;
    const size_t bytes = cutRow * static_cast<size_t>(rows);
    image.byteCount = static_cast<int64_t>(bytes);
    image.pixels.reset(new uint8_t[bytes]);
    const size_t n = static_cast<size_t>(source.components);
    for (int r = 0; r < rows; ++r) {
        const uint8_t* from = source.data + source.stride * size_t(y0 + r) + n * size_t(x0);
        uint8_t* to = image.pixels.get() + cutRow * r;
        if (n == 3) {
            std::memcpy(to, from, cutRow);
        } else {
            // Four-byte pixels are copied one by one to leave out the fourth byte, since
            // WriteJpegFile takes packed RGB.
            for (int x = 0; x < cols; ++x, from += n, to += 3) {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        }
    }
    image.pixelWidth = static_cast<float>(cols);
    image.pixelHeight = static_cast<float>(rows);
    image.x = static_cast<float>(x0 / f);
    image.y = static_cast<float>(y0 / f);
    image.w = static_cast<float>(cols / f);
    image.h = static_cast<float>(rows / f);
    return WriteJpegFile(name, image);
}

// The source must still hold raw, tightly packed RGB, because the row length is derived from its
// width. A byteCount too small for its pixel size is refused.
bool CropPixmapRegion(PageImage& image, JpegNameBuffer& name, const PageImage* source, float dpi) {
    if (!source || !source->pixels) return false;
    const int sourceWidth = TruncateToInt(std::trunc(source->pixelWidth));
    const int sourceHeight = TruncateToInt(std::trunc(source->pixelHeight));
    const size_t sourceRow = static_cast<size_t>(std::max(sourceWidth, 0)) * 3;
    if (source->byteCount < 0 ||
        static_cast<size_t>(source->byteCount) < sourceRow * std::max(sourceHeight, 0))
        return false;
    RasterView view;
    view.data = source->pixels.get();
    view.width = sourceWidth;
    view.height = sourceHeight;
    view.stride = sourceRow;
    return CropRasterRegion(image, name, view, dpi);
}

// The page size is that of the turned page. At 90 on a page 600 wide, x 10, y 20, w 30, h 40 gives
// left 540, right 580, top 10, bottom 40: width and height change places. Another angle leaves the
// outputs as they were, so the caller must set them beforehand.
void RotateRectForPage(float x, float y, float w, float h, int angle, float pageWidth,
                       float pageHeight, float& left, float& top, float& right, float& bottom) {
    float l, r, t, b;
    switch (angle) {
        case 0:
            l = x, r = x + w, t = y, b = y + h;
            break;
        case 90:
            l = pageWidth - y - h, r = pageWidth - y, t = x, b = x + w;
            break;
        case 180:
            l = pageWidth - x - w, r = pageWidth - x, t = pageHeight - y - h, b = pageHeight - y;
            break;
        case 270:
            l = y, r = y + h, t = pageHeight - x - w, b = pageHeight - x;
            break;
        default:
            return;
    }
    // Puts the edges in order when w or h is negative.
    left = std::min(l, r);
    right = std::max(l, r);
    top = std::min(t, b);
    bottom = std::max(t, b);
}

std::string NameTemporaryJpeg(const std::string& temporary, const JobSignals& jobSignals) {
    const std::string final = temporary + ".jpg";
    std::error_code error;
    std::filesystem::rename(temporary, final, error);
    if (!error) return final;
    // Noted before the remove below, which overwrites `error`.
    jobSignals.NoteWriteFault(final, error.value());
    std::filesystem::remove(temporary, error);
    return {};
}
