// The presentation parts that list every slide, written piece by piece: a long job's package
// is whole and checked by its reader, and a part that cannot be written fails the job.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "util/paths.h"
#include "util/text_convert.h"
#include "writers/pptx/pptx_writer.h"
#include "writers/pptx/presentation_part_texts.h"
#include "zip/zip_test_files.h"

using ziptest::Quote;

namespace {

const std::string kChecks = std::string(PAGINOR_SOURCE_DIR) + "/tests/support/check_package.py";

std::vector<int32_t> Pages(int32_t count) {
    std::vector<int32_t> pages;
    for (int32_t n = 1; n <= count; ++n) pages.push_back(n);
    return pages;
}

std::string Part(const std::string& package, const std::string& name) {
    std::string pattern;  // unzip reads brackets as wildcards
    for (char c : name) {
        if (c == '[' || c == ']') pattern += '\\';
        pattern += c;
    }
    return ziptest::RunCommand("unzip -p " + Quote(package) + " " + Quote(pattern)).output;
}

// The number in `name="..."` after the first `element`.
int32_t Attribute(const std::string& xml, const std::string& element, const std::string& name) {
    const size_t at = xml.find(name + "=\"", xml.find(element));
    return at == std::string::npos ? -1 : std::stoi(xml.substr(at + name.size() + 2));
}

TEST(PptxSlideLists, ALongJobListsEverySlide) {
    ziptest::ScratchFolder scratch;
    const std::string output = scratch / "long.pptx";
    const int32_t count = 1500;
    CPptxWriter writer;
    ASSERT_TRUE(writer.Begin(output, Pages(count), scratch.Path(), PAGINOR_SOURCE_DIR,
                             testkit::FakeMeasure))
        << writer.Error();
    testkit::PageBuilder page;
    writer.WritePage(page.page(), 1);
    // The others are written empty at the finish.
    ASSERT_TRUE(writer.Finish()) << writer.Error();
    const ziptest::CommandResult check =
        ziptest::RunCommand("/usr/bin/python3 " + Quote(kChecks) + " --kind pptx " + Quote(output));
    EXPECT_EQ(check.code, 0) << check.output;

    EXPECT_TRUE(Part(output, "[Content_Types].xml") == WideToUtf8(ContentTypesXml(count)));
    const std::string rels = Part(output, "ppt/_rels/presentation.xml.rels");
    EXPECT_TRUE(rels == WideToUtf8(PresentationRelationshipsXml(count)));
    EXPECT_NE(rels.find("Id=\"rId1507\""), std::string::npos);
    const std::string presentation = Part(output, "ppt/presentation.xml");
    EXPECT_TRUE(presentation ==
                WideToUtf8(PresentationXml(count, Attribute(presentation, "<p:sldSz", "cx"),
                                           Attribute(presentation, "<p:sldSz", "cy"))));
    EXPECT_NE(presentation.find("<p:sldId id=\"1755\" r:id=\"rId1507\"/>"), std::string::npos);
}

TEST(PptxSlideLists, APartThatCannotBeWrittenFailsTheJob) {
    ziptest::ScratchFolder scratch;
    const std::string output = scratch / "out.pptx";
    CPptxWriter writer;
    ASSERT_TRUE(
        writer.Begin(output, Pages(3), scratch.Path(), PAGINOR_SOURCE_DIR, testkit::FakeMeasure));
    testkit::PageBuilder page;
    writer.WritePage(page.page(), 1);
    const std::string folder = JoinPath(scratch.Path(), kTempCreateDirName);
    ziptest::RunCommand("rm -r " + Quote(JoinPath(folder, "ppt/_rels")));
    EXPECT_FALSE(writer.Finish());
    EXPECT_EQ(writer.Error(), "cannot write the presentation parts");
    EXPECT_FALSE(ziptest::RunCommand("test -e " + Quote(output)).code == 0);
    EXPECT_FALSE(ziptest::RunCommand("test -e " + Quote(folder)).code == 0);
}

}  // namespace
