// Every per-user value as the program reads it at start-up and later: missing, empty and odd
// texts, each reader's default, and every value surviving a restart of the window.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/calyxo_dlg.h"
#include "app/user_settings.h"
#include "platform/settings.h"
#include "support/recording_ui.h"
#include "support/user_profile.h"
#include "util/text_convert.h"

namespace fs = std::filesystem;

namespace {

// Each test stores values, opens a window that reads them while it is constructed, and then checks
// the window's fields, the readers or the raw stored text. The profile and the recording UI are
// members, so each test starts from its own fresh pair. Tests that open several windows do so in
// one profile, so a value written by one window or case is still there for the next until it is
// overwritten.
class AppSettingsTest : public ::testing::Test {
protected:
    std::unique_ptr<CCalyxoDlg> OpenWindow() { return std::make_unique<CCalyxoDlg>(ui_); }
    // The cast is unchecked, so control 1020 has to stay a QLineEdit.
    static std::string Shown(const CCalyxoDlg& dialog) {
        return static_cast<QLineEdit*>(dialog.Control(1020))->text().toStdString();
    }
    std::string DefaultOutputDir() const { return profile_.Home() + "/Documents/Quorvel Paginor"; }

    // Declared before ui_, so it is built first and destroyed last. The windows are locals of the
    // tests and are gone before either of them.
    testkit::TempUserProfile profile_;
    testkit::RecordingUi ui_;
};

// nullopt writes nothing and leaves the value as it was, while an empty text is really written. A
// loop that reuses a name therefore has to clear it first.
void Store(const wchar_t* name, const std::optional<std::wstring>& value) {
    if (value) WriteRegString(false, name, *value, -1);
}

TEST_F(AppSettingsTest, OutputDirMissingOrEmptyCreatesTheDefaultFolder) {
    for (const std::optional<std::wstring>& stored :
         {std::optional<std::wstring>(), std::optional<std::wstring>(L"")}) {
        // Takes away the folder the previous round made, so that the directory check below proves
        // this window created it.
        fs::remove_all(profile_.Home() + "/Documents");
        Store(L"OutputDir", stored);
        auto dialog = OpenWindow();
        EXPECT_EQ(Shown(*dialog), DefaultOutputDir());
        EXPECT_TRUE(fs::is_directory(DefaultOutputDir()));
        // The reader returns the default as well, so the folder is not just something the edit
        // field shows.
        EXPECT_EQ(ReadOutputDir(), DefaultOutputDir());
        WriteRegString(false, L"OutputDir", L"", -1);
    }
}

TEST_F(AppSettingsTest, AStoredOutputDirIsShownUnchangedEvenWhenItIsGone) {
    const std::string gone = profile_.Home() + "/gone/" + std::string(300, 'd');  // past 260
    WriteOutputDir(gone);
    auto dialog = OpenWindow();
    EXPECT_EQ(Shown(*dialog), gone);
    EXPECT_FALSE(fs::exists(gone));
    // With a path stored, even an unusable one, the default folder is not created as a fallback.
    EXPECT_FALSE(fs::exists(DefaultOutputDir()));
    EXPECT_EQ(ReadOutputDir(), gone);
}

TEST_F(AppSettingsTest, ADocumentsFolderThatCannotBeMadeIsStillShownAndStored) {
    // A plain file now holds the name Documents, so no folder can be created beneath it. The
    // temporary stream is closed at the end of this statement, before the window opens.
    std::ofstream(profile_.Home() + "/Documents") << "a file where the folder should be";
    auto dialog = OpenWindow();
    EXPECT_EQ(Shown(*dialog), DefaultOutputDir());
    EXPECT_EQ(ReadOutputDir(), DefaultOutputDir());
}

// The window's own flags, read at start-up.
TEST_F(AppSettingsTest, StartUpFlagsByTable) {
    // The expectation is a predicate because the fields checked differ in type: a number, a bool
    // and a string.
    struct Case {
        const wchar_t* name;
        std::optional<std::wstring> stored;
        std::function<bool(const CCalyxoDlg&)> expected;
        const char* what;
    };
    // For the two flags only a missing or empty value gives the default. Any other text tried here
    // switches the flag off, whatever it says: "yes" ends the FAQ just as "NO" does, and "1" turns
    // the tips off just as "0" does. A web host is kept with https and dropped with http.
    const Case cases[] = {
        {L"Show FAQ", std::nullopt, [](auto& d) { return d.ShowFaqOnOpen == 1; }, "FAQ due"},
        {L"Show FAQ", L"", [](auto& d) { return d.ShowFaqOnOpen == 1; }, "FAQ due"},
        {L"Show FAQ", L"NO", [](auto& d) { return d.ShowFaqOnOpen == 0; }, "FAQ done"},
        {L"Show FAQ", L"yes", [](auto& d) { return d.ShowFaqOnOpen == 0; }, "FAQ done"},
        {L"Show Modify Tips", std::nullopt, [](auto& d) { return d.ModifyTipsOn; }, "tips on"},
        {L"Show Modify Tips", L"", [](auto& d) { return d.ModifyTipsOn; }, "tips on"},
        {L"Show Modify Tips", L"1", [](auto& d) { return !d.ModifyTipsOn; }, "tips off"},
        {L"Show Modify Tips", L"0", [](auto& d) { return !d.ModifyTipsOn; }, "tips off"},
        {L"Web Host", std::nullopt, [](auto& d) { return d.WebHost.empty(); }, "no site"},
        {L"Web Host", L"http://example.org", [](auto& d) { return d.WebHost.empty(); }, "no site"},
        {L"Web Host", L"https://example.org",
         [](auto& d) { return d.WebHost == "https://example.org"; }, "the site"},
    };
    for (const Case& c : cases) {
        // Neighbouring cases share a name and a profile, so the text of the case before has to go
        // first.
        WriteRegString(false, c.name, L"", -1);
        Store(c.name, c.stored);
        auto dialog = OpenWindow();
        EXPECT_TRUE(c.expected(*dialog))
            << c.what << " for \"" << (c.stored ? "text" : "missing") << "\"";
    }
}

TEST_F(AppSettingsTest, TableDetectMethodByTable) {
    struct Case {
        std::optional<std::wstring> stored;
        int method;
        std::wstring afterwards;
    };
    // Missing and empty both read as 2, and that 2 is then found in the settings. Other texts stay
    // as stored and are read by their leading number: "12x" gives 12, " -3" gives -3, "abc" gives
    // 0, and 99999999999 stops at the largest int, 2147483647.
    const Case cases[] = {
        {std::nullopt, 2, L"2"}, {L"", 2, L"2"},
        {L"1", 1, L"1"},         {L"2", 2, L"2"},
        {L"abc", 0, L"abc"},     {L"12x", 12, L"12x"},
        {L" -3", -3, L" -3"},    {L"99999999999", 2147483647, L"99999999999"},
    };
    for (const Case& c : cases) {
        WriteRegString(false, L"Table Detect Method", L"", -1);
        Store(L"Table Detect Method", c.stored);
        // Must run before the check of the stored text, because for a missing or empty value that
        // check expects the "2" found after a read.
        EXPECT_EQ(ReadTableDetectMethod(), c.method);
        EXPECT_EQ(ReadRegString(L"Table Detect Method", false), c.afterwards);
        // The number reaches the file item's options without a range check, so -3 arrives there as
        // -3.
        EXPECT_EQ(CPdfFileItem(ReadTableDetectMethod()).XlsxOptions.TableDetectMethod, c.method);
    }
    WriteTableDetectMethod(1);
    EXPECT_EQ(ReadTableDetectMethod(), 1);
}

TEST_F(AppSettingsTest, NoticeAndAdvertValuesByTable) {
    struct Case {
        const wchar_t* name;
        std::optional<std::wstring> stored;
        std::function<bool()> expected;
    };
    const Case cases[] = {
        {L"ShowEncryptedTip", std::nullopt, [] { return ReadShowEncryptedTip(); }},
        {L"ShowEncryptedTip", L"", [] { return ReadShowEncryptedTip(); }},
        {L"ShowEncryptedTip", L"YES", [] { return ReadShowEncryptedTip(); }},
        {L"ShowEncryptedTip", L"yes", [] { return !ReadShowEncryptedTip(); }},
        {L"ShowEncryptedTip", L"NO", [] { return !ReadShowEncryptedTip(); }},
        {L"Show Advertise", std::nullopt, [] { return ReadShowAdvertise(); }},
        {L"Show Advertise", L"", [] { return ReadShowAdvertise(); }},
        {L"Show Advertise", L"Show", [] { return ReadShowAdvertise(); }},
        {L"Show Advertise", L"Hide", [] { return !ReadShowAdvertise(); }},
        {L"Show Advertise", L"show", [] { return !ReadShowAdvertise(); }},
        {L"Skip Version", std::nullopt, [] { return ReadSkipVersion().empty(); }},
        {L"Skip Version", L"0.0.0.0", [] { return ReadSkipVersion() == L"0.0.0.0"; }},
        {L"Advertise Image", std::nullopt, [] { return ReadAdvertiseImage().empty(); }},
        {L"Advertise Image", L"ad 1.png", [] { return ReadAdvertiseImage() == L"ad 1.png"; }},
    };
    for (const Case& c : cases) {
        WriteRegString(false, c.name, L"", -1);
        Store(c.name, c.stored);
        // c refers to the array element itself, so the pointer difference is the row's index, for
        // example 3 for the "yes" row.
        EXPECT_TRUE(c.expected()) << "value " << static_cast<int>(&c - cases);
    }
}

TEST_F(AppSettingsTest, WritersStoreWhatTheirReadersExpect) {
    WriteShowFaqDone();
    WriteShowModifyTipsOff();
    WriteShowEncryptedTipOff();
    // The raw texts are compared before the readers are asked, so a change to a writer shows even
    // if its reader would still accept the new text.
    EXPECT_EQ(ReadRegString(L"Show FAQ", false), L"NO");
    EXPECT_EQ(ReadRegString(L"Show Modify Tips", false), L"0");
    EXPECT_EQ(ReadRegString(L"ShowEncryptedTip", false), L"NO");
    EXPECT_FALSE(ReadShowFaqOnOpen());
    EXPECT_FALSE(ReadShowModifyTips());
    EXPECT_FALSE(ReadShowEncryptedTip());
}

TEST_F(AppSettingsTest, EveryValueSurvivesARestartOfTheWindow) {
    // Where the tables above show a default, the value here differs from it, so falling back to
    // the default would be noticed. The euro sign tests the conversion between wide text and
    // UTF-8.
    const std::pair<const wchar_t*, const wchar_t*> values[] = {
        {L"OutputDir", L"/srv/ausgabe/Qu€rvel"},
        {L"Table Detect Method", L"1"},
        {L"Show Modify Tips", L"0"},
        {L"ShowEncryptedTip", L"NO"},
        {L"Show FAQ", L"NO"},
        {L"Skip Version", L"2.0.1.7"},
        {L"Advertise Image", L"advert.png"},
        {L"Advertise URL", L"https://example.org/offer"},
        {L"Show Advertise", L"Hide"},
        {L"Web Host", L"https://example.org"},
    };
    for (const auto& [name, value] : values) WriteRegString(false, name, value, -1);
    // The second start reads what the first window left behind after it was closed.
    for (int start = 0; start < 2; ++start) {
        auto dialog = OpenWindow();
        EXPECT_EQ(Shown(*dialog), "/srv/ausgabe/Qu€rvel");
        EXPECT_EQ(dialog->ShowFaqOnOpen, 0);
        EXPECT_FALSE(dialog->ModifyTipsOn);
        dialog->close();
    }
    for (const auto& [name, value] : values) {
        EXPECT_EQ(ReadRegString(name, false), value) << WideToUtf8(name);
    }
}

TEST_F(AppSettingsTest, AHostileSettingsFileStartsWithTheDefaults) {
    // An ofstream does not create missing folders, so the parent has to exist first.
    fs::create_directories(fs::path(profile_.SettingsFile()).parent_path());
    // The length is given because the text contains a NUL, at which a plain C string would end.
    // The lines are 10, 27, 16 and 8 bytes long, 61 together. In Qt's INI format @ByteArray makes
    // a byte array and a bare comma makes a list, so neither value is a plain string.
    std::ofstream(profile_.SettingsFile(), std::ios::binary) << std::string(
        "[General]\nOutputDir=@ByteArray(/etc)\nShow%20FAQ=a, b\n\xff\xfe\0 x=\x01\n", 61);
    auto dialog = OpenWindow();
    EXPECT_EQ(Shown(*dialog), DefaultOutputDir());
    EXPECT_EQ(dialog->ShowFaqOnOpen, 1);
    EXPECT_TRUE(fs::is_directory(DefaultOutputDir()));
}

}  // namespace
