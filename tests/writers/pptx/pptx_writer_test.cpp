// The writer object: whole packages from the real templates, checked by the PresentationML
// checks, and the failures that must leave no file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "support/checkout_paths.h"
#include "support/page_builder.h"
#include "support/sample_jpeg.h"
#include "writers/pptx/pptx_test_util.h"
#include "writers/pptx/pptx_writer.h"
#include "zip/zip_test_files.h"

using namespace testkit;
using namespace pptxtest;
using ziptest::CommandResult;
using ziptest::Quote;

namespace {

// The package checker: the checks every package shares, then the PresentationML ones.
const std::string kChecks = std::string(PAGINOR_SOURCE_DIR) + "/tests/support/check_package.py";

// stat succeeds for a folder as well as for a file, so the tests can also ask whether
// TempCreateDir is still there.
bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// One writer with a scratch folder of its own, so that tests do not share files. The output path
// is built from scratch, which must therefore stay declared above it. Part and Check read the
// package on disk, so they are of use only after Finish.
struct Job {
    ziptest::ScratchFolder scratch;
    CPptxWriter writer;
    std::string output = scratch / "out.pptx";

    // The pages are source page numbers, one for each slide in order. The program folder is the
    // one that holds Resource/PptxRes; the tests of broken templates pass another.
    bool Begin(const std::vector<int32_t>& pages, const std::string& program = PAGINOR_SOURCE_DIR) {
        return writer.Begin(output, pages, scratch.Path(), program, FakeMeasure, {});
    }

    // "[Content_Types].xml" becomes "\[Content_Types\].xml", which unzip matches literally. With
    // -p unzip writes the bare bytes of the part, so the size of a binary part can be compared
    // too.
    std::string Part(const std::string& name) const {
        std::string pattern;  // unzip reads brackets as wildcards
        for (char c : name)
            pattern += (c == '[' || c == ']') ? std::string("\\") + c : std::string(1, c);
        return ziptest::RunCommand("unzip -p " + Quote(output) + " " + Quote(pattern)).output;
    }

