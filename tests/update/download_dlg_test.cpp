// The update dialog: versions, skipping, notes, failures and the advert picture, against the
// tests' own server.

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/settings.h"
#include "update/core/private_files.h"
#include "update/core/update_rules.h"
#include "update/download_dlg.h"
#include "update/update_pictures.h"
#include "update_fixture.h"
#include "util/text_convert.h"

using namespace updatetest;
using State = CDownloadDlg::State;

namespace {

// Adds a dialog to the update fixture, with one helper for a silent check and one for a check the
// user asked for. Both return once the dialog has left kChecking, so a test can look at the state
// and the controls directly. An ASSERT that fails inside a helper ends only that helper, not the
// calling test.
class DownloadDlgTest : public UpdateTest {
protected:
    // An automatic check as at start-up: the dialog stays hidden until it has something.
    void AutomaticCheck() {
        dlg_.SetAutomaticCheck(true);
        dlg_.ShowCheckingState();
        ASSERT_TRUE(dlg_.StartDownload(DescriptionUrl()));
        ASSERT_TRUE(WaitUntil([&] { return dlg_.CurrentState() != State::kChecking; }));
        // The state is settled by the description alone; pictures may still be loading. The result
        // is not asserted, so a timeout here shows up in the test's own expectations.
        WaitUntil([&] { return dlg_.DownloadCount() == 0; });
    }
    // The dialog is shown before the check starts. The result of StartDownload is ignored because
    // some tests pass addresses that must fail, and they judge the final state instead.
    void ManualCheck(const std::wstring& url) {
        dlg_.ShowDialog();
        dlg_.ShowCheckingState();
        dlg_.StartDownload(url);
        ASSERT_TRUE(WaitUntil([&] { return dlg_.CurrentState() != State::kChecking; }));
    }
    std::wstring Notes() const {
        // The cast is unchecked, so id 1085 has to remain a QPlainTextEdit. Press makes the same
        // demand of its ids with QPushButton.
        return static_cast<QPlainTextEdit*>(dlg_.Control(1085))->toPlainText().toStdWString();
    }
    void Press(int id) { static_cast<QPushButton*>(dlg_.Control(id))->click(); }

