// End to end through page conversion, on a document printed by LibreOffice: pictures come out
// once each at their place as JPEG data, paths in draw order, links on the words they cover.

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "conversion/page_conversion.h"
#include "support/checkout_paths.h"
#include "support/fake_measure.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::PageImage;

namespace {

const std::string kFixture = std::string(PAGINOR_TEST_DATA) + "/graphics/links_pictures.pdf";

struct Rgb {
    int r = -1, g = -1, b = -1;
};

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    // Pixels lie row after row, three bytes each: with a width of 10, At(2, 1) starts at byte (1 *
    // 10 + 2) * 3 = 36. Nothing is range-checked, so x must stay below width and y below height.
    Rgb At(int x, int y) const {
        const size_t i = (size_t(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// pub has to stay the first member: libjpeg hands back only a pointer to the jpeg_error_mgr, and
// OnDecodeError casts that same address to a DecodeError to reach jump.
struct DecodeError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit never returns, and its default ends the process. The jump lands
// in DecodeJpeg's setjmp instead, so a bad picture fails one test rather than the whole run.
void OnDecodeError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<DecodeError*>(cinfo->err)->jump, 1);
}

// Decodes JPEG bytes with libjpeg; false when they are no valid JPEG.
bool DecodeJpeg(const PageImage& image, Decoded& out) {
    if (!image.pixels || image.byteCount <= 0) return false;
    jpeg_decompress_struct cinfo{};
    DecodeError error;
    // The error manager goes in before jpeg_create_decompress, which can already report an error
    // through it.
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = OnDecodeError;
    // setjmp gives 0 on the direct call and 1 after a jump from OnDecodeError. The jump runs no
    // destructors, so no local object that owns memory may be added below this point. On failure
    // out may be left partly filled.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, image.pixels.get(), static_cast<unsigned long>(image.byteCount));
    jpeg_read_header(&cinfo, TRUE);
    // jpeg_read_header sets a default colour space and jpeg_start_decompress fixes the choice, so
    // the request belongs between them. A greyscale JPEG also expands to three samples a pixel, as
    // At expects.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    out.rgb.assign(size_t(out.width) * out.height * 3, 0);
    // jpeg_read_scanlines advances output_scanline itself, and the row pointer is worked out from
    // it each time. jpeg_finish_decompress raises an error unless every row has been read.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.rgb.data() + size_t(cinfo.output_scanline) * out.width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// JPEG is lossy, so each channel may be off by up to 39: a wanted 128 accepts 89 to 167.
bool Near(const Rgb& c, int r, int g, int b) {
    return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
}

// Every word of the page, wherever the passes put it.
void CollectWords(const CTextBase* item, std::vector<const CTextWord*>& words) {
    if (!item) return;
    if (const auto* word = dynamic_cast<const CTextWord*>(item)) {
        words.push_back(word);
        return;
    }
    // Items that are neither words nor lines add nothing; a table gets past this cast only because
    // it is a line as well.
    const auto* line = dynamic_cast<const CTextLine*>(item);
    if (!line) return;
    for (const CTextBase* child : line->children) CollectWords(child, words);
    for (const CTextBase* member : line->members) CollectWords(member, words);
    if (const auto* table = dynamic_cast<const CLogicTable*>(item))
        for (const auto* cell : table->cells) CollectWords(cell->content, words);
}

// Words of the page's items come before those of its text boxes, so this is not reading order.
std::vector<const CTextWord*> Words(const CTextPage& page) {
    std::vector<const CTextWord*> words;
    for (const CTextBase* item : page.items) CollectWords(item, words);
    for (const auto* box : page.textBoxes) CollectWords(box->item, words);
    return words;
}

// The match is exact, punctuation included, and the first hit in the order of Words wins when a
// word occurs twice.
const CTextWord* FindWord(const CTextPage& page, const std::wstring& text) {
    for (const CTextWord* word : Words(page))
        if (word->text == text) return word;
    return nullptr;
}

// Each test gets its own converter with the document freshly opened, so an option changed in one
// test does not reach the next. A failed open is fatal in SetUp, and the test body is then
// skipped.
class ConvertFixture : public ::testing::Test {
protected:
    void SetUp() override {
        converter_.options.format = kFormatDocx;
        converter_.options.tableDetection = true;
        converter_.options.layoutMode = 1;
        converter_.options.measureText = testkit::FakeMeasure;
        ASSERT_EQ(OpenDocument(converter_, kFixture, "", ""), 2);
    }
    CPdfConverter converter_;
};

TEST_F(ConvertFixture, PictureComesOutOnceAtItsPlaceAsJpeg) {
    CTextPage* page = ConvertPage(converter_, 1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->images.size(), 1u);
    const PageImage& picture = *page->images.front();
    // Printed at (72, 71.95), 144 x 72 points.
    EXPECT_NEAR(picture.x, 72, 1.5);
    EXPECT_NEAR(picture.y, 71.95, 1.5);
    // The far edges follow from the printed box: 72 + 144 = 216 across and 71.95 + 72 = 143.95
    // down.
    EXPECT_NEAR(picture.x + picture.w, 216, 1.5);
    EXPECT_NEAR(picture.y + picture.h, 143.95, 1.5);
    Decoded jpeg;
    ASSERT_TRUE(DecodeJpeg(picture, jpeg));
    EXPECT_FLOAT_EQ(static_cast<float>(jpeg.width), picture.pixelWidth);
    const int w = jpeg.width, h = jpeg.height;
    // The samples sit in the middle of each quarter, away from the colour borders that JPEG
    // smears. Four different colours also expose a picture that is mirrored or upside down.
    EXPECT_TRUE(Near(jpeg.At(w / 4, h / 4), 255, 0, 0));
    EXPECT_TRUE(Near(jpeg.At(3 * w / 4, h / 4), 0, 255, 0));
    EXPECT_TRUE(Near(jpeg.At(w / 4, 3 * h / 4), 0, 0, 255));
    EXPECT_TRUE(Near(jpeg.At(3 * w / 4, 3 * h / 4), 255, 255, 0));

    CTextPage* second = ConvertPage(converter_, 2);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->images.size(), 1u);
    const PageImage& grey = *second->images.front();
    EXPECT_NEAR(grey.x, 300, 1.5);
    EXPECT_NEAR(grey.y, 500, 1.5);
    EXPECT_NEAR(grey.w, 100, 3);
    Decoded greyJpeg;
    ASSERT_TRUE(DecodeJpeg(grey, greyJpeg));
    EXPECT_TRUE(Near(greyJpeg.At(greyJpeg.width / 2, greyJpeg.height / 2), 128, 128, 128));
}

TEST_F(ConvertFixture, PathsKeepDrawOrder) {
    converter_.options.tableDetection = false;
    CTextPage* page = ConvertPage(converter_, 1);
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->graphics.size(), 3u);  // two shaded cells, underlines, table rules
    // Neighbours may share a stamp; only a step backwards fails.
    for (size_t i = 1; i < page->graphics.size(); ++i)
        EXPECT_LE(page->graphics[i - 1]->stamp, page->graphics[i]->stamp) << i;
    // The shaded cells are drawn first, the picture after them.
    EXPECT_LT(page->graphics.front()->stamp, page->images.front()->stamp);
}

TEST_F(ConvertFixture, LinksLandOnTheWordsTheyCover) {
    CTextPage* page = ConvertPage(converter_, 1);
    ASSERT_NE(page, nullptr);
    struct Case {
        const wchar_t* word;
        int kind;
        const wchar_t* target;
    };
    // The last two cases are words outside any link and must stay without kind and target.
    const Case cases[] = {
        {L"Example", nsPDFData::kLinkWeb, L"https://example.com/paginor"},
        {L"site", nsPDFData::kLinkWeb, L"https://example.com/paginor"},
        {L"Someone", nsPDFData::kLinkMail, L"someone@example.com"},
        {L"Further", nsPDFData::kLinkPage, L"2"},
        {L"notes", nsPDFData::kLinkPage, L"2"},
        {L"Visit", nsPDFData::kLinkNone, L""},
        {L"later.", nsPDFData::kLinkNone, L""},
    };
    for (const Case& c : cases) {
        const CTextWord* word = FindWord(*page, c.word);
        ASSERT_NE(word, nullptr) << std::string(c.word, c.word + wcslen(c.word));
        EXPECT_EQ(word->linkKind, c.kind);
        EXPECT_EQ(word->linkTarget, c.target);
    }
    // Both lookups are sure to succeed, as the loop above has already asserted each word. The
    // anchor is copied out for the comparison with page 2.
    const int anchor = FindWord(*page, L"Further")->linkAnchor;
    EXPECT_GE(anchor, 1);
    EXPECT_EQ(FindWord(*page, L"notes")->linkAnchor, anchor);

    // Page 1 has to be converted first: its link to page 2 is filed under that destination, and
    // page 2 then receives it with the same anchor as the words.
    CTextPage* second = ConvertPage(converter_, 2);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->links.size(), 1u);
    EXPECT_EQ(second->links.front()->targetPage, 2);
    EXPECT_EQ(second->links.front()->anchor, anchor);
}

TEST(ConvertJpegPages, EachPageBecomesATemporaryJpegUntilTheDocumentCloses) {
    CPdfConverter converter;
    converter.options.format = kFormatPageImages;
    converter.options.imageSize = 96;
    ASSERT_EQ(OpenDocument(converter, kFixture, "", ""), 2);
    CTextPage* page = ConvertPage(converter, 1);
    ASSERT_NE(page, nullptr);
    // The path is copied because it is still needed after CloseDocument.
    const std::string path = page->imagePath;
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_EQ(converter.tempFiles.size(), 1u);
    EXPECT_EQ(converter.tempFiles.front(), path);
    EXPECT_TRUE(page->images.empty());
    converter.CloseDocument();
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
