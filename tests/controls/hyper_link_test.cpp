// A link opens its address only when clicked inside it, only for https addresses and only
// through its opener; it shows the hand cursor only while the pointer is over it, and draws
// its words in the link colour.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <string>
#include <vector>

#include "controls/hyper_link.h"

namespace {

struct LinkFixture : ::testing::Test {
    void SetUp() override {
        link.setGeometry(0, 0, 120, 20);
        link.SetLinkText(QStringLiteral("Learn More..."));
        // Records the address instead of opening it, so no browser starts during the tests.
        link.SetOpener([this](const std::string& address) { opened.push_back(address); });
        link.show();
    }
    HyperLink link;
    std::vector<std::string> opened;
};

TEST_F(LinkFixture, OnlyHttpsAddressesAreHandedOn) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/faq/convert-scanned-pdf.html", true},
        {"https://example.org", true},
        {"http://example.org/page.html", false},
        {"mailto:support@example.org", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
        {"javascript:alert(1)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Emptied for each case, so the count below belongs to this address alone.
        opened.clear();
        link.SetUrl(QString::fromUtf8(c.url));
        QTest::mouseClick(&link, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(opened[0], c.url);
        }
        EXPECT_TRUE(link.Visited()) << "any click inside marks the link visited";
    }
}

TEST_F(LinkFixture, ARightClickOrNoOpenerOpensNothing) {
    link.SetUrl(QStringLiteral("https://example.org/a.html"));
    QTest::mouseClick(&link, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(opened.empty());
    // Checked before the left click below, since a left click marks the link visited.
    EXPECT_FALSE(link.Visited());
    // With the opener taken away, a click on a valid https address must do nothing and not fail.
    link.SetOpener(nullptr);
    QTest::mouseClick(&link, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(opened.empty());
}

TEST_F(LinkFixture, TheHandShowsOnlyWhileThePointerIsInside) {
    // Sent straight to the link, so the point may lie outside it: x = 130 is past its width of
    // 120, as happens while a widget holds the mouse.
    auto moveTo = [this](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, link.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&link, &move);
    };
    moveTo(QPoint(5, 5));
    EXPECT_TRUE(link.Hovering());
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    // Outside while the button is held (the link keeps the mouse), then leaving it.
    moveTo(QPoint(130, 5));
    EXPECT_FALSE(link.Hovering());
    EXPECT_NE(link.cursor().shape(), Qt::PointingHandCursor);
    // Back inside first, so that it is the Leave event that ends the hovering.
    moveTo(QPoint(5, 5));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&link, &leave);
    EXPECT_FALSE(link.Hovering());
}

TEST_F(LinkFixture, TheWordsAreDrawnInTheLinkColour) {
    EXPECT_EQ(link.LinkColor(), QColor(61, 90, 254));
    QImage image(link.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    link.render(&image);
    int linkPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Exact matches on a white ground: smoothed letter edges blend with the white and are
            // not counted, which is why the test asks for more than 10 pixels, not a fixed number.
            if (QColor(image.pixel(x, y)) == link.LinkColor()) ++linkPixels;
        }
    }
    EXPECT_GT(linkPixels, 10);
    EXPECT_EQ(link.text(), "Learn More...");
}

}  // namespace
