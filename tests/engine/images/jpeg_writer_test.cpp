// JPEG writing, cutting a region out of a page render, and turning rectangles with the page.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/images/jpeg_writer.h"
#include "util/paths.h"

using nsPDFData::PageImage;

namespace {

// The pixel size is copied into w and h as well, and byteCount is three bytes per pixel without
// row padding, so 4 x 3 gives 36. Filling the bytes with one value makes a flat grey picture.
PageImage RawImage(int width, int height, uint8_t value) {
    PageImage image;
    image.pixelWidth = static_cast<float>(width);
    image.pixelHeight = static_cast<float>(height);
    image.w = image.pixelWidth;
    image.h = image.pixelHeight;
    image.byteCount = width * height * 3;
    image.pixels.reset(new uint8_t[image.byteCount]);
    std::fill(image.pixels.get(), image.pixels.get() + image.byteCount, value);
    return image;
}

// The length is whatever byteCount says at the time, so the same call gives the raw pixels before
// WriteJpegFile and the JPEG bytes after it.
std::vector<uint8_t> Bytes(const PageImage& image) {
    return {image.pixels.get(), image.pixels.get() + image.byteCount};
}

// A file that cannot be opened gives an empty vector, which then fails the comparison with a JPEG
// that has bytes.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What djpeg makes of the file: its PPM header line with the size, or empty on failure.
std::string DecodeSize(const std::string& path) {
    const std::string command = "djpeg -pnm '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    char magic[3] = {};
    int width = 0, height = 0;
    // "%2s" leaves room in magic for the terminating null.
    const int read = std::fscanf(pipe, "%2s %d %d", magic, &width, &height);
    char buffer[4096];
    // The pixels are read to the end so that djpeg can write its whole output. Closing the pipe
    // early could end it with an error and make a good file look bad.
    while (std::fread(buffer, 1, sizeof buffer, pipe) > 0) {
    }
    const int status = pclose(pipe);
    // Both checks are needed: djpeg may print a header and fail later, and a failed start leaves
    // nothing to scan.
    if (read != 3 || status != 0) return {};
    return std::string(magic) + " " + std::to_string(width) + "x" + std::to_string(height);
}

// Index of marker FF xx, or npos.
size_t FindMarker(const std::vector<uint8_t>& jpeg, uint8_t marker) {
    // Written as i + 1 < size() because size() - 1 would wrap round for an empty vector.
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
    return std::string::npos;
}

// Files named through Path() are removed after each test, also when an ASSERT ended it early,
// since TearDown still runs then.
class JpegWriter : public ::testing::Test {
protected:
    std::string Path(const std::string& name) {
        const std::string path = TempPath("jpeg-test-" + name);
        made_.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const std::string& path : made_) std::remove(path.c_str());
    }

private:
    std::vector<std::string> made_;
};

// The fixed offsets below hold when the JFIF segment comes straight after the two-byte start
// marker: two bytes of marker and two of length follow, which puts the identifier at byte 6.
TEST_F(JpegWriter, WhitePixelIsABaselineJfifAt72DpiInFileAndMemory) {
    PageImage image = RawImage(1, 1, 255);
    JpegNameBuffer name;
    name.path = Path("white.jpg");
    ASSERT_TRUE(WriteJpegFile(name, image)) << name.message;
    EXPECT_TRUE(name.message.empty());

    const std::vector<uint8_t> jpeg = Bytes(image);
    // Guards the fixed indexes below, which go up to byte 17.
    ASSERT_GT(jpeg.size(), 20u);
    EXPECT_LE(jpeg.size(), 10240u);
    EXPECT_EQ(jpeg, ReadFile(name.path));
    EXPECT_EQ(DecodeSize(name.path), "P6 1x1");

    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_EQ(std::string(jpeg.begin() + 6, jpeg.begin() + 10), "JFIF");
    EXPECT_EQ(jpeg[13], 1);                                // dots per inch
    // JPEG stores two-byte numbers high byte first, so 72 is the bytes 0 and 72.
    EXPECT_EQ(jpeg[14] * 256 + jpeg[15], 72);              // x density
    EXPECT_EQ(jpeg[16] * 256 + jpeg[17], 72);              // y density
    EXPECT_NE(FindMarker(jpeg, 0xC0), std::string::npos);  // baseline frame
    EXPECT_EQ(FindMarker(jpeg, 0xC2), std::string::npos);  // not progressive
    // Quality 100: every entry of the first quantisation table is 1.
    const size_t dqt = FindMarker(jpeg, 0xDB);
    ASSERT_NE(dqt, std::string::npos);
    // The entries start five bytes after the marker's index: two for the marker, two for the
    // length, one for precision and table number.
    for (size_t i = dqt + 5; i < dqt + 5 + 64; ++i) ASSERT_EQ(jpeg[i], 1) << i;
}

