// The archive writer: headers checked field by field, error codes, limits and times.

#include "zip/zip_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <thread>

#include "zip/zip_checker.h"
#include "zip/zip_test_files.h"
#include "zip/zip_test_inputs.h"

using namespace ziptest;

namespace {

// Sets TZ for one test and restores it afterwards.
class TimeZoneScope {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid after it. TZ belongs to the whole process, so two of these scopes
    // must not overlap on different threads.
    explicit TimeZoneScope(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // The C library's time functions rely on its own copy of the zone, so a changed TZ has to
        // be loaded here and again after the restore.
        tzset();
    }
    ~TimeZoneScope() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // No value means TZ was not set at all. The destructor then unsets it, since a TZ set to an
    // empty string is a different state.
    std::optional<std::string> old_;
};

// Sets the access and modification times alike, to whole seconds, so a test can expect one value
// for both. A failed ASSERT leaves this helper but not the test that called it.
void SetModified(const std::string& path, std::time_t t) {
    struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Packs a date and time as ZIP headers hold them: years since 1980, month and day in the high
// half, and hour, minute and half the seconds in the low half. 2021-03-04 05:06:08 gives 0x5264
// and 0x28C4, so 0x526428C4. An odd second is rounded down, and the year must be from 1980 to
// 2107.
uint32_t Dos(int year, int month, int day, int hour, int minute, int second) {
    return static_cast<uint32_t>(((year - 1980) << 9 | month << 5 | day) << 16 |
                                 (hour << 11 | minute << 5 | second / 2));
}

// GoogleTest builds a new fixture object for each test, so scratch_ and the paths made from it are
// not carried from one test to the next.
class ZipWriterTest : public ::testing::Test {
protected:
    std::string Archive() const { return scratch_ / "out.zip"; }
    // The name here is that of the file on disk. The entry's name goes to Add separately, so the
    // two may differ, as with "i.png" and "image1.png".
    std::string Source(const std::string& name, const std::string& content) const {
        std::string path = scratch_ / name;
        WriteFile(path, content);
        return path;
    }
    ScratchFolder scratch_;
};

TEST_F(ZipWriterTest, EntriesCarryTheFixedFields) {
    auto zip = CZipWriter::Create(Archive(), {});
    ASSERT_TRUE(zip);
    std::string text = Source("doc.xml", std::string(5000, 'x') + "<w:t>tail</w:t>");
    // The backslash must come out as a slash: the entry is looked up below as "word/document.xml".
    EXPECT_EQ(CZipWriter::Add(zip.get(), "word\\document.xml", text, kZipFile), 0);
    // A folder's name gains a closing slash when it has none, and the next call shows that one
    // already there is not doubled.
    EXPECT_EQ(CZipWriter::Add(zip.get(), "media", "", kZipFolder), 0);
    EXPECT_EQ(CZipWriter::Add(zip.get(), "word/media/", "", kZipFolder), 0);
    EXPECT_EQ(CZipWriter::Add(zip.get(), "image1.png", Source("i.png", "PNG data"), kZipFile), 0);
    // Names with an archive's extension are stored rather than deflated, and the capitals in "ZIP"
    // make no difference. "zip.d/readme" below is the counterexample: "zip" in a folder's name
    // does not count, so that entry is deflated.
    EXPECT_EQ(CZipWriter::Add(zip.get(), "inner.ZIP", Source("i.zip", "PK data"), kZipFile), 0);
    EXPECT_EQ(CZipWriter::Add(zip.get(), "a.tgz", Source("a.tgz", "gz data"), kZipFile), 0);
    EXPECT_EQ(CZipWriter::Add(zip.get(), "x.Z", Source("x.Z", "z data"), kZipFile), 0);
    EXPECT_EQ(CZipWriter::Add(zip.get(), "zip.d/readme", Source("r", "text"), kZipFile), 0);
    EXPECT_EQ(CZipWriter::Add(zip.get(), "empty.txt", Source("e", ""), kZipFile), 0);
    // A plain file is stored and has no extra field in either header, unlike the folder entry,
    // whose local extra field is checked below.
    EXPECT_EQ(
        CZipWriter::Add(zip.get(), "mimetype", Source("m", "application/epub+zip"), kZipPlainFile),
        0);
    EXPECT_EQ(CZipWriter::Close(zip.get()), 0);

    // An ASSERT, because the lines below use what Find returns and would be meaningless on an
    // archive that could not be read.
    CheckedArchive a = CheckArchive(Archive());
    ASSERT_TRUE(a.ok) << ::testing::PrintToString(a.problems);
    EXPECT_EQ(a.Names(), (std::vector<std::string>{"word/document.xml", "media/", "word/media/",
                                                   "image1.png", "inner.ZIP", "a.tgz", "x.Z",
                                                   "zip.d/readme", "empty.txt", "mimetype"}));
    // Method 8 is deflate and 0 is stored. Flag bit 1 (value 2) describes the deflate level, so it
    // goes with method 8 here and stored entries have no flags.
    struct Expected {
        const char* name;
        uint16_t method;
        uint16_t flags;
    };
    for (const Expected& x : {Expected{"word/document.xml", 8, 2},
                              {"image1.png", 8, 2},
                              {"inner.ZIP", 0, 0},
                              {"a.tgz", 0, 0},
                              {"x.Z", 0, 0},
                              {"zip.d/readme", 8, 2},
                              {"empty.txt", 8, 2},
                              {"mimetype", 0, 0},
                              {"media/", 0, 0}}) {
        const CheckedEntry* e = a.Find(x.name);
        ASSERT_TRUE(e) << x.name;
        EXPECT_EQ(e->method, x.method) << x.name;
        EXPECT_EQ(e->flags, x.flags) << x.name;
    }
    const CheckedEntry* folder = a.Find("media/");
    EXPECT_EQ(folder->crc, 0u);
    EXPECT_EQ(folder->size, 0u);
    EXPECT_EQ(folder->compressedSize, 0u);
    // The high half is the Unix mode, 0x41C0 or octal 040700, a folder open to its owner; the low
    // 0x10 is the DOS folder bit. For the document below, 0x8180 is 0100600, a regular file, and
    // 0x20 is the DOS archive bit.
    EXPECT_EQ(folder->externalAttributes, 0x41C00010u);
    // An extended timestamp field with three times: 4 bytes of id and length, 1 of flags and 3
    // times 4 of seconds make 17.
    EXPECT_EQ(folder->localExtraLength, 17);
    EXPECT_EQ(a.Find("word/document.xml")->externalAttributes, 0x81800020u);
    // Even an empty file is deflated, to one final block with fixed codes: 3 header bits and a
    // 7-bit end code, 10 bits in all, padded to two bytes.
    EXPECT_EQ(a.Find("empty.txt")->rawData, (std::vector<uint8_t>{0x03, 0x00}));
    const CheckedEntry* mimetype = a.Find("mimetype");
    EXPECT_EQ(mimetype->localExtraLength, 0);
    EXPECT_EQ(mimetype->centralExtraLength, 0);
    EXPECT_EQ(std::string(mimetype->data.begin(), mimetype->data.end()), "application/epub+zip");
    EXPECT_EQ(RunCommand("unzip -tq " + Quote(Archive())).code, 0);
}

TEST_F(ZipWriterTest, ReadOnlyFileHasTheReadOnlyBits) {
    std::string path = Source("ro.txt", "read only");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    auto zip = CZipWriter::Create(Archive(), {});
    EXPECT_EQ(CZipWriter::Add(zip.get(), "ro.txt", path, kZipFile), 0);
    EXPECT_EQ(CZipWriter::Close(zip.get()), 0);
    CheckedArchive a = CheckArchive(Archive());
    ASSERT_TRUE(a.ok);
    // The mode is 0100400 although the file has 0444, so the group's and others' read bits are not
    // carried over. 0x21 is the DOS archive bit with the read-only bit.
    EXPECT_EQ(a.entries[0].externalAttributes, 0x81000021u);
}

TEST_F(ZipWriterTest, ArchiveWithoutEntriesIsTheEndRecordAlone) {
    auto zip = CZipWriter::Create(Archive(), {});
    EXPECT_EQ(CZipWriter::Close(zip.get()), 0);
    std::vector<uint8_t> expected = {0x50, 0x4B, 0x05, 0x06};
    // The end record has 22 bytes: the 4-byte signature, then counts, size, offset and comment
    // length, all zero when there is no entry.
    expected.resize(22, 0);
    EXPECT_EQ(ReadFileBytes(Archive()), expected);
}

TEST_F(ZipWriterTest, NonAsciiNamesAreMarkedUtf8) {
    const std::string name = "Résumé/日本語 ü.txt";
    auto zip = CZipWriter::Create(Archive(), {});
    EXPECT_EQ(CZipWriter::Add(zip.get(), name, Source("u", "unicode"), kZipFile), 0);
    // Add takes a wide name too, and it must reach the archive as UTF-8.
    EXPECT_EQ(CZipWriter::Add(zip.get(), L"Ordner-ä", "", kZipFolder), 0);
    EXPECT_EQ(CZipWriter::Add(zip.get(), "plain.txt", Source("p", "ascii"), kZipFile), 0);
    EXPECT_EQ(CZipWriter::Close(zip.get()), 0);
    CheckedArchive a = CheckArchive(Archive());
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.entries[0].name, name);
    // Bit 11 (0x0800) marks the name as UTF-8 and is combined here with the deflate flag 2. The
    // folder has 0x0800 alone, and the ASCII name below leaves the bit clear.
    EXPECT_EQ(a.entries[0].flags, 0x0802);
    EXPECT_EQ(a.entries[1].name, "Ordner-ä/");
    EXPECT_EQ(a.entries[1].flags, 0x0800);
    EXPECT_EQ(a.entries[2].flags, 0x0002);
    // Python decodes a name by that flag and takes it for code page 437 without it, so an unmarked
    // name would print garbled.
    CommandResult py = RunCommand(
        "/usr/bin/python3 -c \"import zipfile,sys; "
        "print(zipfile.ZipFile(sys.argv[1]).namelist()[0])\" " +
        Quote(Archive()));
    EXPECT_EQ(py.output, name + "\n");
}

TEST_F(ZipWriterTest, RefusesBadHandlesAndNames) {
    ArchiveHandle readerHandle;
    readerHandle.kind = 1;
    EXPECT_EQ(CZipWriter::Add(nullptr, "a", "", kZipFolder), kZipBadArguments);
    EXPECT_EQ(CZipWriter::LastError(), kZipBadArguments);
    EXPECT_EQ(CZipWriter::Add(&readerHandle, "a", "", kZipFolder), kZipWrongHandleKind);
    EXPECT_EQ(CZipWriter::Close(nullptr), kZipBadArguments);
    EXPECT_EQ(CZipWriter::Close(&readerHandle), kZipWrongHandleKind);

    auto zip = CZipWriter::Create(Archive(), {});
    const std::string file = Source("f", "data");
    EXPECT_EQ(CZipWriter::Add(zip.get(), "", file, kZipFile), kZipBadArguments);
    // One byte over the longest accepted name; the 517-byte one further down must pass.
    EXPECT_EQ(CZipWriter::Add(zip.get(), std::string(518, 'n'), file, kZipFile), kZipBadArguments);
    // The byte 0xFF cannot occur in UTF-8. The next name is built with an explicit length of 5, as
    // the string would otherwise end at its NUL and be a valid "nul".
    EXPECT_EQ(CZipWriter::Add(zip.get(), std::string("bad\xff"), file, kZipFile), kZipBadArguments);
    EXPECT_EQ(CZipWriter::Add(zip.get(), std::string("nul\0x", 5), file, kZipFile),
              kZipBadArguments);
    EXPECT_EQ(CZipWriter::Add(zip.get(), "kind", file, 3), kZipBadArguments);
    EXPECT_EQ(CZipWriter::Add(zip.get(), std::string(517, 'n'), file, kZipFile), 0);
    EXPECT_EQ(CZipWriter::Close(zip.get()), 0);
    // Closing ends the archive but not the handle object, so later calls on it can still be
    // answered with their own error code.
    EXPECT_EQ(CZipWriter::Add(zip.get(), "late", file, kZipFile), kZipAlreadyClosed);
    EXPECT_EQ(CZipWriter::Close(zip.get()), kZipAlreadyClosed);
    CheckedArchive a = CheckArchive(Archive());
    ASSERT_TRUE(a.ok);
    // None of the refused calls may leave a trace in the archive.
    EXPECT_EQ(a.Names(), std::vector<std::string>{std::string(517, 'n')});
}

TEST_F(ZipWriterTest, MissingSourceFailsOnlyThatEntry) {
    auto zip = CZipWriter::Create(Archive(), {});
    EXPECT_EQ(CZipWriter::Add(zip.get(), "gone.txt", scratch_ / "missing", kZipFile),
              kZipCannotOpen);
    // A folder given as the source of a file entry fails just as a missing path does.
    EXPECT_EQ(CZipWriter::Add(zip.get(), "dir", scratch_.Path(), kZipFile), kZipCannotOpen);
    EXPECT_EQ(CZipWriter::Add(zip.get(), "good.txt", Source("g", "good"), kZipFile), 0);
    EXPECT_EQ(CZipWriter::Close(zip.get()), 0);
    CheckedArchive a = CheckArchive(Archive());
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.Names(), std::vector<std::string>{"good.txt"});
    EXPECT_EQ(RunCommand("unzip -tq " + Quote(Archive())).code, 0);
}