    CommandResult Check(bool shapesOnSlide = false) const {
        return ziptest::RunCommand("/usr/bin/python3 " + Quote(kChecks) + " --kind pptx" +
                                   (shapesOnSlide ? " --shapes-on-slide " : " ") + Quote(output));
    }
};

bool Has(const std::string& text, const std::string& needle) {
    return text.find(needle) != std::string::npos;
}

// A page of the given size with a picture, a freeform, a text box and a table in its corners.
std::unique_ptr<CTextPage> FullPage(float w, float h) {
    PageBuilder page(w, h);
    page.AddImage(MakeJpegImage(0, 0, w / 4, h / 4, 1));
    page.AddGraphic(MakeFilledRect(w / 2, 0, w / 2, h / 4, {200, 10, 10}, 2));
    // On a 50 by 50 page the text starts at y 20 and the table spans 25 to 45 down and 25 to 49
    // across, so the shapes start out inside even the smallest page tested.
    page.AddItem(MakeContainer(
        kKindBlock, {MakeContainer(kKindParagraph, {MakeTextLine(L"corner text", 1, h - 30)}),
                     MakeContainer(kKindParagraph,
                                   {MakeGridTable({h / 2, h / 2 + 20}, {w / 2, w - 1}, true)})}));
    return page.Release();
}

TEST(PptxWriter, MixedSizesPicturesAndSlides) {
    Job job;
    ASSERT_TRUE(job.Begin({1, 2, 3}));
    PageBuilder first(612, 792);
    first.AddImage(MakeJpegImage(0, 0, 10, 10, 1));
    first.AddImage(MakeJpegImage(20, 0, 10, 10, 2));
    job.writer.WritePage(first.page(), 1);
    PageBuilder second(842, 595);
    second.AddImage(MakeJpegImage(0, 0, 10, 10, 1));
    job.writer.WritePage(second.page(), 2);
    PageBuilder third(100, 100);
    job.writer.WritePage(third.page(), 3);
    ASSERT_TRUE(job.writer.Finish()) << job.writer.Error();
    const CommandResult check = job.Check();
    EXPECT_EQ(check.code, 0) << check.output;
    // All slides share one size, which takes the largest width and the largest height separately:
    // 842 from the second page and 792 from the first, at 12700 EMU to the point.
    EXPECT_TRUE(Has(job.Part("ppt/presentation.xml"), "<p:sldSz cx=\"" +
                                                          std::to_string(842 * 12700) + "\" cy=\"" +
                                                          std::to_string(792 * 12700) + "\"/>"));
    // Pictures are numbered through the whole job: the first slide takes image1 and image2, so the
    // second slide's only picture is image3.
    EXPECT_TRUE(Has(job.Part("ppt/slides/_rels/slide2.xml.rels"), "../media/image3.jpeg"));
    EXPECT_EQ(job.Part("ppt/media/image3.jpeg").size(), SampleJpeg().size());
    EXPECT_TRUE(Has(job.Part("[Content_Types].xml"), "/ppt/slides/slide3.xml"));
    // Shape ids run on through the job.
    EXPECT_TRUE(Has(job.Part("ppt/slides/slide2.xml"), "name=\"Picture 4\""));
    EXPECT_FALSE(Exists(job.scratch / "TempCreateDir"));
}

// Link targets are source page numbers and have to be turned into slide positions. The job holds
// pages 3 and 5, so a link to 5 leads to slide 2, while page 4 is not in the job and its words
// stay plain text.
TEST(PptxWriter, PageRangeLinksJumpToSlides) {
    Job job;
    ASSERT_TRUE(job.Begin({3, 5}));
    PageBuilder page;
    CTextLine* line = MakeTextLine(L"to five to four", 10, 10);
    // The line has a child for each of its four words, and the loop steps through them beside the
    // targets: the first two link to page 5, the last two to page 4.
    auto words = line->children.begin();
    for (const wchar_t* target : {L"5", L"5", L"4", L"4"}) {
        auto* word = static_cast<CTextWord*>(*words++);
        word->linkKind = kLinkPage;
        word->linkTarget = target;
    }
    page.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {line})}));
    // WritePage takes the position in the job, counted from 1, not the source page number: page 3
    // is written as 1 and page 5 as 2.
    job.writer.WritePage(page.page(), 1);
    PageBuilder last;
    job.writer.WritePage(last.page(), 2);
    ASSERT_TRUE(job.writer.Finish());
    EXPECT_EQ(job.Check().code, 0) << job.Check().output;
    const std::string rels = job.Part("ppt/slides/_rels/slide1.xml.rels");
    EXPECT_TRUE(Has(rels, "Target=\"slide2.xml\""));
    EXPECT_FALSE(Has(rels, "slide4"));
    const std::string slide = job.Part("ppt/slides/slide1.xml");
    EXPECT_TRUE(Has(slide, "<a:t>four</a:t>"));
    // The inner searches step past "five" to the second "to", the first word aimed at page 4; no
    // slide jump may follow from there.
    EXPECT_EQ(slide.find("hlinksldjump", slide.find("<a:t>to</a:t>", slide.find("five"))),
              std::string::npos);
}

// Pages outside the format's slide sizes: valid sizes, and every shape stays on its slide.
TEST(PptxWriter, TinyAndHugePages) {
    struct Case {
        float w, h;
        int cx, cy;
    };
    // 50 points are 635000 EMU, below the smallest side of 914400, so both sides are raised to it.
    // 5000 points would be 63500000, so the page shrinks by 0.8064 to the largest side of
    // 51206400; the height shrinks by the same factor, and the expected value is one below the
    // exact 30723840.
    for (const Case& c : {Case{50, 50, 914400, 914400}, Case{5000, 3000, 51206400, 30723839}}) {
        Job job;
        ASSERT_TRUE(job.Begin({1}));
        // The page FullPage returns is a temporary that lives until the end of this statement,
        // long enough for WritePage.
        job.writer.WritePage(*FullPage(c.w, c.h), 1);
        ASSERT_TRUE(job.writer.Finish());
        const CommandResult check = job.Check(true);
        EXPECT_EQ(check.code, 0) << c.w << "\n" << check.output;
        EXPECT_TRUE(Has(job.Part("ppt/presentation.xml"), "<p:sldSz cx=\"" + std::to_string(c.cx) +
                                                              "\" cy=\"" + std::to_string(c.cy)))
            << c.w;
    }
}

