// Pages the PDF engine gives up on, through pgconvert in every format: the job goes on (exit 0)
// with one page warning that names the page, the engine's reason and what the page keeps, and
// its output is read by the format's consumer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/checkout_paths.h"
#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;

namespace {

const std::string kData = PAGINOR_TEST_DATA;

// A fixture of tests/data/broken_pages: page 2 draws "Drawn before the fault.", the fault, then
// "Drawn after the fault.".
struct BrokenPage {
    const char* name;
    const char* what;  // the warning up to the engine's reason
    const char* kept;  // the warning after it
    bool keepsBefore;  // page 2's text before the fault is in the output
};

const BrokenPage kBrokenPages[] = {
    {"image_huge", "part of the page cannot be read", "what was drawn before it was kept", true},
    {"inline_image_huge", "part of the page cannot be read", "what was drawn before it was kept",
     true},
    {"type3_recursive", "part of the page cannot be read", "what was drawn before it was kept",
     true},
    {"nested_arrays", "part of the page cannot be read", "what could be read was kept", true},
    {"page_tree_loop", "the page cannot be read", "the page is left empty", false},
};

void PrintTo(const BrokenPage& page, std::ostream* out) {
    *out << page.name;
}

std::vector<std::string> PageWarnings(const std::string& output) {
    std::vector<std::string> warnings;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("pgconvert: page ", 0) == 0) warnings.push_back(line);
    return warnings;
}

std::string OutputPath(const fs::path& folder, const std::string& base, const std::string& format) {
    if (format == "csv" || format == "image") return (folder / base).string();
    return (folder / (base + "." + format)).string();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BrokenPageJob : public ::testing::TestWithParam<std::tuple<BrokenPage, std::string>> {};

TEST_P(BrokenPageJob, WarnsOfThePageAndWritesTheRest) {
    const BrokenPage& fixture = std::get<0>(GetParam());
    const std::string& format = std::get<1>(GetParam());
    const fs::path root = pgrun::FreshFolder(std::string("broken_") + fixture.name + "_" + format);
    const fs::path out = root / "out";
    fs::create_directories(out);
    std::string output;
    const int code = pgrun::Run(
        {"--format", format, kData + "/broken_pages/" + fixture.name + ".pdf", out.string()},
        root / "tmp", output);
    ASSERT_EQ(code, 0) << output;

    const std::vector<std::string> warnings = PageWarnings(output);
    ASSERT_EQ(warnings.size(), 1u) << output;
    const std::string& warning = warnings.front();
    const std::string start = std::string("pgconvert: page 2: ") + fixture.what + " (";
    const std::string end = std::string("); ") + fixture.kept;
    EXPECT_EQ(warning.rfind(start, 0), 0u) << warning;
    const bool ends = warning.size() > start.size() + end.size() &&
                      warning.compare(warning.size() - end.size(), end.size(), end) == 0;
    EXPECT_TRUE(ends) << "no engine reason or kept part: " << warning;

    const std::string path = OutputPath(out, fixture.name, format);
    EXPECT_EQ(pgrun::OutputProblem(format, path), "") << output;
    if (format == "txt") {
        const std::string text = ReadFile(path);
        EXPECT_NE(text.find("Page one is whole."), std::string::npos) << text;
        EXPECT_EQ(text.find("Drawn before the fault.") != std::string::npos, fixture.keepsBefore)
            << text;
    }
    if (format == "image")
        EXPECT_EQ(pgrun::Names(path), (std::vector<std::string>{"1.jpeg", "2.jpeg"}));
    EXPECT_TRUE(pgrun::Names(root / "tmp").empty());
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, BrokenPageJob,
                         ::testing::Combine(::testing::ValuesIn(kBrokenPages),
                                            ::testing::ValuesIn(pgrun::WrittenFormats())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param);
                         });

}  // namespace
