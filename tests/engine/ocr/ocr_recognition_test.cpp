// Recognition of the scanned fixtures (text pages printed, rendered and wrapped as image-only
// PDFs) from their 288-dpi page images: words, accents, boxes and sizes against the source
// documents, the text variant, the language data rule and pages that cannot be read.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "engine/document/pdf_converter.h"
#include "engine/images/page_image_render.h"
#include "engine/ocr/page_recognition.h"
#include "ocr/ocr_truth.h"
#include "util/paths.h"
#include "util/text_convert.h"

namespace fs = std::filesystem;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using ocrtest::TruthLine;

namespace {

constexpr int kOcrDpi = 288;

// The fixture's page 1 as the OCR render makes it: a temporary 288-dpi JPEG file (or at `dpi`,
// as for a page too large for the pixel budget).
std::string RenderScan(const std::string& language, int dpi = kOcrDpi) {
    CPdfConverter converter;
    converter.options.ocr = true;
    if (OpenDocument(converter, ocrtest::FixturePath(language + "_scan.pdf"), "", "") != 1) {
        return {};
    }
    converter.capture.renderFlag = kRenderPlain;
    int width = 0, height = 0;
    return RenderPageImages(RenderSettings{}, 1, dpi, converter.context, converter.document,
                            converter.capture, width, height, nullptr, nullptr, {});
}

OcrPageRequest Request(const std::string& image, const std::string& language,
                       OcrVariant variant = OcrVariant::kLayout) {
    OcrPageRequest request;
    request.imagePath = image;
    request.dataPath = ProgramFolder();
    request.language = language;
    request.variant = variant;
    return request;
}

// The truth line a word belongs to: the one its vertical centre falls in.
const TruthLine* LineOf(const CTextWord& word, const std::vector<TruthLine>& lines) {
    const float middle = word.y + word.h / 2;
    for (const TruthLine& line : lines) {
        if (middle >= line.top && middle <= line.bottom) return &line;
    }
    return nullptr;
}

bool Holds(const std::vector<std::wstring>& words, const wchar_t* word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Every word lies inside the printed line it belongs to, and its size, from the engine's row
// height, is within 2 points of the printed size; no printed line is lost.
void ExpectWordsInTheirPrintedLines(const std::string& language, const CTextPage& page) {
    constexpr float kSlack = 1.5f;  // ink against the font's line box, at a 300-dpi scan
    const std::vector<TruthLine> lines = ocrtest::TruthLines(language);
    std::map<const TruthLine*, int> wordsPerLine;
    for (const CTextWord* word : ocrtest::PageWords(page)) {
        const std::string text = WideToUtf8(word->text);
        const TruthLine* line = LineOf(*word, lines);
        ASSERT_NE(line, nullptr) << text;
        ++wordsPerLine[line];
        EXPECT_GE(word->x, line->left - kSlack) << text;
        EXPECT_LE(word->x + word->w, line->right + kSlack) << text;
        EXPECT_GE(word->y, line->top - kSlack) << text;
        EXPECT_LE(word->y + word->h, line->bottom + kSlack) << text;
        EXPECT_NEAR(word->font.size, line->size, 2.0f) << text;
        // The language data has no font attributes: none are made up.
        EXPECT_TRUE(word->font.sourceName.empty()) << text;
        EXPECT_FALSE(word->font.italic || word->font.bold) << text;
    }
    EXPECT_EQ(wordsPerLine.size(), lines.size()) << "a printed line was lost";
    // Each recognised line stands alone in its paragraph and block.
    EXPECT_EQ(page.items.size(), lines.size());
}

class OcrScannedPage : public ::testing::TestWithParam<const char*> {};

// One page read per language: words (accents and sharp s included), boxes and sizes.
TEST_P(OcrScannedPage, ReadsTheWordsWhereTheyWerePrinted) {
    const std::string language = GetParam();
    const std::string image = RenderScan(language);
    ASSERT_FALSE(image.empty());
    CTextPage page;
    page.imagePath = image;  // removed with the page
    ASSERT_EQ(RecognizePageImage(Request(image, language), page), OcrResult::kRecognised);

    const auto read = ocrtest::WordTexts(ocrtest::PageWords(page));
    EXPECT_GE(ocrtest::WordsInOrder(read, ocrtest::TruthWords(language)), 0.98);
    const std::map<std::string, std::vector<const wchar_t*>> marked = {
        {"eng", {L"Quarterly", L"breakwater", L"footpath"}},
        {"fra", {L"rénovation", L"façade", L"À", L"abîmée", L"réfectoire"}},
        {"deu", {L"Brücke", L"Fußgänger", L"größere", L"Außerdem", L"übernächsten"}},
    };
    for (const wchar_t* word : marked.at(language)) {
        EXPECT_TRUE(Holds(read, word)) << WideToUtf8(word);
    }
    ExpectWordsInTheirPrintedLines(language, page);
    EXPECT_TRUE(page.textBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, OcrScannedPage, ::testing::Values("eng", "fra", "deu"));

// A page image below 288 dpi (a page the pixel budget rendered smaller) still gives its words
// in points, with their printed sizes.
TEST(OcrLowResolutionImage, GivesWordsInPoints) {
    const std::string image = RenderScan("eng", 144);
    ASSERT_FALSE(image.empty());
    CTextPage page;
    page.imagePath = image;
    OcrPageRequest request = Request(image, "eng");
    request.imageDpi = 144;
    ASSERT_EQ(RecognizePageImage(request, page), OcrResult::kRecognised);
    ExpectWordsInTheirPrintedLines("eng", page);
}

class OcrDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests may run side by side in processes of their own.
        root_ =
            fs::path(::testing::TempDir()) /
            ("ocr_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "tessdata");
        const char* previous = ::getenv("TESSDATA_PREFIX");
        if (previous) previous_ = previous;
        hadPrevious_ = previous != nullptr;
    }
    void TearDown() override {
        if (hadPrevious_) {
            ::setenv("TESSDATA_PREFIX", previous_.c_str(), 1);
        } else {
            ::unsetenv("TESSDATA_PREFIX");
        }
        fs::remove_all(root_);
    }
    fs::path root_;
    std::string previous_;
    bool hadPrevious_ = false;
};

// Data the engine cannot load is a missing language even while the environment names a folder
// with good data: the environment is never read.
TEST_F(OcrDataFolder, TheEnvironmentNeverStandsInForTheProgramFolder) {
    std::ofstream(root_ / "tessdata" / "eng.traineddata") << "not language data";
    ::setenv("TESSDATA_PREFIX", (ProgramFolder() + "/tessdata").c_str(), 1);
    CTextPage page;
    OcrPageRequest request = Request(ocrtest::FixturePath("eng_scan.pdf"), "eng");
    request.dataPath = root_.string();
    EXPECT_EQ(RecognizePageImage(request, page), OcrResult::kMissingLanguage);
    EXPECT_TRUE(page.items.empty());
}

// The text variant (plain text) keeps the engine's blocks, paragraphs and lines and gives the
// words their text only; the program folder's data is read while the environment names a
// folder of broken data.
TEST_F(OcrDataFolder, TextVariantKeepsTheEngineParagraphsWithTextOnly) {
    std::ofstream(root_ / "tessdata" / "eng.traineddata") << "not language data";
    ::setenv("TESSDATA_PREFIX", (root_ / "tessdata").c_str(), 1);
    const std::string image = RenderScan("eng");
    ASSERT_FALSE(image.empty());
    CTextPage page;
    page.imagePath = image;
    ASSERT_EQ(RecognizePageImage(Request(image, "eng", OcrVariant::kText), page),
              OcrResult::kRecognised);
    const auto words = ocrtest::PageWords(page);
    EXPECT_GE(ocrtest::WordsInOrder(ocrtest::WordTexts(words), ocrtest::TruthWords("eng")), 0.98);
    for (const CTextWord* word : words) {
        EXPECT_EQ(word->w, 0);
        EXPECT_EQ(word->font.size, 0);
    }
    // The heading and four paragraphs, which the engine may split but never joins; every
    // printed line is a line of its own.
    size_t paragraphs = 0, lines = 0;
    for (const nsPDFData::CTextBase* block : page.items) {
        for (const nsPDFData::CTextBase* paragraph :
             dynamic_cast<const nsPDFData::CTextLine&>(*block).members) {
            ++paragraphs;
            lines += dynamic_cast<const nsPDFData::CTextLine&>(*paragraph).members.size();
        }
    }
    EXPECT_GE(paragraphs, 5u);
    EXPECT_EQ(lines, ocrtest::TruthLines("eng").size());
}

TEST_F(OcrDataFolder, ALanguageWithoutDataIsReportedMissing) {
    CTextPage page;
    OcrPageRequest request = Request("/nonexistent.jpg", "eng");
    request.dataPath = root_.string();
    EXPECT_EQ(RecognizePageImage(request, page), OcrResult::kMissingLanguage);
    EXPECT_EQ(RecognizePageImage(Request("/nonexistent.jpg", "xyz"), page),
              OcrResult::kMissingLanguage);
    EXPECT_EQ(RecognizePageImage(Request("/nonexistent.jpg", "../eng"), page),
              OcrResult::kMissingLanguage);
}

// A file that does not open fails; one that opens but is no image leaves the page empty.
TEST_F(OcrDataFolder, UnreadableImagesGiveAFailureOrAnEmptyPage) {
    CTextPage page;
    EXPECT_EQ(RecognizePageImage(Request((root_ / "absent.jpg").string(), "eng"), page),
              OcrResult::kFailed);
    const fs::path garbage = root_ / "garbage.jpg";
    std::ofstream(garbage) << "\xff\xd8\xff this is no JPEG";
    EXPECT_EQ(RecognizePageImage(Request(garbage.string(), "eng"), page), OcrResult::kRecognised);
    EXPECT_TRUE(page.items.empty());
    // A white page reads as nothing at all.
    const fs::path blank = root_ / "blank.pgm";
    std::ofstream(blank) << "P5 200 100 255\n" << std::string(200 * 100, '\xff');
    EXPECT_EQ(RecognizePageImage(Request(blank.string(), "eng"), page), OcrResult::kRecognised);
    EXPECT_TRUE(page.items.empty());
}

}  // namespace