TEST_F(ZipWriterTest, NamedPipeIsRefusedWithoutWaiting) {
    std::string fifo = scratch_ / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto zip = CZipWriter::Create(Archive(), {});
    // Opening a pipe for reading normally blocks until a writer opens it. Nothing writes to this
    // one, so a blocking open would hang the test.
    EXPECT_EQ(CZipWriter::Add(zip.get(), "pipe", fifo, kZipFile), kZipCannotOpen);
    EXPECT_EQ(CZipWriter::Close(zip.get()), 0);
}

TEST_F(ZipWriterTest, ReadErrorFailsTheEntryInsteadOfTruncatingIt) {
    // Reading this "regular file" from its start fails with an I/O error.
    auto zip = CZipWriter::Create(Archive(), {});
    // The two names take different routes: "mem.bin" would be deflated and "mem.zip" stored, and
    // the read error has to surface on both.
    EXPECT_EQ(CZipWriter::Add(zip.get(), "mem.bin", "/proc/self/mem", kZipFile), kZipCannotOpen);
    EXPECT_EQ(CZipWriter::Add(zip.get(), "mem.zip", "/proc/self/mem", kZipFile), kZipCannotOpen);
    EXPECT_EQ(CZipWriter::Add(zip.get(), "after.txt", Source("a", "after"), kZipFile), 0);
    EXPECT_EQ(CZipWriter::Close(zip.get()), 0);
    CheckedArchive a = CheckArchive(Archive());
    ASSERT_TRUE(a.ok) << ::testing::PrintToString(a.problems);
    EXPECT_EQ(a.Names(), std::vector<std::string>{"after.txt"});
    // testzip returns the first damaged entry's name or None, so the exit code is 0 when every CRC
    // matches.
    EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import zipfile,sys; "
                         "sys.exit(zipfile.ZipFile(sys.argv[1]).testzip() is not None)\" " +
                         Quote(Archive()))
                  .code,
              0);
}

