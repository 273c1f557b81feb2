// Where the OCR engine finds its language data: the program folder's tessdata/, never the
// environment; and a clear answer for a language without data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ocr/ocr_data_path.h"
#include "util/paths.h"

namespace fs = std::filesystem;

namespace {

TEST(OcrDataPath, TessdataFolderBelowTheDataPath) {
    const struct {
        const char* dataPath;
        const char* folder;
    } cases[] = {
        {"/opt/paginor", "/opt/paginor/tessdata/"},
        {"/opt/paginor/", "/opt/paginor/tessdata/"},
        {"C:\\Paginor\\", "C:\\Paginor\\tessdata/"},
        {"/opt/tessdata", "/opt/tessdata/tessdata/"},  // a trailing tessdata is not removed
        {"relative", "relative/tessdata/"},
        {"", ""},  // no data path, no data
    };
    for (const auto& c : cases) EXPECT_EQ(OcrTessdataFolder(c.dataPath), c.folder) << c.dataPath;
    EXPECT_EQ(OcrLanguageFile("/opt/paginor", "eng"), "/opt/paginor/tessdata/eng.traineddata");
}

TEST(OcrDataPath, OnlyPlainCodesNameADataFile) {
    for (const char* code : {"eng", "chi_sim", "deu", "X1"}) {
        EXPECT_TRUE(IsOcrLanguageCode(code)) << code;
    }
    for (const char* code : {"", "../eng", "eng/../../x", "en g", "eng.traineddata",
                             "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}) {
        EXPECT_FALSE(IsOcrLanguageCode(code)) << code;
        EXPECT_EQ(OcrLanguageFile("/opt/paginor", code), "") << code;
        EXPECT_FALSE(OcrLanguageDataPresent("/opt/paginor", code)) << code;
    }
}

// The build links the ten languages' data into tessdata/ next to every program that reads it.
TEST(OcrDataPath, TheProgramFolderHoldsTheTenLanguages) {
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    for (const char* code :
         {"nld", "eng", "fra", "deu", "ita", "pol", "por", "rus", "spa", "swe"}) {
        EXPECT_TRUE(OcrLanguageDataPresent(folder, code)) << code;
    }
}

TEST(OcrDataPath, AMissingLanguageIsNamedWithTheFileLookedFor) {
    const fs::path root = fs::path(::testing::TempDir()) / "ocr_missing_language";
    fs::remove_all(root);
    fs::create_directories(root / "tessdata");
    std::ofstream(root / "tessdata" / "eng.traineddata") << "data";
    fs::create_directories(root / "tessdata" / "fra.traineddata");  // a folder is no data
    EXPECT_TRUE(OcrLanguageDataPresent(root.string(), "eng"));
    EXPECT_FALSE(OcrLanguageDataPresent(root.string(), "fra"));
    EXPECT_FALSE(OcrLanguageDataPresent(root.string(), "swe"));
    const std::string message = MissingOcrLanguageMessage(root.string(), "swe");
    EXPECT_NE(message.find("\"swe\""), std::string::npos) << message;
    EXPECT_NE(message.find((root / "tessdata" / "swe.traineddata").string()), std::string::npos)
        << message;
    fs::remove_all(root);
}

}  // namespace