    // Built from members of the base fixture, which exist before it and are destroyed after it.
    CDownloadDlg dlg_{ui_, &main_};
};

TEST_F(DownloadDlgTest, SameVersionIsLatestAndSilent) {
    Serve(Description("5.2.0.0"));
    AutomaticCheck();
    EXPECT_EQ(dlg_.CurrentState(), State::kLatest);
    EXPECT_FALSE(dlg_.isVisible());
}

// Going from 5.9 to 5.10 makes the offer depend on numeric comparison. newCount says how many of
// the numbered note elements are read, and they are joined one to a line.
TEST_F(DownloadDlgTest, NewerVersionIsOfferedWithItsNotes) {
    SetProgramVersion(L"5.9.0.0");
    Serve(Description("5.10.0.0",
                      "<newCount>3</newCount><new1>one</new1><new2>two</new2><new3>three</new3>"));
    AutomaticCheck();
    EXPECT_EQ(dlg_.CurrentState(), State::kOffer);
    EXPECT_TRUE(dlg_.isVisible());
    EXPECT_EQ(static_cast<QLabel*>(dlg_.Control(1078))->text(), "Paginor V5.10.0.0");
    // QPlainTextEdit shows CR LF as one line break.
    EXPECT_EQ(Notes(), L"one\ntwo\nthree");
    for (int id : {1077, 1078, 1079, 1085, 1084, 1170, 1004}) {
        EXPECT_TRUE(dlg_.Control(id)->isVisible()) << id;
    }
    EXPECT_FALSE(dlg_.Control(1083)->isVisible());
}

// Without newCount the notes stay empty even though new1 is there, and the version is still
// offered.
TEST_F(DownloadDlgTest, MissingCountGivesEmptyNotes) {
    Serve(Description("6.0.0.0", "<new1>one</new1>"));
    AutomaticCheck();
    EXPECT_EQ(dlg_.CurrentState(), State::kOffer);
    EXPECT_EQ(Notes(), L"");
}

// Skipping affects only visibility: the state is kOffer in both checks, but the automatic one
// keeps the dialog hidden while the manual one shows it.
TEST_F(DownloadDlgTest, SkippedVersionIsSilentButOfferedOnRequest) {
    WriteRegString(false, L"Skip Version", L"5.3.0.0", -1);
    Serve(Description("5.3.0.0"));
    AutomaticCheck();
    EXPECT_EQ(dlg_.CurrentState(), State::kOffer);
    EXPECT_FALSE(dlg_.isVisible());
    ManualCheck(DescriptionUrl());
    EXPECT_EQ(dlg_.CurrentState(), State::kOffer);
    EXPECT_TRUE(dlg_.isVisible());
}

TEST_F(DownloadDlgTest, RemindLaterAndSkipThisVersion) {
    Serve(Description("5.3.0.0"));
    AutomaticCheck();
    ASSERT_TRUE(dlg_.isVisible());
    Press(1004);
    EXPECT_FALSE(dlg_.isVisible());
    EXPECT_EQ(ReadRegString(L"Skip Version", false), L"0.0.0.0");
    AutomaticCheck();
    EXPECT_TRUE(dlg_.isVisible());
    Press(1170);
    EXPECT_FALSE(dlg_.isVisible());
    EXPECT_EQ(ReadRegString(L"Skip Version", false), L"5.3.0.0");
    AutomaticCheck();
    EXPECT_FALSE(dlg_.isVisible());
    // A greater version is offered again.
    Serve(Description("5.3.0.1"));
    AutomaticCheck();
    EXPECT_TRUE(dlg_.isVisible());
}

TEST_F(DownloadDlgTest, UnsafeOrBrokenDescriptionsFail) {
    const std::string origin = Server().Origin();
    Server().SetRoutes(R"({"/big.xml": {"body_size": 2000000}, "/text.xml": {"body": "not xml"},
        "/to-http.xml": {"status": 302, "headers": {"Location": "http://127.0.0.1:1/x.xml"}},
        "/xml/Paginor_Win.xml": {"body": "<Update><Version>9.0.0.0</Version></Update>"},
        "/missing.xml": {"status": 404}})");
    struct Case {
        std::string url;
        std::string caFile;
    } cases[] = {
        {"http://127.0.0.1:1/xml/Paginor_Win.xml", Server().CaFile()},
        {origin + "/xml/Paginor_Win.xml", Server().OtherCaFile()},
        {origin + "/to-http.xml", Server().CaFile()},
        {origin + "/big.xml", Server().CaFile()},
        {origin + "/text.xml", Server().CaFile()},
        {origin + "/missing.xml", Server().CaFile()},
        {"https://127.0.0.1:" + std::to_string(testkit::ClosedPort()) + "/x.xml",
         Server().CaFile()},
    };
    for (const Case& c : cases) {
        SetTrustedCaFile(c.caFile);
        // One dialog serves all cases. ManualCheck puts it back into kChecking first, so a kFailed
        // left by the previous case cannot satisfy the next one.
        ManualCheck(Utf8ToWide(c.url));
        EXPECT_EQ(dlg_.CurrentState(), State::kFailed) << c.url;
        EXPECT_TRUE(dlg_.Control(1080)->isVisible()) << c.url;
        EXPECT_TRUE(dlg_.Control(1081)->isVisible()) << c.url;
    }
}

// Serves a real PNG as the advert and records what the dialog passes to the advert handler. An
// empty handed_ means that the handler has not been called.
class AdvertTest : public DownloadDlgTest {
protected:
    void SetUp() override {
        DownloadDlgTest::SetUp();
        // Lies in the server's folder, which is removed together with the server.
        picture_ = Server().Folder() + "/ad.png";
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(picture_), "PNG"));
        size_ = PrivateFileSize(picture_);
        dlg_.SetAdvertHandler([this](const std::string& path, const std::string& link) {
            handed_ = path;
            link_ = link;
        });
    }
    // The size is the length the description claims, kept apart from the real size_ so that a test
    // can announce a wrong one.
    std::string Advert(const std::string& name, int64_t size) {
        return "<PictureR>" + Server().Origin() + "/" + name + "</PictureR><WebURLR>" +
               Server().Origin() + "/offer</WebURLR><imagesizeR>" + std::to_string(size) +
               "</imagesizeR>";
    }
    std::string PictureRoute(const std::string& name) {
        return "\"/" + name + "\": {\"body_file\": " + Json(picture_) + "}";
    }

    std::string picture_;
    int64_t size_ = 0;
    std::string handed_;
    std::string link_;
};