TEST_F(ZipWriterTest, FailedWriteIsRememberedByTheArchive) {
    // /dev/full opens normally but fails each write with "no space left", so Create succeeds and
    // the error shows up in Add. The second Add then reports the earlier failure instead of trying
    // again.
    auto zip = CZipWriter::Create("/dev/full", {});
    ASSERT_TRUE(zip);
    EXPECT_EQ(CZipWriter::Add(zip.get(), "a.txt", Source("a", "some text"), kZipFile),
              kZipCannotWrite);
    EXPECT_EQ(CZipWriter::Add(zip.get(), "b.txt", Source("b", "more"), kZipFile),
              kZipEarlierFailure);
    EXPECT_NE(CZipWriter::Close(zip.get()), 0);
}

TEST_F(ZipWriterTest, CreateFailsInAMissingFolder) {
    EXPECT_FALSE(CZipWriter::Create(scratch_ / "no/such/folder/out.zip", {}));
    EXPECT_EQ(CZipWriter::LastError(), kZipCannotOpen);
    // A package written meanwhile on another thread leaves this thread's error alone.
    std::thread other([this] {
        auto zip = CZipWriter::Create(Archive(), {});
        ASSERT_TRUE(zip);
        EXPECT_EQ(CZipWriter::Close(zip.get()), kZipOk);
        EXPECT_EQ(CZipWriter::LastError(), kZipOk);
    });
    other.join();
    // The other thread's calls ended with kZipOk, so a last error shared between threads would
    // have been overwritten by now.
    EXPECT_EQ(CZipWriter::LastError(), kZipCannotOpen);
}

