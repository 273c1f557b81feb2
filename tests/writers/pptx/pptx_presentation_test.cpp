// The presentation parts: slide lists, relationships and slide sizes.

#include <gtest/gtest.h>

#include <cmath>

#include "writers/pptx/pptx_lengths.h"
#include "writers/pptx/pptx_test_util.h"
#include "writers/pptx/presentation_part_texts.h"
#include "writers/pptx/slide_size.h"

using namespace pptxtest;

namespace {

TEST(PptxPresentation, OneSlide) {
    const std::wstring types = ContentTypesXml(1);
    // The slash after "slides" keeps the layout parts under /ppt/slideLayouts/ out of this count.
    EXPECT_EQ(Count(types, L"/ppt/slides/slide"), 1u);
    EXPECT_TRUE(Has(types,
                    L"<Override PartName=\"/ppt/slides/slide1.xml\" "
                    L"ContentType=\"application/vnd.openxmlformats-officedocument."
                    L"presentationml.slide+xml\"/>\n</Types>"));
    EXPECT_TRUE(Has(types, L"standalone=\"yes\"?><Types "));
    EXPECT_TRUE(Has(types,
                    L"<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/><Override "
                    L"PartName=\"/ppt/slideLayouts/slideLayout4.xml\""));
    EXPECT_EQ(Count(types, L"slideLayout+xml"), 11u);
    // The whole text is compared, so the order counts as well as the ids: the master's rId1 comes
    // after rId7, just before the slides. Slides start at rId8 because the fixed parts take the
    // ids up to rId7, which makes slide n rId(n + 7).
    EXPECT_EQ(PresentationRelationshipsXml(1),
              L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
              L"xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              L"\n\t<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/"
              L"officeDocument/2006/relationships/printerSettings\" "
              L"Target=\"printerSettings/printerSettings1.bin\"/>"
              L"\n\t<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/"
              L"officeDocument/2006/relationships/presProps\" Target=\"presProps.xml\"/>"
              L"\n\t<Relationship Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/"
              L"officeDocument/2006/relationships/viewProps\" Target=\"viewProps.xml\"/>"
              L"\n\t<Relationship Id=\"rId6\" Type=\"http://schemas.openxmlformats.org/"
              L"officeDocument/2006/relationships/theme\" Target=\"theme/theme1.xml\"/>"
              L"\n\t<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/"
              L"officeDocument/2006/relationships/tableStyles\" Target=\"tableStyles.xml\"/>"
              L"\n\t<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
              L"officeDocument/2006/relationships/slideMaster\" "
              L"Target=\"slideMasters/slideMaster1.xml\"/>"
              L"\n\t<Relationship Id=\"rId8\" Type=\"http://schemas.openxmlformats.org/"
              L"officeDocument/2006/relationships/slide\" Target=\"slides/slide1.xml\"/>"
              L"\n</Relationships>");
    // The r:id here must equal the slide's Id in the relationships above, since that is how the
    // presentation finds the slide part. Slide ids count from 256, the lowest value the format
    // allows.
    EXPECT_TRUE(Has(PresentationXml(1, 914400, 914400),
                    L"<p:sldIdLst>\n\t\t<p:sldId id=\"256\" r:id=\"rId8\"/>\n\t</p:sldIdLst>"));
}

TEST(PptxPresentation, ThreeSlides) {
    // Both numbers rise together from slide to slide: the third has 256 + 2 = 258 and rId(8 + 2) =
    // rId10. The relationships must reach the same rId10.
    const std::wstring xml = PresentationXml(3, 914400, 914400);
    EXPECT_TRUE(Has(xml,
                    L"<p:sldId id=\"256\" r:id=\"rId8\"/>\n\t\t<p:sldId id=\"257\" "
                    L"r:id=\"rId9\"/>\n\t\t<p:sldId id=\"258\" r:id=\"rId10\"/>\n\t"
                    L"</p:sldIdLst>"));
    EXPECT_EQ(Count(ContentTypesXml(3), L"presentationml.slide+xml"), 3u);
    EXPECT_TRUE(Has(PresentationRelationshipsXml(3), L"Id=\"rId10\""));
}

TEST(PptxPresentation, NoSlides) {
    const std::wstring xml = PresentationXml(0, 914400, 914400);
    // With no slides the list element is still written, just without entries.
    EXPECT_TRUE(Has(xml, L"<p:sldIdLst>\n\t</p:sldIdLst>"));
    EXPECT_FALSE(Has(ContentTypesXml(0), L"/ppt/slides/"));
}

TEST(PptxPresentation, PresentationText) {
    const std::wstring xml = PresentationXml(1, 10668000, 10058400);
    EXPECT_TRUE(Has(xml,
                    L"\n\t<p:sldSz cx=\"10668000\" cy=\"10058400\"/><p:notesSz "
                    L"cx=\"6858000\" cy=\"9144000\"/><p:defaultTextStyle><a:defPPr><a:defRPr "
                    L"lang=\"en-US\"/></a:defPPr><a:lvl1pPr marL=\"0\" algn=\"l\""));
    // The ninth level's margin of 3657600 is eight steps of 457200, counted from the first level's
    // 0.
    EXPECT_TRUE(Has(xml, L"<a:lvl9pPr marL=\"3657600\""));
    EXPECT_EQ(Count(xml, L"<a:defRPr sz=\"1800\" kern=\"1200\">"), 9u);
    const std::wstring end = L"</a:lvl9pPr></p:defaultTextStyle></p:presentation>";
    // If the text were shorter than the ending, the subtraction would wrap around and substr would
    // throw, which still fails the test.
    EXPECT_EQ(xml.substr(xml.size() - end.size()), end);
}

TEST(PptxPresentation, SlideSides) {
    struct Case {
        double side;
        int32_t emu;
    };
    // A side is held between 914400 EMU (72 pt) and 51206400 EMU (4032 pt), so 50 and 0 rise to
    // the minimum and 5000 drops to the maximum. 595.3f is slightly under 595.3, giving about
    // 7560309.84, and the fraction is cut off. NaN fails every ordered comparison, so it needs its
    // own expectation: the minimum.
    const Case cases[] = {{842, 842 * 12700}, {792, 792 * 12700},    {595.3f, 7560309},
                          {50, 914400},       {0, 914400},           {4032, 51206400},
                          {5000, 51206400},   {std::nan(""), 914400}};
    for (const Case& c : cases) EXPECT_EQ(SlideSideEmu(c.side), c.emu) << c.side;
}

TEST(PptxPresentation, PageScale) {
    EXPECT_EQ(PageScale(612, 792), 1.0);
    // A page below the smallest slide side is not enlarged: SlideSideEmu raises the slide to 72 pt
    // while the content keeps its scale of 1.
    EXPECT_EQ(PageScale(50, 50), 1.0);
    // The longer side sets one factor for both directions, which keeps the page's proportions:
    // 5000 pt must fit 4032, so the scale is 0.8064 and the 3000 pt side shrinks to 2419.2. In the
    // next case the height decides, 4032 / 8064 = 0.5.
    EXPECT_DOUBLE_EQ(PageScale(5000, 3000), 4032.0 / 5000.0);
    EXPECT_DOUBLE_EQ(PageScale(3000, 8064), 0.5);
}

TEST(PptxPresentation, EmuText) {
    EXPECT_EQ(PointsToEmuText(612), L"7772400");
    EXPECT_EQ(PointsToEmuText(0.5f), L"6350");
    EXPECT_EQ(PointsToEmuText(-0.5f), L"-6350");
    // The product is far beyond 32 bits and must be held at the largest int32_t, because
    // converting an out-of-range float to an integer is undefined in C++. The same holds for NaN,
    // which becomes 0 here, where a slide side takes its minimum instead.
    EXPECT_EQ(PointsToEmuText(1e30f), L"2147483647");
    EXPECT_EQ(PointsToEmuText(std::nanf("")), L"0");
}

}  // namespace