// With an empty path the call still succeeds and replaces the pixels with the JPEG in place. The
// pixel size must survive this, since byteCount no longer tells it.
TEST_F(JpegWriter, MemoryOnlyWithoutAName) {
    PageImage image = RawImage(4, 3, 128);
    JpegNameBuffer name;
    ASSERT_TRUE(WriteJpegFile(name, image));
    EXPECT_EQ(image.pixels[0], 0xFF);
    EXPECT_EQ(image.pixels[1], 0xD8);
    EXPECT_FLOAT_EQ(image.pixelWidth, 4);
}

// A file that cannot be opened does not fail the call, unlike one that opens and then cannot be
// written, as /dev/full shows further down.
TEST_F(JpegWriter, UnopenableFileStillGivesTheMemoryJpeg) {
    PageImage image = RawImage(2, 2, 0);
    JpegNameBuffer name;
    name.path = "/nonexistent-folder/x.jpg";
    ASSERT_TRUE(WriteJpegFile(name, image));
    EXPECT_EQ(image.pixels[0], 0xFF);
}

TEST_F(JpegWriter, DataLargerThanTheFirstBufferGrowsItIntact) {
    // A one-pixel-wide column of black-and-white noise compresses to more than twice its raw
    // size, past the first memory buffer.
    const int height = 6000;
    PageImage image = RawImage(1, height, 0);
    // A fixed seed gives the same noise on each run, so the size check below cannot pass one day
    // and fail the next.
    std::mt19937 random(7);
    for (int i = 0; i < image.byteCount; ++i) image.pixels[i] = (random() & 1) ? 255 : 0;
    // Saved first because the call replaces byteCount with the JPEG's length. Here it is 6000 x 3
    // = 18000, so the JPEG must exceed 36000 bytes.
    const size_t raw = static_cast<size_t>(image.byteCount);
    JpegNameBuffer name;
    name.path = Path("noise.jpg");
    ASSERT_TRUE(WriteJpegFile(name, image)) << name.message;
    EXPECT_GT(static_cast<size_t>(image.byteCount), 2 * raw);
    // A byte lost or repeated while the memory buffer grew would show as a difference from the
    // file.
    EXPECT_EQ(Bytes(image), ReadFile(name.path));
    EXPECT_EQ(DecodeSize(name.path), "P6 1x" + std::to_string(height));
}

// After a failure byteCount must be 0, or a caller could take the raw pixels still in the image
// for a JPEG.
TEST_F(JpegWriter, CompressorErrorsAreReportedAndLeaveNoRawBytesBehind) {
    PageImage empty = RawImage(1, 1, 0);
    empty.pixelWidth = 0;
    JpegNameBuffer name;
    EXPECT_FALSE(WriteJpegFile(name, empty));
    EXPECT_FALSE(name.message.empty());
    EXPECT_EQ(empty.byteCount, 0);
    EXPECT_EQ(empty.pixels, nullptr);

    PageImage full = RawImage(16, 16, 30);
    JpegNameBuffer disk;
    // On Linux this device opens normally but refuses writes as if the disk were full, so the
    // error comes from writing and not from opening.
    disk.path = "/dev/full";
    EXPECT_FALSE(WriteJpegFile(disk, full));
    EXPECT_NE(disk.message.find("write"), std::string::npos) << disk.message;
    EXPECT_EQ(full.byteCount, 0);
}

// A size of 50 x 2 needs 300 bytes and the buffer holds 12, so compressing it would read past the
// end.
TEST_F(JpegWriter, PixelBufferShorterThanItsSizeIsRefused) {
    PageImage image = RawImage(2, 2, 0);
    image.pixelWidth = 50;
    JpegNameBuffer name;
    EXPECT_FALSE(WriteJpegFile(name, image));
    EXPECT_FALSE(name.message.empty());
}

