#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "rtf_check.h"
#include "support/page_builder.h"
#include "support/sample_jpeg.h"
#include "util/file_helpers.h"
#include "util/job_signals.h"
#include "writers/rtf/rtf_job_writer.h"
#include "writers/rtf/rtf_slanted_text.h"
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
    std::string Convert(RtfVariant variant, std::vector<CTextPage*> pages, bool* ok = nullptr,
                        int layoutMode = 1) {
        CRtfWriter writer(variant);
        EXPECT_TRUE(writer.Begin(Out(), work_, FakeMeasure, layoutMode, {}));
        int n = 0;
        for (CTextPage* page : pages) writer.WritePage(*page, ++n);
        const bool done = writer.Finish();
        if (ok) *ok = done;
        EXPECT_TRUE(fs::is_empty(work_));  // the body spool is gone
        if (!fs::exists(Out())) return {};
        const std::string doc = rtftest::ReadFile(Out());
        EXPECT_RTF_OK(doc);
        return doc;
    }

    std::string folder_;
    std::string work_;
};

CTextLine* OneWordBlock(const std::wstring& text, const FontSpec& font = {}, float at = 72) {
    CTextLine* line = MakeTextLine(text, at, at, font);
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

// A table leaves its paragraph open; a section break must not be what closes it (LibreOffice
// would set an empty line of the default size above the table), on the page or at the next
// page's break, nor may the document end with it open.
TEST_F(RtfWriterFiles, ATablesOpenParagraphIsEndedBeforeEverySectionBreak) {
    auto tableBlock = [] {
        CTextLine* column =
            MakeContainer(kKindParagraph, {MakeGridTable({100, 120, 140}, {50, 150, 250}, true)});
        return MakeContainer(kKindBlock, {column});
    };
    auto spacer = [] {
        auto* blank = new CTextLine(kKindGroup);
        blank->paragraphFormat = true;
        blank->lineSpacingRule = 2;
        blank->lineSpacing = 10;
        return blank;
    };
    PageBuilder first;  // ends with a table: the next page's break follows it
    first.AddItem(spacer());
    first.AddItem(tableBlock());
    PageBuilder second;  // a table, then a blank section on the same page
    second.AddItem(tableBlock());
    second.AddItem(spacer());
    PageBuilder third;  // ends the document with a table
    third.AddItem(tableBlock());
    const std::string doc =
        Convert(RtfVariant::kText, {&first.page(), &second.page(), &third.page()});
    const std::string open = "\\row\\pard\\pard\\sl-2\\slmult0";
    for (const std::string& next :
         {std::string("\\par\\sect\\sectd\\sbkpage"),
          std::string("\\par\\sect\\sectd\\sbknone\\pard\\sl-200"), std::string("\\par}")})
        EXPECT_NE(doc.find(open + next), std::string::npos) << next << " in " << doc;
    EXPECT_EQ(doc.find("\\slmult0\\sect"), std::string::npos) << doc;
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
    EXPECT_NE(doc.find("ffd9}}}}}\\pard\\sl-14\\slmult0\\par"), std::string::npos);
    EXPECT_EQ(doc.substr(doc.size() - 10), "ffd9}}}}}}");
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

// The value of a shape property, or empty.
std::string PropertyValue(const std::string& doc, const std::string& name) {
    const std::string key = "{\\sn " + name + "}{\\sv ";
    const size_t at = doc.find(key);
    if (at == std::string::npos) return {};
    const size_t start = at + key.size();
    return doc.substr(start, doc.find('}', start) - start);
}

// Slanted text is a level text box in a square group turned about its centre, clockwise by the
// reverse of its angle, behind the text: never a vertical flow or a text path, so its words stay
// text. Outline runs say so.
TEST_F(RtfWriterFiles, SlantedTextIsALevelBoxInATurnedGroup) {
    PageBuilder pb;
    CTextLine* slanted = MakeTextLine(L"DRAFT", 100, 300);
    AsWord(slanted->children.front())->outline = true;
    pb.AddTextBox(MakeTextBox(MakeContainer(kKindParagraph, {slanted}), 45));
    CTextLine* block = OneWordBlock(L"hollow");
    const auto* paragraph = AsLine(block->members.front());
    const auto* group = AsLine(paragraph->members.front());
    AsWord(AsLine(group->members.front())->children.front())->outline = true;
    pb.AddItem(block);
    const std::string doc = Convert(RtfVariant::kText, {&pb.page()});
    EXPECT_RTF_OK(doc);
    const size_t turned = doc.find("{\\shpgrp");
    ASSERT_NE(turned, std::string::npos);
    EXPECT_NE(doc.find("{\\shptxt", turned), std::string::npos);
    EXPECT_NE(doc.find("DRAFT", turned), std::string::npos);
    EXPECT_EQ(PropertyValue(doc, "rotation"), "-2949120");
    EXPECT_EQ(PropertyValue(doc, "groupRight"), PropertyValue(doc, "groupBottom"));
    EXPECT_FALSE(PropertyValue(doc, "relTop").empty());
    for (const char* text : {"{\\sn fBehindDocument}{\\sv 1}", "\\outl"})
        EXPECT_NE(doc.find(text), std::string::npos) << text;
    for (const char* text : {"txflTextFlow", "{\\sn shapeType}{\\sv 136}"})
        EXPECT_EQ(doc.find(text), std::string::npos) << text;
}

// Slanted text lies in its page's first-page footer, whose drawings word processors put behind
// the body's text; a later page has none of its own and takes none over, and a document without
// slanted text has none. A page whose text reaches within the footer's least height of its
// bottom puts its slanted text in its first-page header, or, after a page with a first-page
// footer, in the body. Per page: 'F' footer with the turned group, 'H' header with it, 'E' empty
// footer, 'B' turned group in the body, '-' neither.
TEST_F(RtfWriterFiles, SlantedTextLiesInItsPagesFooter) {
    struct Page {
        bool slanted;
        float textAt;
    };
    const struct {
        std::vector<Page> pages;
        const char* want;
    } cases[] = {
        {{{true, 72}, {false, 72}, {true, 72}}, "F-F"},
        {{{false, 72}, {true, 72}, {false, 72}}, "-F-"},
        {{{false, 72}, {false, 72}}, "--"},
        {{{true, 785}, {false, 72}}, "H-"},
        {{{true, 72}, {true, 785}}, "FB"},
    };
    const std::string empty = "{\\footer\\pard\\plain\\fs2\\sl-2\\slmult0\\par}";
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<PageBuilder>> builders;
        std::vector<CTextPage*> pages;
        for (const Page& p : c.pages) {
            auto pb = std::make_unique<PageBuilder>();
            pb->AddTextBox(MakeTextBox(MakeTextLine(L"boxed", 400, 60), 0));
            if (p.slanted)
                pb->AddTextBox(MakeTextBox(
                    MakeContainer(kKindParagraph, {MakeTextLine(L"DRAFT", 100, 300)}), 45));
            pb->AddItem(OneWordBlock(L"body", {}, p.textAt));
            pages.push_back(&pb->page());
            builders.push_back(std::move(pb));
        }
        const std::string doc = Convert(RtfVariant::kText, pages);
        std::string got;
        size_t start = 0;
        for (size_t i = 0; i < pages.size(); ++i) {
            const size_t next = doc.find("\\sbkpage", start + 1);
            const std::string page = doc.substr(start, next - start);
            const size_t footer = page.find("{\\footerf");
            const size_t header = page.find("{\\headerf");
            const size_t group = page.find("{\\shpgrp");
            if (header != std::string::npos && group != std::string::npos && group > header &&
                group < page.find("\\par}", header)) {
                got += 'H';
                EXPECT_NE(page.find("\\titlepg"), std::string::npos) << c.want;
            } else if (footer != std::string::npos && group != std::string::npos &&
                       group > footer) {
                got += 'F';
                EXPECT_NE(page.find("\\titlepg"), std::string::npos) << c.want;
                EXPECT_NE(page.find("\\shpfhdr1"), std::string::npos) << c.want;
                EXPECT_LT(footer, page.find("boxed")) << c.want;
            } else if (page.find(empty) != std::string::npos) {
                got += 'E';
            } else if (group != std::string::npos) {
                got += 'B';
                EXPECT_NE(page.find("\\shpfhdr0"), std::string::npos) << c.want;
            } else {
                got += '-';
            }
            start = next;
        }
        EXPECT_EQ(got, c.want);
    }
}

// Gives every word below the item the paint stamp.
void PaintedAt(CTextBase& item, int32_t stamp) {
    if (CTextWord* word = item.WordSelf()) word->paintStamp = stamp;
    if (CTextLine* line = item.LineSelf()) {
        for (CTextBase* child : line->children) PaintedAt(*child, stamp);
        for (CTextBase* member : line->members) PaintedAt(*member, stamp);
    }
}

// A drawing the page painted before text that lies on it goes in the page's footer, drawn behind
// the body's text; one painted after that text, or beside it, stays in the body, in front; a
// page whose text reaches within the footer's least height of its bottom puts it in its header
// instead, or keeps it in the body where its text also begins within that height of its top.
// 'F' in the footer, 'H' in the header, 'B' in the body.
TEST_F(RtfWriterFiles, DrawingsUnderTextLieInThePagesFooter) {
    const struct {
        const char* name;
        bool picture;
        int32_t stamp;  // the word is painted at 10
        float left;
        float textAt;
        float topLineAt;  // another line of the page, or none at 0
        char want;
    } cases[] = {
        {"box under the word", false, 5, 60, 72, 0, 'F'},
        {"picture under the word", true, 5, 60, 72, 0, 'F'},
        {"box over the word", false, 12, 60, 72, 0, 'B'},
        {"picture over the word", true, 12, 60, 72, 0, 'B'},
        {"box beside the word", false, 5, 400, 72, 0, 'B'},
        {"box under a word at the page's bottom", false, 5, 60, 785, 0, 'H'},
        {"picture under a word at the page's bottom", true, 5, 60, 785, 0, 'H'},
        {"box under a word at the bottom of a page full from its top", false, 5, 60, 785, 1, 'B'},
    };
    for (const auto& c : cases) {
        PageBuilder pb;
        if (c.topLineAt > 0)
            pb.AddItem(MakeContainer(
                kKindBlock,
                {MakeContainer(kKindParagraph, {MakeTextLine(L"top", 300, c.topLineAt)})}));
        CTextLine* line = MakeTextLine(L"body", 72, c.textAt);
        PaintedAt(*pb.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {line})})),
                  10);
        const float top = c.textAt - 10;
        if (c.picture)
            pb.AddImage(MakeJpegImage(c.left, top, 100, 30, c.stamp));
        else
            pb.AddGraphic(MakeFilledRect(c.left, top, 100, 30, {200, 200, 200}, c.stamp));
        const std::string doc = Convert(RtfVariant::kText, {&pb.page()});
        const size_t shape = doc.find("\\shpinst");
        ASSERT_NE(shape, std::string::npos) << c.name;
        const auto inGroup = [&](const char* group) {
            const size_t at = doc.find(group);
            return at != std::string::npos && shape > at && shape < doc.find("\\par}", at);
        };
        const char got = inGroup("{\\footerf") ? 'F' : inGroup("{\\headerf") ? 'H' : 'B';
        EXPECT_EQ(got, c.want) << c.name;
        EXPECT_NE(doc.find(got == 'B' ? "\\shpfhdr0" : "\\shpfhdr1"), std::string::npos) << c.name;
        EXPECT_EQ(doc.find("{\\headerf") != std::string::npos, got == 'H') << c.name;
        EXPECT_EQ(doc.find("\\shpinst", shape + 1), std::string::npos) << c.name;
        if (c.picture) {
            EXPECT_NE(doc.find("{\\sn pib}{\\sv {\\pict"), std::string::npos) << c.name;
        }
    }
}