// The version is not newer, so the advert arrives without the dialog being shown. The handler gets
// the full path in the update folder, while the setting stores only the file name.
TEST_F(AdvertTest, PictureIsStoredRecordedAndHandedOver) {
    Serve(Description("5.2.0.0", Advert("ad.png", size_)), PictureRoute("ad.png"));
    AutomaticCheck();
    ASSERT_TRUE(WaitUntil([&] { return !handed_.empty(); }));
    EXPECT_EQ(handed_, UpdateFolder() + "/ad.png");
    EXPECT_EQ(PrivateFileSize(handed_), size_);
    EXPECT_EQ(link_, Server().Origin() + "/offer");
    EXPECT_EQ(ReadRegString(L"Advertise Image", false), L"ad.png");
    EXPECT_EQ(ReadRegString(L"Show Advertise", false), L"Show");
    EXPECT_FALSE(dlg_.isVisible());
}

TEST_F(AdvertTest, OfferWaitsForThePicture) {
    Serve(Description("5.3.0.0", Advert("ad2.png", size_)), PictureRoute("ad2.png"));
    AutomaticCheck();
    ASSERT_TRUE(WaitUntil([&] { return dlg_.isVisible(); }));
    // Checked without waiting: by the time the dialog is visible, the picture must already have
    // been handed over.
    EXPECT_FALSE(handed_.empty());
    EXPECT_EQ(dlg_.CurrentState(), State::kOffer);
}

// Claiming 7 bytes too many leaves the file on disk, but the handler is not called and no setting
// is written.
TEST_F(AdvertTest, WrongLengthIsStoredButNeitherShownNorRecorded) {
    Serve(Description("5.2.0.0", Advert("ad3.png", size_ + 7)), PictureRoute("ad3.png"));
    AutomaticCheck();
    ASSERT_TRUE(WaitUntil([&] { return PrivateFileSize(UpdateFolder() + "/ad3.png") > 0; }));
    // Lets the download finish before checking that nothing happened; an earlier check could pass
    // simply because the handler had not run yet.
    WaitUntil([&] { return dlg_.DownloadCount() == 0; });
    EXPECT_TRUE(handed_.empty());
    EXPECT_EQ(ReadRegString(L"Advertise Image", false), L"");
}

// The first three cases have a bad picture name or address; the last has a good picture but a link
// that is not https. In each one the description itself is still accepted, so the state is
// kLatest, and the log shows that no picture was even requested.
TEST_F(AdvertTest, UnsafeNamesAndAddressesGiveNoAdvert) {
    const std::string origin = Server().Origin();
    const std::string descriptions[] = {
        Advert("..%2Fx.png", size_),
        "<PictureR>../x.png</PictureR><WebURLR>" + origin + "/o</WebURLR>",
        "<PictureR>http://127.0.0.1:1/a.png</PictureR><WebURLR>" + origin + "/o</WebURLR>",
        "<PictureR>" + origin + "/ad.png</PictureR><WebURLR>javascript:x</WebURLR>",
    };
    for (const std::string& advert : descriptions) {
        Serve(Description("5.2.0.0", advert), PictureRoute("ad.png"));
        // The log grows across the loop, so it is cleared to make the search below cover this case
        // alone.
        Server().ClearLog();
        AutomaticCheck();
        EXPECT_EQ(dlg_.CurrentState(), State::kLatest);
        EXPECT_TRUE(handed_.empty()) << advert;
        EXPECT_EQ(Server().RequestLog().find("png"), std::string::npos) << advert;
    }
}

// Id 0 stands for the description. An error for another id, here 1, leaves the state alone, so a
// failed picture cannot spoil the check.
TEST_F(DownloadDlgTest, DownloadErrorFailsOnlyTheDescription) {
    dlg_.OnDownloadError(0);
    EXPECT_EQ(dlg_.CurrentState(), State::kFailed);
    dlg_.ShowCheckingState();
    dlg_.OnDownloadError(1);
    EXPECT_EQ(dlg_.CurrentState(), State::kChecking);
}

}  // namespace

namespace {

// A strip holds four button states side by side: 4 * 56 = 224 and 4 * 86 = 344 pixels wide, all 23
// high.
TEST(UpdatePictures, SizesOfTheDrawnPictures) {
    EXPECT_EQ(ProductBoxPicture().size(), QSize(150, 280));
    EXPECT_EQ(ButtonStripPicture(56, "Update").size(), QSize(224, 23));
    EXPECT_EQ(ButtonStripPicture(86, "Remind me later").size(), QSize(344, 23));
    const QImage strip = ButtonStripPicture(56, "Cancel");
    // The pressed state differs from the normal one.
    EXPECT_NE(strip.copy(0, 0, 56, 23), strip.copy(112, 0, 56, 23));
    // The normal state is one quarter of the strip, 224 / 4 = 56 pixels wide.
    EXPECT_EQ(NormalStateOf(strip).size(), QSize(56, 23));
}

}  // namespace