TEST_F(JpegWriter, CropCutsTheBoxAtTheRenderResolution) {
    // A 240 x 240 render at 144 dpi (a 120-point square page), dark right half.
    PageImage source = RawImage(240, 240, 255);
    // The dark half starts at pixel column 120, which is 60 points at two pixels per point, the
    // left edge of the cut below.
    for (int y = 0; y < 240; ++y)
        for (int x = 120; x < 240; ++x)
            for (int c = 0; c < 3; ++c) source.pixels[(y * 240 + x) * 3 + c] = 0;
    PageImage cut;
    cut.x = 60;
    cut.y = 10;
    cut.w = 30.2f;
    cut.h = 20;
    JpegNameBuffer name;
    ASSERT_TRUE(CropPixmapRegion(cut, name, &source, 144));
    EXPECT_FLOAT_EQ(cut.pixelWidth, 61);  // ceil(2 x 90.2) - 120
    // The box runs from 10 to 30 points, which is pixel rows 20 to 60.
    EXPECT_FLOAT_EQ(cut.pixelHeight, 40);
    EXPECT_FLOAT_EQ(cut.x, 60);
    // The cut's 61 pixels are turned back into points, 61 / 2 = 30.5, so the box reports what was
    // cut and not the 30.2 asked for.
    EXPECT_FLOAT_EQ(cut.w, 30.5f);
    EXPECT_EQ(cut.pixels[0], 0xFF);  // JPEG now
}

// At 72 dpi a pixel is a point, so the clamping can be read straight from the numbers: -10 to 20
// becomes 0 to 20, and 90 to 120 becomes 90 to 100.
TEST_F(JpegWriter, CropClampsToTheSourceAndRefusesEmptyCuts) {
    const PageImage source = RawImage(100, 100, 200);
    // cutX and cutW are compared only where ok is true; the refused cases carry zeros there.
    struct Case {
        float x, y, w, h;
        bool ok;
        float cutX, cutW;
    };
    const Case cases[] = {
        {-10, 0, 30, 30, true, 0, 20},    // starts left of the page
        {90, 0, 30, 30, true, 90, 10},    // runs off the right edge
        {150, 0, 30, 30, false, 0, 0},    // wholly right of the page
        {-50, 0, 30, 30, false, 0, 0},    // wholly left of it
        {10, 10, 0, 30, false, 0, 0},     // no width
        {1e30f, 0, 30, 30, false, 0, 0},  // hostile numbers
    };
    for (const Case& c : cases) {
        PageImage cut;
        cut.x = c.x, cut.y = c.y, cut.w = c.w, cut.h = c.h;
        JpegNameBuffer name;
        EXPECT_EQ(CropPixmapRegion(cut, name, &source, 72), c.ok) << c.x;
        if (c.ok) {
            EXPECT_FLOAT_EQ(cut.x, c.cutX);
            EXPECT_FLOAT_EQ(cut.w, c.cutW);
        } else {
            EXPECT_FLOAT_EQ(cut.x, c.x);  // untouched
            EXPECT_EQ(cut.pixels, nullptr);
        }
    }
    // A missing source is refused with false, even for a box that has a size.
    PageImage cut;
    cut.w = cut.h = 10;
    JpegNameBuffer name;
    EXPECT_FALSE(CropPixmapRegion(cut, name, nullptr, 72));
}

// The box spans 10 to 40 across and 20 to 60 down on a 600 x 800 page. At 90 degrees its left edge
// is 600 - 60 = 540 and its top is the old left, 10; at 270 the top is 800 - 40 = 760 and the left
// is the old top, 20.
TEST(RotateRectForPage, TurnsByQuarterTurns) {
    struct Case {
        int angle;
        float left, top, right, bottom;
    };
    const Case cases[] = {
        {0, 10, 20, 40, 60},
        {90, 540, 10, 580, 40},
        {180, 560, 740, 590, 780},
        {270, 20, 760, 60, 790},
    };
    for (const Case& c : cases) {
        // No expected value is -1, so an output the call failed to set would show.
        float l = -1, t = -1, r = -1, b = -1;
        RotateRectForPage(10, 20, 30, 40, c.angle, 600, 800, l, t, r, b);
        EXPECT_FLOAT_EQ(l, c.left) << c.angle;
        EXPECT_FLOAT_EQ(t, c.top) << c.angle;
        EXPECT_FLOAT_EQ(r, c.right) << c.angle;
        EXPECT_FLOAT_EQ(b, c.bottom) << c.angle;
    }
    // An angle that is no quarter turn must leave the outputs as they were; different start values
    // tell one from another.
    float l = -1, t = -2, r = -3, b = -4;
    RotateRectForPage(10, 20, 30, 40, 45, 600, 800, l, t, r, b);
    EXPECT_EQ(l, -1);
    EXPECT_EQ(b, -4);
}

}  // namespace
