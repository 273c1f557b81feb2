#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "rtf_check.h"
#include "support/page_builder.h"
#include "util/file_helpers.h"
#include "writers/rtf/rtf_writer.h"

namespace {

using namespace testkit;
namespace fs = std::filesystem;

const std::string kStyleSheet =
    "{\\stylesheet{\\sqformat\\spriority1 Normal}{\\s1\\sbasedon0\\sqformat\\spriority1 Body "
    "Text}{\\s2\\sbasedon0\\sqformat\\spriority1 List Paragraph}{\\s3\\sbasedon0\\sqformat"
    "\\spriority1 Table Paragraph}}";
const std::string kSettings =
    "\\jexpand\\dntblnsbdb\\viewkind1\\margl0\\margr0\\margt0\\margb0\\paperw12240\\paperh15840";

class RtfWriterFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rtfwriterXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        work_ = folder_ + "/work";
        fs::create_directory(work_);
    }
    void TearDown() override { DeleteFolderTree(folder_); }

    std::string Out(const std::string& name = "out.rtf") const { return folder_ + "/" + name; }

    // Writes the pages as one job and returns the file (empty when none was written).
    std::string Convert(RtfVariant variant, std::vector<CTextPage*> pages, bool* ok = nullptr) {
        CRtfWriter writer(variant);
        EXPECT_TRUE(writer.Begin(Out(), work_, FakeMeasure));
        int n = 0;
        for (CTextPage* page : pages) writer.WritePage(*page, ++n);
        const bool done = writer.Finish();
        if (ok) *ok = done;
        EXPECT_TRUE(fs::is_empty(work_));  // the body spool is gone
        return fs::exists(Out()) ? rtftest::ReadFile(Out()) : std::string();
    }

    std::string folder_;
    std::string work_;
};

CTextLine* OneWordBlock(const std::wstring& text, const FontSpec& font = {}) {
    CTextLine* line = MakeTextLine(text, 72, 72, font);
    for (CTextBase* word : line->children) static_cast<CTextWord*>(word)->blankCount = 0;
    CTextLine* group = MakeContainer(kKindGroup, {line});
    group->lineSpacingRule = 1;
    return MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {group})});
}

TEST_F(RtfWriterFiles, EmptyPageDocumentFrame) {
    PageBuilder pb;
    EXPECT_EQ(Convert(RtfVariant::kText, {&pb.page()}), "{\\rtf1\\ansi\\ansicpg936 {\\fonttbl }" +
                                                            kStyleSheet + kSettings +
                                                            "\\sectd\\sbknone\\pard\\par}");
    EXPECT_EQ(
        Convert(RtfVariant::kOcr, {&pb.page()}),
        "{\\rtf1\\ansi\\ansicpg936 {\\fonttbl }" + kSettings + "\\sectd\\sbknone\\pard\\par}");
}

TEST_F(RtfWriterFiles, OneWordDocumentWithItsColourTable) {
    PageBuilder pb;
    pb.AddItem(OneWordBlock(L"Hi"));
    EXPECT_EQ(Convert(RtfVariant::kText, {&pb.page()}),
              "{\\rtf1\\ansi\\ansicpg936 {\\fonttbl {\\f0\\fnil\\fcharset0 Arial;}}" + kStyleSheet +
                  "{\\colortbl ;\\red0\\green0\\blue0;}" + kSettings +
                  "\\sectd\\sbknone\\pard\\f0\\fs24\\cf1\\b0\\i0\\charscalex100\\expnd0\\expndtw0 "
                  "Hi\\par}");
}

TEST_F(RtfWriterFiles, DrawingsFollowThePageBreakWord) {
    PageBuilder first;
    first.AddItem(OneWordBlock(L"a"));
    first.AddGraphic(MakeFilledRect(0, 0, 10, 10));
    PageBuilder second(300, 400);
    second.AddItem(OneWordBlock(L"b"));
    second.AddImage(MakeJpegImage(10, 10, 20, 20));
    PageBuilder third;
    third.AddImage(MakeJpegImage(10, 10, 20, 20));
    const std::string doc =
        Convert(RtfVariant::kOcr, {&first.page(), &second.page(), &third.page()});
    EXPECT_RTF_OK(doc);
    EXPECT_NE(doc.find("\\sectd\\sbknone\n{\\shp {\\*\\shpinst"), std::string::npos);
    EXPECT_NE(doc.find("\\sect\\sectd\\sbkpage\n{\\shp{\\*\\shpinst"), std::string::npos);
    // The OCR variant closes the drawings with a tiny paragraph; a page of only pictures has
    // no empty paragraph.
    EXPECT_NE(doc.find("{\\par}}}}}\n\\pard\\sl-14\\slmult0\\par"), std::string::npos);
    EXPECT_EQ(doc.substr(doc.size() - 12), "{\\par}}}}}\n}");
}