// The first page of a section shows the header and footer of the section before unless it has
// its own: once a page had a first-page header, a later page with a first-page footer gives an
// empty header too; after a page with a first-page footer, which a page of its own would take
// over or have to set empty, a page full to its foot keeps its drawings in the body. A page with
// a first-page header gives its opening blank paragraph's height up to it (1 mm), so its text
// keeps its place. Pages: 'H' drawings under text at the page's foot, 'F' under text higher up,
// '-' none; the groups each page writes: h header, f footer, e empty, '-' none.
TEST_F(RtfWriterFiles, AFirstPageHeaderTakesItsHeightFromTheOpeningParagraph) {
    const struct {
        const char* pages;
        const char* want;
    } cases[] = {
        {"H-H", "h|-|h"},
        {"FH", "f|-"},
        {"HF", "h|fe"},
        {"HF-", "h|fe|-"},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<PageBuilder>> builders;
        std::vector<CTextPage*> pages;
        for (const char* p = c.pages; *p; ++p) {
            auto pb = std::make_unique<PageBuilder>();
            const float textAt = *p == 'H' ? 785 : 72;
            CTextLine* line = MakeTextLine(L"body", 72, textAt);
            PaintedAt(
                *pb->AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {line})})),
                10);
            if (*p != '-')
                pb->AddGraphic(MakeFilledRect(60, textAt - 10, 100, 30, {200, 200, 200}, 5));
            pages.push_back(&pb->page());
            builders.push_back(std::move(pb));
        }
        const std::string doc = Convert(RtfVariant::kText, pages);
        std::string got;
        size_t start = 0;
        for (size_t i = 0; i < pages.size(); ++i) {
            const size_t next = doc.find("\\sbkpage", start + 1);
            const std::string page = doc.substr(start, next - start);
            const auto group = [&](const char* name, char full) {
                const size_t at = page.find(name);
                if (at == std::string::npos) return;
                const size_t end = page.find("\\par}", at);
                got += page.find("\\shpinst", at) < end ? full : 'e';
            };
            if (i > 0) got += '|';
            const size_t before = got.size();
            group("{\\footerf", 'f');
            group("{\\headerf", 'h');
            if (got.size() == before) got += '-';
            start = next;
        }
        EXPECT_EQ(got, c.want) << c.pages;
    }
    // The header's page opens with a blank paragraph 1 mm (57 twips) lower than without it.
    const auto opening = [&](bool drawn) {
        PageBuilder pb;
        CTextLine* spacer = pb.AddItem(new CTextLine(kKindGroup));
        spacer->paragraphFormat = true;
        spacer->lineSpacingRule = 2;
        spacer->lineSpacing = 10;
        CTextLine* line = MakeTextLine(L"body", 72, 785);
        PaintedAt(*pb.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {line})})),
                  10);
        if (drawn) pb.AddGraphic(MakeFilledRect(60, 775, 100, 30, {200, 200, 200}, 5));
        const std::string doc = Convert(RtfVariant::kText, {&pb.page()});
        const size_t at = doc.find("\\pard\\sl-", doc.find("\\sectd"));
        return at == std::string::npos ? -1L : std::strtol(doc.c_str() + at + 9, nullptr, 10);
    };
    EXPECT_EQ(opening(false), 200L);
    EXPECT_EQ(opening(true), 143L);
}

