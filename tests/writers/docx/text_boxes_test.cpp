/*
 * Checks the VML written for text boxes: flow direction for turned text, text paths for slanted
 * text, and the box's place and size. Entry builds a one-word box and Write renders it to a
 * string, which the tests search for fragments or compare whole. The last test calls
 * WriteVmlTextBox directly, as it varies the content and not the angle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/page_builder.h"
#include "writers/docx/text_boxes.h"

namespace {

using namespace testkit;

// The size is fixed at 20 by 60 pt so that expected strings can be worked out by hand. y goes to
// both the line and the entry, keeping the two at one height.
std::unique_ptr<PageTextBox> Entry(int rotation, float y = 100) {
    std::unique_ptr<PageTextBox> entry(
        MakeTextBox(MakeContainer(kKindParagraph, {MakeTextLine(L"up", 50, y)}), rotation));
    entry->x = 50;
    entry->y = y;
    entry->w = 20;
    entry->h = 60;
    return entry;
}

std::wstring Write(const PageTextBox& entry) {
    DocxLinks links;
    return WriteTextBoxItem(entry, 1, links);
}

// One degree off 90 or 270 still counts as vertical: 89 and 91 read bottom to top, 269 and 271
// take the plain vertical flow. At 88 the textbox gets no flow style.
TEST(TextBoxes, RotationPicksTheFlow) {
    const struct {
        int rotation;
        const wchar_t* textbox;
    } cases[] = {
        {89, L"style=\"layout-flow:vertical;mso-layout-flow-alt:bottom-to-top\">"},
        {91, L"style=\"layout-flow:vertical;mso-layout-flow-alt:bottom-to-top\">"},
        {88, L"<v:textbox inset=\"0,0,0,0\">"},
        {269, L"style=\"layout-flow:vertical\">"},
        {271, L"style=\"layout-flow:vertical\">"},
    };
    for (const auto& c : cases)
        EXPECT_NE(Write(*Entry(c.rotation)).find(c.textbox), std::wstring::npos) << c.rotation;
}

// Slanted text is a text path over its level box, turned clockwise by the reverse of its
// counter-clockwise angle, behind the text; outline letters are stroked and not filled.
TEST(TextBoxes, SlantedTextIsATurnedTextPathBehindTheText) {
    const struct {
        int rotation;
        bool outline;
        const wchar_t* turn;
        const wchar_t* paint;
    } cases[] = {
        {45, true, L"rotation:315;z-index:-10\"",
         L"filled=\"f\" stroked=\"t\" strokecolor=\"#000000\""},
        {300, false, L"rotation:60;z-index:-10\"", L"fillcolor=\"#000000\" stroked=\"f\""},
    };
    for (const auto& c : cases) {
        std::unique_ptr<PageTextBox> entry = Entry(c.rotation);
        AsWord(AsLine(AsLine(entry->item)->members.front())->children.front())->outline = c.outline;
        const std::wstring text = Write(*entry);
        EXPECT_NE(text.find(L"o:spt=\"136\""), std::wstring::npos) << c.rotation;
        EXPECT_NE(text.find(L"string=\"up\""), std::wstring::npos) << c.rotation;
        // 45 degrees becomes 360 - 45 = 315, and 300 becomes 60.
        EXPECT_NE(text.find(c.turn), std::wstring::npos) << text;
        EXPECT_NE(text.find(c.paint), std::wstring::npos) << text;
        // The path's string attribute already carries the word, so a text body as well would write
        // it twice.
        EXPECT_EQ(text.find(L"<w:txbxContent>"), std::wstring::npos) << c.rotation;
    }
}

TEST(TextBoxes, VerticalBoxAtTheTopEdge) {
    // With y at 1 the top is written as 1 - 2 = -1 pt and the height as 60 + 2 = 62 pt; the width
    // stays 20.
    const std::wstring text = Write(*Entry(90, 1));
    // The paragraph is cut out of the output itself, so this comparison pins the frame around it,
    // not the paragraph's own markup. The check after it covers the word.
    EXPECT_EQ(text,
              L"\n\t<w:pict>\n\t\t<w10:wrap type=\"none\"/>"
              L"\n\t\t<v:shapetype id=\"_x0000_t202\" o:spt=\"202\" coordsize=\"21600,21600\" "
              L"path=\"m,l,21600r21600,l21600,xe\">"
              L"\n\t\t\t<v:stroke joinstyle=\"miter\"/>"
              L"\n\t\t\t<v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/>"
              L"\n\t\t</v:shapetype>"
              L"\n\t\t<v:shape style=\"position:absolute;margin-left:50.000pt;margin-top:-1.000pt;"
              L"width:20.000pt;height:62.000pt;mso-position-horizontal-relative:page;"
              L"mso-position-vertical-relative:page;z-index:0\" type=\"#_x0000_t202\" "
              L"filled=\"f\" stroked=\"f\">"
              L"\n\t\t\t<v:textbox inset=\"0,0,0,0\" "
              L"style=\"layout-flow:vertical;mso-layout-flow-alt:bottom-to-top\">"
              L"\n\t\t\t\t<w:txbxContent>" +
                  text.substr(text.find(L"\n\t<w:p>"),
                              text.find(L"\n\t\t\t\t</w:txbxContent>") - text.find(L"\n\t<w:p>")) +
                  L"\n\t\t\t\t</w:txbxContent>\n\t\t\t</v:textbox>\n\t\t</v:shape>\n\t</w:pict>");
    EXPECT_NE(text.find(L"<w:t>up</w:t>"), std::wstring::npos);
}

TEST(TextBoxes, HorizontalBoxGrowsTenPercentButATableBoxOnlyInHeight) {
    // Without a table both sides grow by a tenth, 100 to 110 and 50 to 55, and the corner stays
    // put.
    CTextLine content(kKindParagraph);
    DocxLinks links;
    EXPECT_NE(
        WriteVmlTextBox({10, 20, 100, 50}, content, 1, links)
            .find(L"margin-left:10.000pt;margin-top:20.000pt;width:110.000pt;height:55.000pt"),
        std::wstring::npos);
    EXPECT_NE(WriteVmlTextBox({10, 20, 100, 50}, content, 1, links)
                  .find(L"<w:txbxContent>\n\t\t\t\t</w:txbxContent>"),
              std::wstring::npos);

    // The table sits in a group inside the container. The width stays 100, and the height goes
    // from 200 to 202, not 220.
    CTextLine tableContent(kKindParagraph);
    auto* paragraph = new CTextLine(kKindGroup);
    paragraph->members.push_back(MakeGridTable({0, 10, 20}, {0, 50, 100}));
    tableContent.members.push_back(paragraph);
    EXPECT_NE(WriteVmlTextBox({10, 20, 100, 200}, tableContent, 1, links)
                  .find(L"width:100.000pt;height:202.000pt"),
              std::wstring::npos);
}

}  // namespace