TEST_F(RtfWriterFiles, TextBoxesCarryParagraphsLinesAndTables) {
    PageBuilder pb;
    PageTextBox* para =
        pb.AddTextBox(MakeTextBox(MakeContainer(kKindParagraph, {MakeTextLine(L"para", 10, 10)})));
    PageTextBox* line = pb.AddTextBox(MakeTextBox(MakeTextLine(L"turned", 100, 100), 90));
    pb.AddTextBox(MakeTextBox(MakeGridTable({200, 220}, {200, 260}, true)));
    (void)para;
    (void)line;
    const std::string doc = Convert(RtfVariant::kText, {&pb.page()});
    EXPECT_RTF_OK(doc);
    for (const char* text : {"para", "turned", "r1c1", "txflTextFlow}{\\sv 2}"})
        EXPECT_NE(doc.find(text), std::string::npos) << text;
}

TEST_F(RtfWriterFiles, ManyScriptsAndAChineseFontNameStayAscii) {
    PageBuilder pb;
    pb.AddItem(
        OneWordBlock(L"Stra\u00DFe \u0142\u00F3d\u017A \u041C\u0438\u0440 "
                     L"\u03B1\u03B2\u03B3 \u4E2D\u6587 \U0001F600",
                     FontSpec{L"\u5B8B\u4F53"}));
    pb.AddItem(OneWordBlock(std::wstring(L"ctl\x01\x02\x1f\x7f{x}\\") + L"a\tb"));
    for (RtfVariant v : {RtfVariant::kText, RtfVariant::kOcr}) {
        const std::string doc = Convert(v, {&pb.page()});
        EXPECT_RTF_OK(doc);
        for (const char* escape : {"Stra\\u223?e", "\\u1052?\\u1080?\\u1088?", "\\u55357?\\u56832?",
                                   "{\\f0\\fnil\\fcharset0 \\u23435?\\u20307?;}"})
            EXPECT_NE(doc.find(escape), std::string::npos) << escape;
    }
}

TEST_F(RtfWriterFiles, FailuresLeaveNoFile) {
    // No pages.
    bool ok = true;
    EXPECT_EQ(Convert(RtfVariant::kText, {}, &ok), "");
    EXPECT_FALSE(ok);
    // A folder that does not exist.
    CRtfWriter writer(RtfVariant::kText);
    ASSERT_TRUE(writer.Begin(folder_ + "/missing/out.rtf", work_, FakeMeasure));
    PageBuilder pb;
    writer.WritePage(pb.page(), 1);
    EXPECT_FALSE(writer.Finish());
    EXPECT_FALSE(writer.error().empty());
    EXPECT_FALSE(fs::exists(folder_ + "/missing"));
    EXPECT_TRUE(fs::is_empty(work_));
    // No work folder for the body.
    EXPECT_FALSE(writer.Begin(Out(), folder_ + "/nowhere", FakeMeasure));
    EXPECT_FALSE(writer.Finish());
    EXPECT_FALSE(fs::exists(Out()));
}

TEST_F(RtfWriterFiles, CancelledJobIsReleasedAtTheNextBegin) {
    CRtfWriter writer(RtfVariant::kOcr);
    PageBuilder pb;
    pb.AddItem(OneWordBlock(L"left"));
    ASSERT_TRUE(writer.Begin(Out("cancelled.rtf"), work_, FakeMeasure));
    writer.WritePage(pb.page(), 1);
    ASSERT_TRUE(writer.Begin(Out(), work_, FakeMeasure));
    PageBuilder empty;
    writer.WritePage(empty.page(), 1);
    ASSERT_TRUE(writer.Finish());
    EXPECT_FALSE(fs::exists(Out("cancelled.rtf")));
    EXPECT_TRUE(fs::is_empty(work_));
    EXPECT_EQ(rtftest::ReadFile(Out()).find("Arial"), std::string::npos);
}

TEST_F(RtfWriterFiles, HugeAndTinyPagesKeepTheirSizes) {
    PageBuilder tiny(50, 50);
    tiny.AddItem(OneWordBlock(L"x"));
    PageBuilder huge(5000, 3000);
    huge.AddItem(OneWordBlock(L"y"));
    const std::string doc = Convert(RtfVariant::kText, {&tiny.page(), &huge.page()});
    EXPECT_NE(doc.find("\\paperw1000\\paperh1000"), std::string::npos);
    EXPECT_NE(doc.find("\\sbkpage\\paperw100000\\paperh60000"), std::string::npos);
}

}  // namespace