TEST_F(ZipWriterTest, FileTooLargeForZipIsRefused) {
    std::string big = scratch_ / "big.bin";
    WriteFile(big, "");
    // 2^32 bytes is one more than a 32-bit size field can hold.
    ASSERT_EQ(truncate(big.c_str(), 0x100000000LL), 0);  // sparse: no disk space used
    auto zip = CZipWriter::Create(Archive(), {});
    EXPECT_EQ(CZipWriter::Add(zip.get(), "big.bin", big, kZipFile), kZipCannotWrite);
    // The size refusal has the same code as a failed write but does not spoil the archive: the
    // next entry still goes in.
    EXPECT_EQ(CZipWriter::Add(zip.get(), "small.txt", Source("s", "small"), kZipFile), 0);
    EXPECT_EQ(CZipWriter::Close(zip.get()), 0);
    CheckedArchive a = CheckArchive(Archive());
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.Names(), std::vector<std::string>{"small.txt"});
}

// The refusal is noted as what it is, so that the job can say why its output was not written.
TEST_F(ZipWriterTest, EntryCountStopsBeforeTheSixteenBitLimit) {
    // Declared before the archive, so the record that signals points to is destroyed after it.
    WriteFaultRecord faults;
    JobSignals signals;
    signals.faults = &faults;
    auto zip = CZipWriter::Create(Archive(), signals);
    // 0xFFFE is 65534 entries. The next would make 0xFFFF, the count that ZIP64 reserves as a
    // marker. The ASSERT stops at the first failure rather than reporting thousands.
    for (int i = 0; i < 0xFFFE; ++i)
        ASSERT_EQ(CZipWriter::Add(zip.get(), std::to_string(i), "", kZipFolder), 0) << i;
    EXPECT_FALSE(faults.First().Noted());
    EXPECT_EQ(CZipWriter::Add(zip.get(), "one too many", "", kZipFolder), kZipCannotWrite);
    EXPECT_EQ(faults.First().error, kTooManyPackageParts);
    EXPECT_EQ(faults.First().path, Archive());
    // Refusing the extra entry leaves the archive usable, and it closes with the 65534 entries it
    // has.
    EXPECT_EQ(CZipWriter::Close(zip.get()), 0);
    CommandResult py = RunCommand(
        "/usr/bin/python3 -c \"import zipfile,sys; "
        "print(len(zipfile.ZipFile(sys.argv[1]).infolist()))\" " +
        Quote(Archive()));
    EXPECT_EQ(py.output, "65534\n");
}

