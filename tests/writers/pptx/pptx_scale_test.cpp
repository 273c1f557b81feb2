// The presentation parts that list every slide, written piece by piece: a long job's package
// is whole and checked by its reader, and a part that cannot be written fails the job.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/checkout_paths.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "support/xml_elements.h"
#include "util/paths.h"
#include "writers/pptx/pptx_writer.h"
#include "zip/zip_test_files.h"

using ziptest::Quote;

namespace {

// Drives whole CPptxWriter jobs and judges them from outside the writer. The long job goes through
// Begin, a single WritePage and Finish; a Python checker then examines the package, and the parts
// that name the slides are unpacked with unzip, parsed and compared by slide name, relationship id
// and slide id. The short job loses a folder between WritePage and Finish, and has to fail and
// leave nothing behind. Each test works in its own scratch folder.
const std::string kChecks = std::string(PAGINOR_SOURCE_DIR) + "/tests/support/check_package.py";

std::vector<int32_t> Pages(int32_t count) {
    std::vector<int32_t> pages;
    for (int32_t n = 1; n <= count; ++n) pages.push_back(n);
    return pages;
}

// Unpacks one part to standard output and returns it as text; "[Content_Types].xml" is asked for
// as "\[Content_Types\].xml". The command's exit code is dropped, so an absent part shows only in
// what the caller reads.
std::string Part(const std::string& package, const std::string& name) {
    std::string pattern;  // unzip reads brackets as wildcards
    for (char c : name) {
        if (c == '[' || c == ']') pattern += '\\';
        pattern += c;
    }
    return ziptest::RunCommand("unzip -p " + Quote(package) + " " + Quote(pattern)).output;
}

std::string Text(const pugi::xml_node& node, const char* attribute) {
    return node.attribute(attribute).value();
}

TEST(PptxSlideLists, ALongJobListsEverySlide) {
    ziptest::ScratchFolder scratch;
    const std::string output = scratch / "long.pptx";
    const int32_t count = 1500;
    CPptxWriter writer;
    ASSERT_TRUE(writer.Begin(output, Pages(count), scratch.Path(), PAGINOR_SOURCE_DIR,
                             testkit::FakeMeasure, {}))
        << writer.Error();
    testkit::PageBuilder page;
    writer.WritePage(page.page(), 1);
    // The others are written empty at the finish.
    ASSERT_TRUE(writer.Finish()) << writer.Error();
    const ziptest::CommandResult check =
        ziptest::RunCommand("/usr/bin/python3 " + Quote(kChecks) + " --kind pptx " + Quote(output));
    EXPECT_EQ(check.code, 0) << check.output;

    // The parts, read back by an XML parser: every slide once, in order, under its id and
    // relationship.
    pugi::xml_document types;
    ASSERT_TRUE(testkit::ParseXml(Part(output, "[Content_Types].xml"), types));
    std::vector<std::string> slideParts;
    for (const pugi::xml_node& node : testkit::ElementsNamed(types, "Override")) {
        const std::string part = Text(node, "PartName");
        // Searching backwards from position 0 can match only at the start, and the closing slash
        // keeps out names such as "/ppt/slideLayouts/".
        if (part.rfind("/ppt/slides/", 0) == 0) slideParts.push_back(part);
    }
    ASSERT_EQ(slideParts.size(), size_t(count));
    for (int32_t k = 1; k <= count; ++k)
        ASSERT_EQ(slideParts[k - 1], "/ppt/slides/slide" + std::to_string(k) + ".xml") << k;

    pugi::xml_document rels;
    ASSERT_TRUE(testkit::ParseXml(Part(output, "ppt/_rels/presentation.xml.rels"), rels));
    std::map<std::string, std::string> targets;  // by relationship id
    for (const pugi::xml_node& node : testkit::ElementsNamed(rels, "Relationship"))
        EXPECT_TRUE(targets.emplace(Text(node, "Id"), Text(node, "Target")).second)
            << Text(node, "Id") << " twice";
    // 1500 slides and 6 others make 1506. The count is taken before the lookups with [] below,
    // since those would add an entry for an absent id.
    EXPECT_EQ(targets.size(), size_t(count) + 6);  // and the master, settings, theme and styles
    EXPECT_EQ(targets["rId1"], "slideMasters/slideMaster1.xml");

    pugi::xml_document presentation;
    ASSERT_TRUE(testkit::ParseXml(Part(output, "ppt/presentation.xml"), presentation));
    const auto slides = testkit::ElementsNamed(presentation, "p:sldId");
    ASSERT_EQ(slides.size(), size_t(count));
    std::map<std::string, int> ids;
    for (int32_t k = 1; k <= count; ++k) {
        const pugi::xml_node& slide = slides[k - 1];
        // The k-th list entry is followed through its relationship id to a target, so a swapped id
        // or a swapped entry fails here.
        ASSERT_EQ(targets[Text(slide, "r:id")], "slides/slide" + std::to_string(k) + ".xml") << k;
        // Slide ids are unique and at least 256.
        ASSERT_GE(std::stoi(Text(slide, "id")), 256) << k;
        ASSERT_TRUE(ids.emplace(Text(slide, "id"), k).second) << k;
    }
}

TEST(PptxSlideLists, APartThatCannotBeWrittenFailsTheJob) {
    ziptest::ScratchFolder scratch;
    const std::string output = scratch / "out.pptx";
    CPptxWriter writer;
    ASSERT_TRUE(writer.Begin(output, Pages(3), scratch.Path(), PAGINOR_SOURCE_DIR,
                             testkit::FakeMeasure, {}));
    testkit::PageBuilder page;
    writer.WritePage(page.page(), 1);
    const std::string folder = JoinPath(scratch.Path(), kTempCreateDirName);
    // The folder goes after the page is written, so the failure arises in Finish, which has the
    // presentation's relationships to put there.
    ziptest::RunCommand("rm -r " + Quote(JoinPath(folder, "ppt/_rels")));
    EXPECT_FALSE(writer.Finish());
    EXPECT_EQ(writer.Error(), "cannot write the presentation parts");
    // "test -e" exits with 0 when the path exists, so after the failed Finish neither the package
    // nor the temporary folder may remain.
    EXPECT_FALSE(ziptest::RunCommand("test -e " + Quote(output)).code == 0);
    EXPECT_FALSE(ziptest::RunCommand("test -e " + Quote(folder)).code == 0);
}

}  // namespace
