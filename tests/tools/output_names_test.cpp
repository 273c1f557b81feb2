// What users see of the outputs in their folder: the usual permissions, and names that fit the
// file system however long the PDF's name is.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/checkout_paths.h"
#include "support/run_command.h"
#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;
using pgrun::Names;

namespace {

const std::string kData = PAGINOR_TEST_DATA;

mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The one output of a job in `out` and the modes of it and of what it holds; empty when the job
// failed or left more or less than one entry.
struct Made {
    mode_t mode = 0;
    std::vector<mode_t> inside;  // of each file in an output folder
};

Made ConvertAndStat(const std::string& format, const fs::path& out, const fs::path& tmp,
                    int umask) {
    fs::create_directories(out);
    pgrun::Launch launch;
    launch.umask = umask;
    std::string output;
    EXPECT_EQ(pgrun::Run({"--format", format, kData + "/converter_base.pdf", out.string()}, tmp,
                         output, launch),
              0)
        << format << "\n"
        << output;
    const std::vector<std::string> names = Names(out);
    EXPECT_EQ(names.size(), 1u) << format;
    if (names.size() != 1) return {};
    const fs::path made = out / names.front();
    Made result;
    result.mode = ModeOf(made);
    if (fs::is_directory(made))
        for (const std::string& name : Names(made)) result.inside.push_back(ModeOf(made / name));
    return result;
}

// Every output, JPEG pages and sheets in an output folder too, gets what any program's new file
// (0666) or folder (0777) gets under the umask of the run.
TEST(OutputPermissions, EveryOutputGetsTheModeTheUmaskGives) {
    struct Case {
        int umask;
        mode_t file;
        mode_t folder;
    };
    const Case cases[] = {{022, 0644, 0755}, {077, 0600, 0700}, {027, 0640, 0750}};
    const fs::path root = pgrun::FreshFolder("permissions");
    for (const Case& c : cases) {
        for (const std::string& format : pgrun::WrittenFormats()) {
            const std::string what = format + " umask 0" + std::to_string(c.umask);
            const Made made = ConvertAndStat(format, root / (std::to_string(c.umask) + format),
                                             root / "tmp", c.umask);
            const bool folder = format == "csv" || format == "image";
            EXPECT_EQ(made.mode, folder ? c.folder : c.file) << what;
            EXPECT_EQ(made.inside.empty(), !folder) << what;
            for (const mode_t inside : made.inside) EXPECT_EQ(inside, c.file) << what;
        }
    }
    fs::remove_all(root);
}

// A default ACL on the output folder decides in place of the umask, as for any program's file:
// group members may read what lands in the shared folder, though the umask is 077.
TEST(OutputPermissions, TheOutputFolderDefaultAclGivesTheModes) {
    const fs::path root = pgrun::FreshFolder("default_acl");
    for (const std::string& format : pgrun::WrittenFormats()) {
        const fs::path out = root / format;
        fs::create_directories(out);
        const testkit::CommandResult acl = testkit::RunCommand(
            "setfacl -d -m u::rwx,g::r-x,o::--- " + testkit::ShellQuote(out.string()) + " 2>&1");
        if (!acl.exited || acl.code != 0) GTEST_SKIP() << "no default ACL here: " << acl.output;
        const Made made = ConvertAndStat(format, out, root / "tmp", 077);
        const bool folder = format == "csv" || format == "image";
        EXPECT_EQ(made.mode, folder ? 0750u : 0640u) << format;
        for (const mode_t inside : made.inside) EXPECT_EQ(inside, 0640u) << format;
    }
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

// A folder so deep that the staging name fits under PATH_MAX and the full output name does not:
// the final create fails with ENAMETOOLONG, as on a file system that takes fewer bytes than it
// reports, and the name is cut shorter until it fits, never to nothing.
TEST(LongFileNames, ANameRefusedAsTooLongIsCutShorterAndClaimed) {
    const fs::path root = pgrun::FreshFolder("too_long");
    const std::string base(200, 'a');
    const fs::path input = root / (base + ".pdf");
    fs::copy_file(kData + "/converter_base.pdf", input);
    fs::path deep = root;
    while (deep.string().size() < 3970 - 241) deep /= std::string(240, 'd');
    deep /= std::string(3970 - deep.string().size() - 1, 'e');
    ASSERT_EQ(deep.string().size(), 3970u);
    for (const std::string format : {"docx", "txt", "epub"}) {
        const fs::path out = deep / format;
        fs::create_directories(out);
        std::string output;
        ASSERT_EQ(
            pgrun::Run({"--format", format, input.string(), out.string()}, root / "tmp", output), 0)
            << format << "\n"
            << output;
        const std::vector<std::string> names = Names(out);
        ASSERT_EQ(names.size(), 1u) << format;
        const std::string& made = names.front();
        const std::string extension = "." + format;
        EXPECT_LT(made.size(), base.size() + extension.size()) << made;
        EXPECT_GT(made.size(), extension.size()) << made;
        EXPECT_EQ(made, base.substr(0, made.size() - extension.size()) + extension);
        EXPECT_LE((out / made).string().size(), 4095u);
        EXPECT_EQ(pgrun::OutputProblem(format, out / made), "") << format;
        EXPECT_NE(output.find("output " + (out / made).string()), std::string::npos) << output;
    }
    fs::remove_all(root);
}

}  // namespace