// Paths and pictures stack in the order the page painted them, each at its place: a picture
// between two paths lies between them, whatever the lists they came in.
TEST_F(RtfWriterFiles, PathsAndPicturesStackInPaintOrder) {
    PageBuilder pb;
    pb.AddGraphic(MakeFilledRect(300, 300, 50, 50, {255, 0, 0}, 3));
    pb.AddGraphic(MakeFilledRect(310, 310, 50, 50, {0, 0, 255}, 1));
    pb.AddImage(MakeJpegImage(320, 320, 50, 50, 2));
    const std::string doc = Convert(RtfVariant::kText, {&pb.page()});
    const size_t blue = doc.find("{\\sn fillColor}{\\sv 16711680}");
    const size_t picture = doc.find("{\\sn pib}");
    const size_t red = doc.find("{\\sn fillColor}{\\sv 255}");
    ASSERT_NE(red, std::string::npos);
    EXPECT_LT(blue, picture);
    EXPECT_LT(picture, red);
    std::vector<long> places;
    for (size_t at = doc.find("\\shpz"); at != std::string::npos; at = doc.find("\\shpz", at + 1))
        places.push_back(std::strtol(doc.c_str() + at + 5, nullptr, 10));
    EXPECT_EQ(places, (std::vector<long>{0, 1, 2}));
}

