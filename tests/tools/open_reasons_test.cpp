// Documents whose opening once gave a reason that misled: a page tree nested deeper than the
// engine follows keeps its other pages and says how deep it nests, one nested as deep as the
// engine follows is read whole, a negative page count is read past, and encryption by a
// method the engine does not know is said to be that, not damage.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/checkout_paths.h"
#include "support/test_files.h"
#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(PAGINOR_TEST_DATA) + "/open_reasons/";

struct OpenReasonCase {
    const char* name;
    int code;                         // pgconvert's exit code
    std::vector<std::string> lines;   // the lines on the standard error that start "pgconvert: "
    std::vector<std::string> text;    // in the TXT output
    std::vector<std::string> absent;  // not in it
};

const char kTooDeep[] =
    "pgconvert: page 1: the page cannot be read (its page tree nests more than 100 levels deep); "
    "the page is left empty";

// The job's last word on the page it could not read.
const char kOneUnread[] = "pgconvert: 1 of the 2 pages could not be read and was written empty";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> ToolLines(const std::string& output) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = output.find('\n', at)) != std::string::npos; at = end + 1)
        if (output.compare(at, 11, "pgconvert: ") == 0)
            lines.push_back(output.substr(at, end - at));
    return lines;
}

TEST(OpenReasons, EachDocumentSaysWhatItIs) {
    const std::string unsupported = " is encrypted by a method that is not supported";
    const OpenReasonCase cases[] = {
        {"deep_tree_100", 0, {}, {"Found 100 levels down.", "Second page at the top."}, {}},
        {"deep_tree_150", 0, {kTooDeep, kOneUnread}, {"Second page at the top."}, {"Found"}},
        {"deep_tree_1000", 0, {kTooDeep, kOneUnread}, {"Second page at the top."}, {"Found"}},
        {"count_negative", 0, {}, {"The count says minus seven."}, {}},
        {"encrypt_unknown_filter",
         1,
         {"pgconvert: " + kFixtures + "encrypt_unknown_filter.pdf" + unsupported},
         {},
         {}},
        {"encrypt_revision_99",
         1,
         {"pgconvert: " + kFixtures + "encrypt_revision_99.pdf" + unsupported},
         {},
         {}},
        {"encrypt_version_9",
         1,
         {"pgconvert: " + kFixtures + "encrypt_version_9.pdf" + unsupported},
         {},
         {}},
    };
    for (const OpenReasonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed however the case ends, its early end for a failed job included.
        const testkit::OwnFolder own(std::string("open_reasons_") + c.name + "_" +
                                     std::to_string(::getpid()));
        const fs::path& root = own.path();
        const fs::path out = root / "out";
        fs::create_directories(out);
        std::string output;
        const int code = pgrun::Run({"--format", "txt", kFixtures + c.name + ".pdf", out.string()},
                                    root / "tmp", output);
        EXPECT_EQ(code, c.code) << output;
        EXPECT_EQ(ToolLines(output), c.lines) << output;
        const fs::path txt = out / (std::string(c.name) + ".txt");
        if (c.code != 0) {
            EXPECT_TRUE(fs::is_empty(out)) << output;
            continue;
        }
        const std::string text = ReadFile(txt);
        for (const std::string& wanted : c.text)
            EXPECT_NE(text.find(wanted), std::string::npos) << wanted << " not in " << text;
        for (const std::string& unwanted : c.absent)
            EXPECT_EQ(text.find(unwanted), std::string::npos) << unwanted << " in " << text;
    }
}

}  // namespace