TEST_F(ZipWriterTest, FileTimesFollowTheFileSystemInUtc) {
    TimeZoneScope utc("UTC");
    struct Case {
        std::time_t modified;
        uint32_t dos;
        uint32_t extra;
    };
    const std::time_t t2021 = 1614834368;  // 2021-03-04 05:06:08 UTC
    const std::time_t t1975 = 162000000;   // 1975-02-19 00:00:00 UTC
    const std::time_t t1960 = -300000000;  // 1960-06-29 18:40:00 UTC
    const std::time_t t2200 = 7258118400;  // 2200-01-01 00:00:00 UTC
    // The DOS time is clamped as a whole: 1960 becomes 1980-01-01 00:00:00, its 18:40 lost. The
    // extra field moves the date alone and keeps the time of day, so 1960 becomes 1970-01-01
    // 18:40:00, or 18 * 3600 + 40 * 60 = 67200. 1975 fits the extra field unchanged.
    const Case cases[] = {
        {t2021, Dos(2021, 3, 4, 5, 6, 8), static_cast<uint32_t>(t2021)},
        {t1975, Dos(1980, 1, 1, 0, 0, 0), static_cast<uint32_t>(t1975)},
        {t1960, Dos(1980, 1, 1, 0, 0, 0), 67200},            // 1970-01-01 18:40:00
        {t2200, Dos(2107, 12, 31, 23, 59, 58), 2145830400},  // 2037-12-31 00:00:00
    };
    auto zip = CZipWriter::Create(Archive(), {});
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string path = Source("t" + std::to_string(i), "time");
        // Must come after Source, since writing the file sets its time anew, and before Add, which
        // reads it.
        SetModified(path, cases[i].modified);
        EXPECT_EQ(CZipWriter::Add(zip.get(), "t" + std::to_string(i), path, kZipFile), 0);
    }
    EXPECT_EQ(CZipWriter::Close(zip.get()), 0);
    CheckedArchive a = CheckArchive(Archive());
    ASSERT_TRUE(a.ok);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.entries[i].dosDateTime, cases[i].dos);
        EXPECT_EQ(a.entries[i].localModifiedTime, cases[i].extra);
        EXPECT_EQ(a.entries[i].localAccessedTime, cases[i].extra);
    }
}

