/*
 * Fixes the rules of the update as tables of input and expected result: which version is newer,
 * which picture names and addresses are accepted, when a download has succeeded, and how progress
 * and failures are worded. These rules are plain functions that need neither server nor dialog.
 * The last test differs in that it works on real files in the update folder and checks their
 * permissions, the refusal of links and the move to a final name.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "update/core/private_files.h"
#include "update/core/update_rules.h"

namespace {

TEST(UpdateRules, VersionsCompareNumerically) {
    struct Case {
        const wchar_t* program;
        const wchar_t* offered;
        bool newer;
    } cases[] = {
        {L"5.9.0.0", L"5.10.0.0", true},
        {L"5.10.0.0", L"5.9.0.0", false},
        {L"5.2.0.0", L"5.2.0.0", false},
        {L"5.2.0.0", L"5.3.0.0", true},
        {L"5.2", L"5.2.0.1", true},
        {L"5.2.0.0", L"5.2", false},
        {L"5.2.0.0", L"6.0 beta", false},
        {L"5.2.0.0", L"", false},
        {L"", L"9.0.0.0", false},
        {L"5.2.0.0", L"9..0", false},
        {L"5.2.0.0", L"99999999999.0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNewerVersion(c.program, c.offered), c.newer)
            << std::string(c.program, c.program + wcslen(c.program)) << " / "
            << std::string(c.offered, c.offered + wcslen(c.offered));
    }
}

// The name is the last part of the address and becomes a file name in the update folder. A leading
// dot, backslash, percent sign, space or query therefore gives an empty name instead of a repaired
// one.
TEST(UpdateRules, AdvertNamesAreKeptOnlyWhenPlain) {
    EXPECT_EQ(AdvertFileName(L"https://h/a/ad-1_x.png"), L"ad-1_x.png");
    for (const wchar_t* url :
         {L"https://h/..\\x.png", L"https://h/..", L"https://h/a/.hidden.png", L"https://h/a/",
          L"https://h/a%2F..png", L"https://h/a b.png", L"https://h/x.png?y"}) {
        EXPECT_EQ(AdvertFileName(url), L"") << std::wstring(url).size();
    }
    EXPECT_EQ(AdvertFileName(L"https://h/..%2Fx.png"), L"");
}

TEST(UpdateRules, OnlyHttpsAddresses) {
    EXPECT_TRUE(IsHttpsUrl(L"https://127.0.0.1:8443/setup.bin"));
    EXPECT_TRUE(IsHttpsUrl(L"HTTPS://host/x"));
    for (const wchar_t* url :
         {L"http://host/x", L"ftp://host/x", L"file:///etc/passwd", L"https://", L"https:///x",
          L"https://host/a b", L"", L"setup.bin"}) {
        EXPECT_FALSE(IsHttpsUrl(url));
    }
}

// With a known length the byte count decides: 10 of 10 passes even with a last argument of 0, and
// 9 of 10 fails even with 1. With length 0 the last argument decides.
TEST(UpdateRules, DownloadResults) {
    EXPECT_TRUE(DownloadSucceeded(200, 10, 10, 0));
    EXPECT_TRUE(DownloadSucceeded(206, 0, 5, 1));
    EXPECT_FALSE(DownloadSucceeded(200, 10, 9, 1));
    EXPECT_FALSE(DownloadSucceeded(200, 0, 9, 0));
    EXPECT_FALSE(DownloadSucceeded(404, 0, 9, 1));
    EXPECT_EQ(DownloadFailureText(200, false), L"Read Error");
    EXPECT_EQ(DownloadFailureText(200, true), L"Read Error ( not support range )");
    EXPECT_EQ(DownloadFailureText(206, true), L"Read Error");
    EXPECT_EQ(DownloadFailureText(403, false), L"403 error : Forbidden");
    EXPECT_EQ(DownloadFailureText(404, false), L"404 error : Not Found");
    EXPECT_EQ(DownloadFailureText(407, false), L"407 error : Proxy Authentication Required");
    EXPECT_EQ(DownloadFailureText(500, false), L"Download Error, status code : 500");
}

TEST(UpdateRules, ProgressTexts) {
    // 102400 / 1024 gives 100 Kb per second, and the 512000 bytes left at that speed take 5
    // seconds.
    ProgressTexts texts = MakeProgressTexts(512000, 1024000, 102400);
    EXPECT_EQ(texts.speed, L"100 Kb / S");
    EXPECT_EQ(texts.time, L"0 minitus 5 seconds (500 Kb / 1000 Kb)");
    EXPECT_EQ(texts.percent, L"50");
    // Without a content length: no time and no percent, whatever the speed.
    texts = MakeProgressTexts(5000, 0, 2048);
    // 5000 bytes are 4.88 Kb and show as 5, so sizes are not simply cut off.
    EXPECT_EQ(texts.time, L"Unknown, (5 Kb / 0 Kb)");
    EXPECT_EQ(texts.percent, L"");
    texts = MakeProgressTexts(0, 3000, 0);
    EXPECT_EQ(texts.time, L"Unknown, (0 Kb / 3 Kb)");
    // 64-bit sizes.
    texts = MakeProgressTexts(int64_t{3} << 30, int64_t{4} << 30, 1 << 20);
    EXPECT_EQ(texts.percent, L"75");
    // 1 GiB is left at 1 MiB per second: 1024 seconds, or 17 * 60 + 4.
    EXPECT_EQ(texts.time, L"17 minitus 4 seconds (3145728 Kb / 4194304 Kb)");
}

// The mask 0777 strips the file type from st_mode and leaves the permission bits. The refused move
// to "../x" must leave the file where it is, since the next move uses the same file.
TEST(UpdateRules, PrivateFilesAreOwnerOnly) {
    const std::string folder = UpdateFolder();
    ASSERT_FALSE(folder.empty());
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    const std::string file = CreatePrivateFile("t");
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(AppendToFile(file, {'a', 'b'}));
    EXPECT_EQ(PrivateFileSize(file), 2);
    // A link is never written through.
    const std::string link = folder + "/link";
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    EXPECT_FALSE(AppendToFile(link, {'c'}));
    EXPECT_EQ(PrivateFileSize(link), -1);
    EXPECT_EQ(MoveIntoFolder(file, "../x"), "");
    EXPECT_EQ(MoveIntoFolder(file, "moved"), folder + "/moved");
    EXPECT_EQ(PrivateFileSize(folder + "/moved"), 2);
}

}  // namespace
