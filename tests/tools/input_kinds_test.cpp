// Inputs that are not regular files: pgconvert refuses them by name before opening them for
// reading, so a FIFO with no writer never holds it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/checkout_paths.h"
#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;
using pgrun::Names;

namespace {

const std::string kData = PAGINOR_TEST_DATA;
constexpr char kNotRegular[] = "is not a regular file (a pipe, a device or a socket), not a PDF";

// A FIFO nobody writes to, a link to it, and a device, in every format: exit 1 at once with the
// reason, nothing written.
TEST(NonRegularInputs, AreRefusedByNameInEveryFormat) {
    const fs::path root = pgrun::FreshFolder("non_regular");
    const fs::path fifo = root / "waiting.pdf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(fifo, root / "link.pdf");
    const fs::path out = root / "out";
    fs::create_directories(out);
    for (const fs::path& input : {fifo, root / "link.pdf", fs::path("/dev/null")}) {
        for (const std::string& format : pgrun::WrittenFormats()) {
            std::string output;
            EXPECT_EQ(pgrun::Run({"--format", format, input.string(), out.string()}, root / "tmp",
                                 output),
                      1)
                << input << " " << format << "\n"
                << output;
            EXPECT_NE(output.find(input.string() + " " + kNotRegular), std::string::npos) << output;
            EXPECT_TRUE(Names(out).empty()) << format;
        }
    }
    fs::remove_all(root);
}

// `pgconvert <(cat x.pdf)`: the path exists, as a pipe; it is no missing file.
TEST(NonRegularInputs, AProcessSubstitutionIsAPipeNotAMissingFile) {
    const fs::path root = pgrun::FreshFolder("process_substitution");
    fs::create_directories(root / "out");
    pgrun::Launch launch;
    launch.script = "\"$PGCONVERT\" <(cat '" + kData + "/converter_base.pdf') '" +
                    (root / "out").string() + "'";
    pgrun::Child child({}, root / "tmp", launch);
    EXPECT_EQ(child.Finish(), 1) << child.Output();
    EXPECT_NE(child.Output().find(kNotRegular), std::string::npos) << child.Output();
    EXPECT_EQ(child.Output().find("no such file"), std::string::npos) << child.Output();
    fs::remove_all(root);
}

// A link to a PDF is followed as always.
TEST(NonRegularInputs, ALinkToAPdfConverts) {
    const fs::path root = pgrun::FreshFolder("link_to_pdf");
    fs::create_symlink(kData + "/converter_base.pdf", root / "link.pdf");
    fs::create_directories(root / "out");
    std::string output;
    EXPECT_EQ(pgrun::Run({"--format", "txt", (root / "link.pdf").string(), (root / "out").string()},
                         root / "tmp", output),
              0)
        << output;
    EXPECT_EQ(Names(root / "out"), std::vector<std::string>{"link.txt"});
    fs::remove_all(root);
}

}  // namespace