TEST_F(ZipWriterTest, ExtraFieldTimesReadUtcFieldsAsLocalStandardTime) {
    // Kept as the format's writers always did: the UTC fields are converted as local time.
    TimeZoneScope eastern("EST5");
    const std::time_t t = 1614834368;
    std::string path = Source("t", "time");
    SetModified(path, t);
    auto zip = CZipWriter::Create(Archive(), {});
    EXPECT_EQ(CZipWriter::Add(zip.get(), "t", path, kZipFile), 0);
    EXPECT_EQ(CZipWriter::Close(zip.get()), 0);
    CheckedArchive a = CheckArchive(Archive());
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.entries[0].dosDateTime, Dos(2021, 3, 4, 5, 6, 8));
    // EST5 is five hours behind UTC without summer time. The UTC fields 05:06:08 read as that
    // local time mean 10:06:08 UTC, 18000 seconds more, while the DOS time above keeps the UTC
    // fields as they are.
    EXPECT_EQ(a.entries[0].localModifiedTime, static_cast<uint32_t>(t + 5 * 3600));
}

TEST_F(ZipWriterTest, FolderEntriesTakeTheCurrentLocalTime) {
    TimeZoneScope utc("UTC");
    const std::time_t before = std::time(nullptr);
    auto zip = CZipWriter::Create(Archive(), {});
    EXPECT_EQ(CZipWriter::Add(zip.get(), "folder", "", kZipFolder), 0);
    EXPECT_EQ(CZipWriter::Close(zip.get()), 0);
    const std::time_t after = std::time(nullptr);
    CheckedArchive a = CheckArchive(Archive());
    ASSERT_TRUE(a.ok);
    const CheckedEntry& e = a.entries[0];
    // A folder entry has no source file to take a time from, so the clock is the reference. Both
    // bounds are inclusive because the whole test may run within one second.
    EXPECT_GE(e.localModifiedTime, static_cast<uint32_t>(before));
    EXPECT_LE(e.localModifiedTime, static_cast<uint32_t>(after));
    EXPECT_EQ(e.localAccessedTime, e.localModifiedTime);
    EXPECT_EQ(e.localCreatedTime, e.localModifiedTime);
}

TEST_F(ZipWriterTest, LargeEntriesRoundTrip) {
    // The repeats lie on both sides of deflate's 32,768-byte distance limit, so a match reaching
    // too far back would show up as wrong data or a failed inflate.
    std::vector<uint8_t> text = FarRepeatText(3 << 20, 5);
    std::vector<uint8_t> random = RandomBytes(1 << 20, 6);
    auto zip = CZipWriter::Create(Archive(), {});
    EXPECT_EQ(CZipWriter::Add(zip.get(), "text.txt",
                              Source("t", std::string(text.begin(), text.end())), kZipFile),
              0);
    EXPECT_EQ(CZipWriter::Add(zip.get(), "random.bin",
                              Source("r", std::string(random.begin(), random.end())), kZipFile),
              0);
    EXPECT_EQ(CZipWriter::Close(zip.get()), 0);
    CheckedArchive a = CheckArchive(Archive());
    ASSERT_TRUE(a.ok) << ::testing::PrintToString(a.problems);
    EXPECT_TRUE(a.entries[0].data == text);
    EXPECT_TRUE(a.entries[1].data == random);
    EXPECT_LT(a.entries[0].compressedSize, text.size() / 2);
    // Random bytes do not compress, so this bounds the overhead instead: less than 1% on 1,048,576
    // bytes, which is 10,485 bytes.
    EXPECT_LT(a.entries[1].compressedSize, random.size() + random.size() / 100);
}

}  // namespace
