/*
 * Runs CutFileSpans on real temporary files, since it works on an open descriptor. A test writes
 * known bytes into a ScratchFile, cuts through fd() and reads the result back with Bytes(). Spans
 * that are refused must also leave the content as it was and set errno.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "util/file_cuts.h"

namespace {

// A scratch file of the given bytes, open for reading and writing, removed with the object.
class ScratchFile {
public:
    // A failed creation or a short write leaves fd_ at -1, so tests check fd() before they use the
    // file.
    explicit ScratchFile(const std::string& bytes) {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/cuts_XXXXXX";
        // mkstemp replaces the XXXXXX in place, so the path is copied only after the call.
        fd_ = ::mkstemp(pattern.data());
        path_ = pattern;
        if (fd_ >= 0 && ::write(fd_, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~ScratchFile() {
        if (fd_ >= 0) ::close(fd_);
        ::unlink(path_.c_str());
    }
    int fd() const { return fd_; }
    std::string Bytes() const {
        std::string bytes;
        char buffer[8192];
        ssize_t n = 0;
        // Reading at the offset collected so far neither uses nor moves the descriptor's own
        // position, wherever the cut left it.
        while ((n = ::pread(fd_, buffer, sizeof buffer, static_cast<off_t>(bytes.size()))) > 0)
            bytes.append(buffer, static_cast<size_t>(n));
        return bytes;
    }

private:
    std::string path_;
    int fd_ = -1;
};

TEST(CutFileSpans, RemovesTheSpansInAnyOrderAndShortensTheFile) {
    // A span is an offset and a length, both counted in the original file: {19, 6} ends exactly at
    // its 25 bytes even though {0, 6} is cut as well.
    const struct {
        std::vector<ByteSpan> spans;
        const char* left;
    } cases[] = {
        {{{5, 1}}, "infor-mation pre-cedence"},
        {{{13, 1}, {5, 1}}, "infor-mationpre-cedence"},  // any order
        {{{0, 6}, {19, 6}}, "-mation pre-c"},            // at both ends
        {{{3, 0}}, "infor--mation pre-cedence"},         // empty
        {{}, "infor--mation pre-cedence"},
    };
    for (const auto& c : cases) {
        ScratchFile file("infor--mation pre-cedence");
        ASSERT_GE(file.fd(), 0);
        EXPECT_TRUE(CutFileSpans(file.fd(), c.spans)) << c.left;
        EXPECT_EQ(file.Bytes(), c.left);
    }
}

// More than one buffer of bytes moves after each cut.
TEST(CutFileSpans, MovesAFileLargerThanItsBuffer) {
    std::string bytes;
    for (int k = 0; k < 40000; ++k) bytes += "ab-" + std::to_string(k) + "\n";
    ScratchFile file(bytes);
    ASSERT_GE(file.fd(), 0);
    const std::vector<ByteSpan> spans = {{2, 1}, {100000, 3}, {bytes.size() - 2, 2}};
    ASSERT_TRUE(CutFileSpans(file.fd(), spans));
    std::string expected = bytes;
    // Erasing from the back keeps the earlier offsets valid.
    expected.erase(bytes.size() - 2, 2);
    expected.erase(100000, 3);
    expected.erase(2, 1);
    EXPECT_EQ(file.Bytes(), expected);
}

TEST(CutFileSpans, OverlappingSpansOrSpansPastTheEndChangeNothing) {
    // {2, 4} covers bytes 2 to 5 and so meets {5, 1}; {8, 3} would end at 11 in a file of 10
    // bytes. In the last case offset plus length wraps round to 1, so a plain comparison of that
    // sum with the file size would let it through.
    const std::vector<ByteSpan> refused[] = {
        {{2, 4}, {5, 1}},  // overlapping
        {{8, 3}},          // past the end
        {{~uint64_t{0}, 2}},
    };
    for (const auto& spans : refused) {
        ScratchFile file("abcdefghij");
        ASSERT_GE(file.fd(), 0);
        errno = 0;
        EXPECT_FALSE(CutFileSpans(file.fd(), spans));
        EXPECT_EQ(errno, EINVAL);
        EXPECT_EQ(file.Bytes(), "abcdefghij");
    }
}

TEST(CutFileSpans, AFileNotOpenForWritingFails) {
    EXPECT_FALSE(CutFileSpans(-1, {{0, 1}}));
}

}  // namespace