// LibreOffice gives a paragraph a second line where a text box follows a picture in it, and the
// page's text falls by that line: a page's text boxes come ahead of its body's pictures and
// paths, still stacked above them, in the text flow as by position.
TEST_F(RtfWriterFiles, TextBoxesComeAheadOfTheBodysPictures) {
    for (const bool positioned : {false, true}) {
        PageBuilder pb;
        pb.AddItem(OneWordBlock(L"body", {}, 500));
        pb.AddImage(MakeJpegImage(100, 150, 200, 100, 1));
        pb.AddGraphic(MakeFilledRect(400, 300, 50, 50, {0, 0, 255}, 2));
        pb.AddTextBox(MakeTextBox(MakeTextLine(L"turned", 30, 100), 90));
        pb.AddTextBox(MakeTextBox(MakeTextLine(L"boxed", 400, 60), 0));
        const std::string doc =
            Convert(RtfVariant::kText, {&pb.page()}, nullptr, positioned ? 3 : 1);
        EXPECT_RTF_OK(doc);
        const size_t picture = doc.find("{\\sn pib}");
        const size_t path = doc.find("{\\sn fillColor}{\\sv 16711680}");
        ASSERT_NE(picture, std::string::npos);
        ASSERT_NE(path, std::string::npos);
        for (const char* word : {"turned", "boxed"}) {
            EXPECT_LT(doc.find(word), picture) << word << positioned;
            EXPECT_LT(doc.find(word), path) << word << positioned;
        }
        if (positioned) {
            EXPECT_LT(doc.find("body"), picture);
        }
        std::vector<long> places;
        for (size_t at = doc.find("\\shpz"); at != std::string::npos;
             at = doc.find("\\shpz", at + 1))
            places.push_back(std::strtol(doc.c_str() + at + 5, nullptr, 10));
        ASSERT_GE(places.size(), 4u);
        EXPECT_EQ(places[places.size() - 2], 0) << positioned;
        EXPECT_EQ(places.back(), 1) << positioned;
        for (size_t i = 0; i + 2 < places.size(); ++i) EXPECT_GE(places[i], 2) << positioned;
    }
}