TEST(PptxWriter, HugePageScalesFontsToo) {
    Job job;
    ASSERT_TRUE(job.Begin({1}));
    // 8064 points are 102412800 EMU, twice the largest side, so the scale is exactly one half. The
    // 20-point font becomes 10 points, written as sz 1000 in hundredths, and the offset of 100
    // points becomes 50, which is 635000 EMU.
    PageBuilder page(8064, 1000);
    FontSpec font;
    font.size = 20;
    page.AddItem(MakeContainer(
        kKindBlock, {MakeContainer(kKindParagraph, {MakeTextLine(L"big", 100, 100, font)})}));
    job.writer.WritePage(page.page(), 1);
    ASSERT_TRUE(job.writer.Finish());
    const std::string slide = job.Part("ppt/slides/slide1.xml");
    EXPECT_TRUE(Has(slide, "sz=\"1000\""));
    EXPECT_TRUE(Has(slide, "<a:off x=\"635000\" y=\"635000\"/>"));
}

TEST(PptxWriter, ControlCharactersGiveValidXml) {
    Job job;
    ASSERT_TRUE(job.Begin({1}));
    PageBuilder page;
    CTextLine* line = MakeTextLine(L"bell tab", 10, 10);
    // XML 1.0 allows none of U+0007, U+000B and U+FFFE, even as character references, so they must
    // be dropped, leaving "bell". The first escape ends before the l because l is no hex digit.
    static_cast<CTextWord*>(line->children.front())->text = L"be\x07ll\x0b\xfffe";
    page.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {line})}));
    job.writer.WritePage(page.page(), 1);
    ASSERT_TRUE(job.writer.Finish());
    EXPECT_EQ(job.Check().code, 0) << job.Check().output;
    EXPECT_TRUE(Has(job.Part("ppt/slides/slide1.xml"), "<a:t>bell</a:t>"));
}

TEST(PptxWriter, LargePictureArrivesIntact) {
    Job job;
    ASSERT_TRUE(job.Begin({1}));
    PageBuilder page;
    PageImage* image = page.AddImage(MakeJpegImage(0, 0, 100, 100, 1));
    const std::size_t size = 20u << 20;
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    // The fixed seed gives the same 20 MiB on every run, and random bytes hardly compress, so
    // nearly the full size has to pass through the package.
    std::mt19937 random(7);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(random());
    // The start is overwritten with a real JPEG, so the data still opens with valid JPEG headers.
    std::copy(SampleJpeg().begin(), SampleJpeg().end(), bytes.get());
    image->pixels = std::move(bytes);
    image->byteCount = static_cast<int32_t>(size);
    // The reference copy is saved before the page goes to the writer, so it does not depend on
    // what WritePage does with the picture.
    const std::string original = job.scratch / "original.jpeg";
    ziptest::WriteFile(original,
                       std::vector<uint8_t>(image->pixels.get(), image->pixels.get() + size));
    job.writer.WritePage(page.page(), 1);
    ASSERT_TRUE(job.writer.Finish());
    // The exit code of a pipeline is that of its last command, here cmp, which fails at the first
    // differing byte or when one side is shorter.
    const CommandResult same = ziptest::RunCommand(
        "unzip -p " + Quote(job.output) + " ppt/media/image1.jpeg | cmp - " + Quote(original));
    EXPECT_EQ(same.code, 0) << same.output;
}

TEST(PptxWriter, ThumbnailFromThePageImage) {
    Job job;
    ASSERT_TRUE(job.Begin({1}));
    PageBuilder page;
    // The thumbnail comes from the file this path names, so the file has to exist before the page
    // is written. The equal size shows that the picture goes in as it is, without being scaled.
    page.page().imagePath = job.scratch / "page.jpg";
    ziptest::WriteFile(page.page().imagePath, SampleJpeg());
    job.writer.WritePage(page.page(), 1);
    ASSERT_TRUE(job.writer.Finish());
    EXPECT_EQ(job.Part("docProps/thumbnail.jpeg").size(), SampleJpeg().size());
}

