// What users see of the outputs in their folder: the usual permissions, and names that fit the
// file system however long the PDF's name is.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;
using pgrun::Names;

namespace {

const std::string kData = PAGINOR_TEST_DATA;

mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Under umask 022 every output file is 0644 and every output folder 0755, JPEG pages too.
TEST(OutputPermissions, EveryOutputGetsTheUsualModeUnderUmask022) {
    const mode_t saved = ::umask(022);
    const fs::path root = pgrun::FreshFolder("permissions");
    for (const std::string& format : pgrun::WrittenFormats()) {
        const fs::path out = root / format;
        fs::create_directories(out);
        std::string output;
        ASSERT_EQ(pgrun::Run({"--format", format, kData + "/converter_base.pdf", out.string()},
                             root / "tmp", output),
                  0)
            << format << "\n"
            << output;
        const std::vector<std::string> names = Names(out);
        ASSERT_EQ(names.size(), 1u) << format;
        const fs::path made = out / names.front();
        if (fs::is_directory(made)) {
            EXPECT_EQ(ModeOf(made), 0755u) << format;
            for (const std::string& name : Names(made))
                EXPECT_EQ(ModeOf(made / name), 0644u) << format << " " << name;
        } else {
            EXPECT_EQ(ModeOf(made), 0644u) << format;
        }
    }
    ::umask(saved);
    fs::remove_all(root);
}

bool WholeUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// A PDF whose name takes 253 bytes (83 Chinese characters and ".pdf") converts in every
// format, twice: the output names are cut at a whole character to fit, and the second one
// still gets its "(1)".
TEST(LongFileNames, ATwoHundredFiftyThreeByteNameConvertsInEveryFormat) {
    const fs::path root = pgrun::FreshFolder("long_names");
    std::string name;
    for (int i = 0; i < 83; ++i) name += "\xE6\x8A\xA5";  // 报
    name += ".pdf";
    ASSERT_EQ(name.size(), 253u);
    const fs::path input = root / name;
    fs::copy_file(kData + "/converter_base.pdf", input);
    for (const std::string& format : pgrun::WrittenFormats()) {
        const fs::path out = root / format;
        fs::create_directories(out);
        for (int run = 0; run < 2; ++run) {
            std::string output;
            EXPECT_EQ(pgrun::Run({"--format", format, input.string(), out.string()}, root / "tmp",
                                 output),
                      0)
                << format << "\n"
                << output;
        }
        const std::vector<std::string> names = Names(out);
        ASSERT_EQ(names.size(), 2u) << format;
        int numbered = 0;
        for (const std::string& made : names) {
            EXPECT_LE(made.size(), 255u) << format;
            EXPECT_TRUE(WholeUtf8(made)) << format << " " << made;
            EXPECT_EQ(made.rfind("\xE6\x8A\xA5\xE6\x8A\xA5", 0), 0u) << format;
            if (made.find("(1)") != std::string::npos) ++numbered;
            EXPECT_EQ(pgrun::OutputProblem(format, out / made), "") << format << " " << made;
        }
        EXPECT_EQ(numbered, 1) << format;
    }
    fs::remove_all(root);
}

}  // namespace