// LibreOffice draws a footer's pictures over its other shapes whatever their places, and the
// shapes written after a picture under those written before it: under text, the footer's paths
// come in paint order and its pictures after them all.
TEST_F(RtfWriterFiles, FooterPicturesComeAfterTheFootersPaths) {
    PageBuilder pb;
    CTextLine* line = MakeTextLine(L"body", 72, 330);
    PaintedAt(*pb.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {line})})), 10);
    pb.AddGraphic(MakeFilledRect(60, 300, 300, 100, {200, 200, 200}, 1));
    pb.AddImage(MakeJpegImage(70, 320, 30, 30, 2));
    pb.AddGraphic(MakeFilledRect(75, 322, 80, 25, {0, 0, 255}, 3));
    const std::string doc = Convert(RtfVariant::kText, {&pb.page()});
    const size_t footer = doc.find("{\\footerf");
    ASSERT_NE(footer, std::string::npos);
    const size_t grey = doc.find("{\\sn fillColor}{\\sv 13158600}");
    const size_t blue = doc.find("{\\sn fillColor}{\\sv 16711680}");
    const size_t picture = doc.find("{\\sn pib}");
    ASSERT_NE(picture, std::string::npos);
    EXPECT_LT(footer, grey);
    EXPECT_LT(grey, blue);
    EXPECT_LT(blue, picture);
    EXPECT_LT(picture, doc.find("\\par}", footer));
}

// The body's drawings follow the properties of the paragraph they lie in: ahead of its \\pard
// LibreOffice gives that paragraph a line of the default font as well, and the page's text
// falls by that line.
TEST_F(RtfWriterFiles, BodyDrawingsFollowTheirParagraphsProperties) {
    PageBuilder first, second;
    for (PageBuilder* pb : {&first, &second}) {
        pb->AddItem(OneWordBlock(L"body", {}, 200));
        pb->AddGraphic(MakeFilledRect(60, 60, 100, 30, {0, 0, 255}, 12));
    }
    const std::string doc = Convert(RtfVariant::kText, {&first.page(), &second.page()});
    int shapes = 0;
    for (size_t shape = doc.find("{\\shp"); shape != std::string::npos;
         shape = doc.find("{\\shp", shape + 1), ++shapes) {
        const size_t pard = doc.rfind("\\pard", shape);
        ASSERT_NE(pard, std::string::npos);
        EXPECT_GT(pard, doc.rfind("\\sectd", shape));
        // Nothing but the paragraph's properties between its \\pard and the drawing.
        const std::string between = doc.substr(pard, shape - pard);
        EXPECT_EQ(between.find("\\par "), std::string::npos) << between;
        EXPECT_EQ(between.find("\\par\\"), std::string::npos) << between;
        EXPECT_EQ(between.find("body"), std::string::npos) << between;
    }
    EXPECT_EQ(shapes, 2);
}