// Begin fixes the number of slides. Position 2 never gets a page, so Finish has to supply a
// complete empty slide for it, or the package would lack a slide it was begun with.
TEST(PptxWriter, UnwrittenSlideIsWrittenEmpty) {
    Job job;
    ASSERT_TRUE(job.Begin({1, 2}));
    PageBuilder page;
    job.writer.WritePage(page.page(), 1);
    job.writer.WritePage(page.page(), 7);  // not a position of the job: ignored
    ASSERT_TRUE(job.writer.Finish());
    EXPECT_EQ(job.Check().code, 0) << job.Check().output;
    EXPECT_TRUE(Has(job.Part("ppt/slides/slide2.xml"), "</p:sld>"));
}

// Each block has a fresh Job, so one failure cannot colour the next. They fail in turn at Begin,
// at Finish and through Abort; where Finish is called it must return false and leave no output.
TEST(PptxWriter, FailuresLeaveNoFile) {
    {
        Job job;
        EXPECT_FALSE(job.Begin({}));
        EXPECT_TRUE(Has(job.writer.Error(), "no pages")) << job.writer.Error();
        EXPECT_FALSE(job.writer.Finish());
        EXPECT_FALSE(Exists(job.output));
    }
    {
        Job job;
        EXPECT_FALSE(job.Begin({1}, job.scratch / "nowhere"));
        EXPECT_TRUE(Has(job.writer.Error(), "templates")) << job.writer.Error();
        EXPECT_FALSE(job.writer.Finish());
        EXPECT_FALSE(Exists(job.output));
        EXPECT_FALSE(Exists(job.scratch / "TempCreateDir"));
    }
    {
        // A template without its master is no template.
        Job job;
        const std::string program = job.scratch / "program";
        // The templates are copied into the scratch folder, so the checkout keeps its master. The
        // && chain runs rm only after the copy has succeeded.
        ziptest::RunCommand("mkdir -p " + Quote(program) + " && cp -r " +
                            Quote(std::string(PAGINOR_SOURCE_DIR) + "/Resource") + " " +
                            Quote(program) + " && rm " +
                            Quote(program + "/Resource/PptxRes/ppt/slideMasters/slideMaster1.xml"));
        EXPECT_FALSE(job.Begin({1}, program));
        EXPECT_TRUE(Has(job.writer.Error(), "slideMaster1.xml")) << job.writer.Error();
    }
    {
        Job job;
        // A missing output folder does not stop Begin; the failure shows at Finish, which must
        // still remove the working folder.
        job.output = job.scratch / "missing/out.pptx";
        ASSERT_TRUE(job.Begin({1}));
        PageBuilder page;
        job.writer.WritePage(page.page(), 1);
        EXPECT_FALSE(job.writer.Finish());
        EXPECT_FALSE(Exists(job.output));
        EXPECT_FALSE(Exists(job.scratch / "TempCreateDir"));
    }
    {
        Job job;
        ASSERT_TRUE(job.Begin({1}));
        PageBuilder page;
        job.writer.WritePage(page.page(), 1);
        // Abort removes the working folder at once, without waiting for Finish, and ends the job,
        // so the Finish after it has nothing to complete.
        job.writer.Abort();
        EXPECT_FALSE(Exists(job.scratch / "TempCreateDir"));
        EXPECT_FALSE(job.writer.Finish());
        EXPECT_FALSE(Exists(job.output));
    }
}

// The second Begin comes with neither Finish nor Abort before it. It must drop the picture already
// stored for the first job, or that would turn up in a package whose only slide is empty.
TEST(PptxWriter, NextJobStartsAfresh) {
    Job job;
    ASSERT_TRUE(job.Begin({1}));
    PageBuilder page;
    page.AddImage(MakeJpegImage(0, 0, 10, 10, 1));
    job.writer.WritePage(page.page(), 1);
    // A cancelled job is followed by the next begin.
    ASSERT_TRUE(job.Begin({1}));
    PageBuilder empty;
    job.writer.WritePage(empty.page(), 1);
    ASSERT_TRUE(job.writer.Finish());
    EXPECT_EQ(job.Check().code, 0) << job.Check().output;
    EXPECT_FALSE(Has(ziptest::RunCommand("unzip -l " + Quote(job.output)).output, "media/image"));
}

}  // namespace
