// The settings store: text values, their kinds, hostile settings files, FileExists and the
// maker's web host.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/settings.h"
#include "platform/web_host.h"
#include "support/user_profile.h"

namespace fs = std::filesystem;

namespace {

// Runs the settings readers and writers on the settings file of a temporary user profile, which
// the fixture holds for the length of one test. Some tests write through WriteRegString and read
// back; others put raw bytes in the file with WriteFile first, to see what the readers make of
// content the program did not write. The file checks and the web host use the same profile.
class SettingsTest : public ::testing::Test {
protected:
    void WriteFile(const std::string& bytes) {
        // An output stream does not create folders, so the parent has to exist first. The stream
        // is a temporary that closes at the end of its statement, which puts the bytes in the file
        // before a reader opens it.
        fs::create_directories(fs::path(profile_.SettingsFile()).parent_path());
        std::ofstream(profile_.SettingsFile(), std::ios::binary) << bytes;
    }

    testkit::TempUserProfile profile_;
};

TEST_F(SettingsTest, ValuesAreTextUpToTheirFirstZero) {
    EXPECT_EQ(ReadRegString(L"OutputDir", false), L"");
    // The stored length of 4 covers the digit and three zeros; reading stops at the first zero and
    // gives "2".
    EXPECT_TRUE(WriteRegString(true, L"Table Detect Method", std::wstring(L"2\0\0\0", 4), 4));
    EXPECT_EQ(ReadRegString(L"Table Detect Method", false), L"2");
    // A length of -1 takes the whole text up to its terminator.
    EXPECT_TRUE(WriteRegString(false, L"Skip Version", L"1.2.3.4", -1));
    EXPECT_EQ(ReadRegString(L"Skip Version", true), L"1.2.3.4") << "the view flag is ignored";
    // The length cuts the text: 2 of the four characters are stored, giving "NO". The empty text
    // written next must replace that value, not leave it standing.
    EXPECT_TRUE(WriteRegString(false, L"Show FAQ", L"NOPE", 2));
    EXPECT_EQ(ReadRegString(L"Show FAQ", false), L"NO");
    EXPECT_TRUE(WriteRegString(false, L"Show FAQ", L"", 4));
    EXPECT_EQ(ReadRegString(L"Show FAQ", false), L"");
    EXPECT_FALSE(IsWow64());
    EXPECT_TRUE(fs::exists(profile_.SettingsFile()));
}

TEST_F(SettingsTest, LongPathsAndAnyCharactersSurvive) {
    // 630 characters in all, with a letter outside ASCII and with the comma, semicolon, quotes and
    // equals sign that have a meaning of their own in an ini file.
    const std::wstring folder = L"/home/ü/" + std::wstring(600, L'x') + L"/Ordner,mit;\"Zeichen\"=";
    ASSERT_TRUE(WriteRegString(false, L"OutputDir", folder, static_cast<int>(folder.size())));
    EXPECT_EQ(ReadRegString(L"OutputDir", false), folder);
}

TEST_F(SettingsTest, ValuesOfTheWrongKindReadAsEmpty) {
    // Only the last entry is plain text. The others are typed values, a byte array, and a list
    // made by the unquoted comma in "1, 2"; each must read as empty without spoiling the entry
    // after them. Spaces in key names are written as %20.
    WriteFile(
        "[General]\n"
        "OutputDir=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x12QMargins\\0\\0\\0\\0)\n"
        "Table%20Detect%20Method=1, 2\n"
        "Show%20FAQ=@ByteArray(NO)\n"
        "ShowEncryptedTip=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n"
        "Skip%20Version=3.1.0.0\n");
    EXPECT_EQ(ReadRegString(L"OutputDir", false), L"");
    EXPECT_EQ(ReadRegString(L"Table Detect Method", false), L"");
    EXPECT_EQ(ReadRegString(L"Show FAQ", false), L"");
    EXPECT_EQ(ReadRegString(L"ShowEncryptedTip", false), L"");
    EXPECT_EQ(ReadRegString(L"Skip Version", false), L"3.1.0.0");
}

TEST_F(SettingsTest, RandomBytesNeverCrashTheReaders) {
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(24);
    for (int round = 0; round < 20; ++round) {
        std::string bytes;
        const int size = 1 + static_cast<int>(random() % 4000);
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(random() & 0xFF);
        // Odd rounds put the noise behind a valid section and key, so that it reaches the reading
        // of a value; even rounds start with noise from the first byte.
        if (round % 2) bytes = "[General]\nOutputDir=" + bytes;
        WriteFile(bytes);
        for (const wchar_t* name : {L"OutputDir", L"Show FAQ", L"Table Detect Method"}) {
            const std::wstring value = ReadRegString(name, false);
            EXPECT_LE(value.size(), 32767u);
        }
    }
    // The store is still writable afterwards.
    EXPECT_TRUE(WriteRegString(false, L"Show FAQ", L"NO", 4));
    EXPECT_EQ(ReadRegString(L"Show FAQ", false), L"NO");
}

TEST_F(SettingsTest, FileExistsForFilesFoldersAndLinks) {
    const std::string file = profile_.Home() + "/a file.pdf";
    std::ofstream(file) << "x";
    const std::string link = profile_.Home() + "/dangling";
    // The link's target does not exist, yet FileExists must say true below: it asks about the name
    // itself and does not follow the link.
    ASSERT_EQ(::symlink("/no/such/target", link.c_str()), 0);
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(profile_.Home()));
    EXPECT_TRUE(FileExists(link));
    EXPECT_FALSE(FileExists(profile_.Home() + "/missing"));
    EXPECT_FALSE(FileExists(""));
}

TEST_F(SettingsTest, WebHostIsAnHttpsOriginOrNothing) {
    struct Case {
        const wchar_t* stored;  // null: missing
        const char* host;
    };
    // The null case has to stay first. The cases share one profile and nothing removes the value
    // again, so "missing" can be tested only before the first write.
    const Case cases[] = {
        {nullptr, ""},  // this build has no default host
        {L"", ""},
        {L"https://example.org", "https://example.org"},
        {L"https://example.org/", "https://example.org"},
        {L"https://downloads.example.org:8443", "https://downloads.example.org:8443"},
        {L"http://example.org", ""},
        {L"https://example.org/path", ""},
        {L"https://user@example.org", ""},
        {L"https://example.org?x=1", ""},
        {L"javascript:alert(1)", ""},
        {L"file:///etc/passwd", ""},
        {L"example.org", ""},
    };
    for (const Case& c : cases) {
        if (c.stored) {
            WriteRegString(false, L"Web Host", c.stored, -1);
        }
        EXPECT_EQ(ReadWebHost(), c.host) << (c.stored ? "stored" : "missing");
        EXPECT_EQ(WebAddress("/Paginor.html"),
                  *c.host ? std::string(c.host) + "/Paginor.html" : std::string());
    }
}

}  // namespace