// Turns are written clockwise within half a turn either way: a reader that counts in hundredths
// of a degree overflows past about 327 degrees.
TEST(RtfSlantedText, TurnsAreClockwiseWithinHalfATurn) {
    const struct {
        int32_t rotation;
        int turn;
    } cases[] = {{45, -45}, {315, 45}, {10, -10}, {350, 10}, {180, 180}, {190, 170}, {-30, 30}};
    for (const auto& c : cases) EXPECT_EQ(RtfClockwiseTurn(c.rotation), c.turn) << c.rotation;
}

// The shape and frame ids of a file: every number after \\shplid and lTxid.
std::vector<long> ShapeIds(const std::string& doc) {
    std::vector<long> ids;
    for (const std::string key : {"\\shplid", "{\\sn lTxid}{\\sv "}) {
        for (size_t at = doc.find(key); at != std::string::npos; at = doc.find(key, at + 1))
            ids.push_back(std::strtol(doc.c_str() + at + key.size(), nullptr, 10));
    }
    return ids;
}

// A job's bytes depend on its pages alone: the same pages give the same file again, also while
// another job is written in the same process, and no shape id repeats within the file.
TEST_F(RtfWriterFiles, AJobGivesTheSameBytesAloneAgainAndBesideAnother) {
    const auto page = [](int shapes) {
        auto pb = std::make_unique<PageBuilder>();
        pb->AddItem(OneWordBlock(L"drawn"));
        for (int i = 0; i < shapes; ++i) pb->AddGraphic(MakeFilledRect(10 + i, 10, 50, 20));
        pb->AddGraphic(MakeLinePath(72, 700, 540, 700, 1, {}, 2));
        pb->AddImage(MakeJpegImage(72, 600, 40, 30));
        pb->AddTextBox(MakeTextBox(MakeTextLine(L"boxed", 400, 60), 0));
        return pb;
    };
    auto first = page(30);
    auto second = page(30);
    const std::string alone = Convert(RtfVariant::kText, {&first->page(), &second->page()});
    const std::vector<long> ids = ShapeIds(alone);
    EXPECT_EQ(ids.size(), 2u * (30 + 1 + 1 + 2));  // a text box takes two ids
    EXPECT_EQ(std::set<long>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(Convert(RtfVariant::kText, {&first->page(), &second->page()}), alone);

    CRtfWriter job(RtfVariant::kText);
    CRtfWriter other(RtfVariant::kText);
    auto others = page(7);
    ASSERT_TRUE(job.Begin(Out("job.rtf"), work_, FakeMeasure, 1, {}));
    ASSERT_TRUE(other.Begin(Out("other.rtf"), work_, FakeMeasure, 1, {}));
    job.WritePage(first->page(), 1);
    other.WritePage(others->page(), 1);
    job.WritePage(second->page(), 2);
    ASSERT_TRUE(other.Finish());
    ASSERT_TRUE(job.Finish());
    EXPECT_EQ(rtftest::ReadFile(Out("job.rtf")), alone);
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
    ASSERT_TRUE(writer.Begin(folder_ + "/missing/out.rtf", work_, FakeMeasure, 1, {}));
    PageBuilder pb;
    writer.WritePage(pb.page(), 1);
    EXPECT_FALSE(writer.Finish());
    EXPECT_FALSE(writer.error().empty());
    EXPECT_FALSE(fs::exists(folder_ + "/missing"));
    EXPECT_TRUE(fs::is_empty(work_));
    // No work folder for the body.
    EXPECT_FALSE(writer.Begin(Out(), folder_ + "/nowhere", FakeMeasure, 1, {}));
    EXPECT_FALSE(writer.Finish());
    EXPECT_FALSE(fs::exists(Out()));
}

TEST_F(RtfWriterFiles, StoppedFinishWritesNoFileAndNotesNoFault) {
    for (RtfVariant v : {RtfVariant::kText, RtfVariant::kOcr}) {
        CRtfWriter writer(v);
        std::atomic<bool> stop{false};
        WriteFaultRecord faults;
        ASSERT_TRUE(writer.Begin(Out(), work_, FakeMeasure, 1, {StopToken(&stop), &faults}));
        PageBuilder pb;
        pb.AddItem(OneWordBlock(L"body"));
        writer.WritePage(pb.page(), 1);
        stop = true;
        EXPECT_FALSE(writer.Finish());
        EXPECT_FALSE(fs::exists(Out()));
        EXPECT_TRUE(fs::is_empty(work_));
        // Nothing failed to be written: the job was cancelled.
        EXPECT_FALSE(faults.First().Noted());
    }
}

TEST_F(RtfWriterFiles, CancelledJobIsReleasedAtTheNextBegin) {
    CRtfWriter writer(RtfVariant::kOcr);
    PageBuilder pb;
    pb.AddItem(OneWordBlock(L"left"));
    ASSERT_TRUE(writer.Begin(Out("cancelled.rtf"), work_, FakeMeasure, 1, {}));
    writer.WritePage(pb.page(), 1);
    ASSERT_TRUE(writer.Begin(Out(), work_, FakeMeasure, 1, {}));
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

TEST_F(RtfWriterFiles, TwentyMegabytePictureArrivesWhole) {
    PageBuilder pb;
    PageImage* image = pb.AddImage(MakeJpegImage(10, 10, 200, 100));
    const size_t count = 20u << 20;
    image->pixels.reset(new uint8_t[count]);
    for (size_t i = 0; i < count; ++i) image->pixels[i] = static_cast<uint8_t>(i * 7 + (i >> 12));
    image->byteCount = static_cast<int32_t>(count);
    const std::string doc = Convert(RtfVariant::kText, {&pb.page()});
    const size_t start = doc.find("\\jpegblip\n");
    ASSERT_NE(start, std::string::npos);
    const size_t hex = start + std::string("\\jpegblip\n").size();
    ASSERT_LT(hex + 2 * count, doc.size());
    static const char kDigits[] = "0123456789abcdef";
    size_t wrong = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t b = image->pixels[i];
        wrong += doc[hex + 2 * i] != kDigits[b >> 4] || doc[hex + 2 * i + 1] != kDigits[b & 15];
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(doc[hex + 2 * count], '}');
}

// Numbers from a broken PDF: every conversion to an integer saturates, nothing is undefined.
TEST_F(RtfWriterFiles, HostileNumbersSaturate) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PageBuilder pb(1e30f, nan);
    CTextLine* block = pb.AddItem(OneWordBlock(L"big", FontSpec{L"Arial", 1e30f}));
    CTextWord* word = static_cast<CTextWord*>(
        static_cast<CTextLine*>(
            static_cast<CTextLine*>(
                static_cast<CTextLine*>(block->members.front())->members.front())
                ->members.front())
            ->children.front());
    word->letterSpacing = nan;
    word->tabPosition = inf;
    word->blankCount = 1 << 30;
    word->red = inf;
    pb.AddImage(MakeJpegImage(-inf, nan, 1e38f, inf));
    pb.AddGraphic(MakeFilledRect(nan, inf, -1e38f, 1e38f));
    pb.AddTextBox(MakeTextBox(MakeGridTable({0, inf}, {nan, 1e38f}, true), 400));
    for (RtfVariant v : {RtfVariant::kText, RtfVariant::kOcr}) {
        const std::string doc = Convert(v, {&pb.page()});
        EXPECT_RTF_OK(doc);
        EXPECT_NE(doc.find("\\paperw2147483647"), std::string::npos);
    }
}

TEST_F(RtfWriterFiles, JobWriterOpensItsOutputByItsUtf8Path) {
    for (bool ocr : {false, true}) {
        WriterOptions options;
        options.format = kFormatDoc;
        options.ocr = ocr;
        options.outputPath = Out("\u00FCber \u4E2D\u6587.doc");
        options.workFolder = work_;
        options.measureText = FakeMeasure;
        std::unique_ptr<CJobWriter> writer = MakeRtfJobWriter(ocr);
        PageBuilder pb;
        pb.AddItem(OneWordBlock(L"word"));
        // A cancelled job: no finish call, nothing written, nothing left behind.
        ASSERT_TRUE(writer->Begin(options));
        writer->WritePage(pb.page(), 1);
        writer->Abort();
        EXPECT_FALSE(fs::exists(options.outputPath));
        EXPECT_TRUE(fs::is_empty(work_));
        ASSERT_TRUE(writer->Begin(options));
        writer->WritePage(pb.page(), 1);
        ASSERT_TRUE(writer->Finish());
        const std::string doc = rtftest::ReadFile(options.outputPath);
        EXPECT_EQ(doc.rfind("{\\rtf1\\ansi\\ansicpg936 ", 0), 0u);
        EXPECT_NE(doc.find("word"), std::string::npos);
        EXPECT_TRUE(fs::is_empty(work_));
        fs::remove(options.outputPath);
    }
}

// Documents for the real consumer: written into $RTF_SAMPLES when it is set (the test run by
// check_rtf_samples.py), skipped otherwise.
TEST(RtfConsumerSamples, Write) {
    const char* folder = std::getenv("RTF_SAMPLES");
    if (!folder) GTEST_SKIP() << "RTF_SAMPLES not set";
    auto write = [folder](const std::string& name, RtfVariant variant,
                          std::vector<CTextPage*> pages) {
        CRtfWriter writer(variant);
        ASSERT_TRUE(writer.Begin(std::string(folder) + "/" + name, folder, FakeMeasure, 1, {}));
        int n = 0;
        for (CTextPage* page : pages) writer.WritePage(*page, ++n);
        ASSERT_TRUE(writer.Finish());
    };
    PageBuilder tiny(50, 50);
    tiny.AddItem(OneWordBlock(L"tiny", FontSpec{L"Arial", 8}, 5));
    PageBuilder huge(5000, 3000);
    huge.AddItem(OneWordBlock(L"huge"));
    write("sizes.rtf", RtfVariant::kText, {&tiny.page(), &huge.page()});
    write("sizes_ocr.rtf", RtfVariant::kOcr, {&tiny.page(), &huge.page()});

    PageBuilder scripts;
    CTextLine* block =
        scripts.AddItem(OneWordBlock(L"Stra\u00DFe \u0142\u00F3d\u017A \u041C\u0438\u0440 "
                                     L"\u03B1\u03B2\u03B3 \u4E2D\u6587 \U0001F600",
                                     FontSpec{L"\u5B8B\u4F53"}));
    for (CTextLine* line = block; !line->members.empty() || !line->children.empty();) {
        if (line->members.empty()) {
            for (CTextBase* word : line->children) static_cast<CTextWord*>(word)->blankCount = 1;
            break;
        }
        line = static_cast<CTextLine*>(line->members.front());
    }
    write("scripts.rtf", RtfVariant::kText, {&scripts.page()});
    write("scripts_ocr.rtf", RtfVariant::kOcr, {&scripts.page()});

    PageBuilder controls;
    controls.AddItem(OneWordBlock(std::wstring(L"ctl\x01\x02\x0b\x1f\x7f") + L"end"));
    write("controls.rtf", RtfVariant::kText, {&controls.page()});

    // A JPEG of 20 MB: the sample with a comment segment run of 320 full segments in front.
    const std::vector<uint8_t>& sample = SampleJpeg();
    std::vector<uint8_t> big(sample.begin(), sample.begin() + 2);
    for (int k = 0; k < 320; ++k) {
        big.insert(big.end(), {0xFF, 0xFE, 0xFF, 0xFF});
        for (int i = 0; i < 0xFFFD; ++i) big.push_back(static_cast<uint8_t>('a' + (i + k) % 26));
    }
    big.insert(big.end(), sample.begin() + 2, sample.end());
    PageBuilder picture;
    PageImage* image = picture.AddImage(MakeJpegImage(72, 72, 144, 144));
    image->pixels.reset(new uint8_t[big.size()]);
    std::copy(big.begin(), big.end(), image->pixels.get());
    image->byteCount = static_cast<int32_t>(big.size());
    write("picture.rtf", RtfVariant::kText, {&picture.page()});
    WriteBytesToFile(std::string(folder) + "/picture.jpg", big.data(), big.size(), {});
}

}  // namespace
