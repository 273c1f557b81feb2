// The stream a document opens on: a read with the stop raised ends, and once the stop is
// cleared the stream reads on from where it is asked to; a disarmed stream reads whatever the
// stop says.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <mupdf/fitz.h>

#include "engine/document/stoppable_file.h"

namespace {

namespace fs = std::filesystem;

// Bytes that tell their own offset: letters in an order that repeats no run of a few.
std::string Lettered(size_t size) {
    std::string bytes(size, 'a');
    uint32_t x = 12345;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<char>('a' + (x >> 16) % 26);
    }
    return bytes;
}

class StoppableFile : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = fs::path(::testing::TempDir()) / ("stoppable_" + std::to_string(::getpid()));
        std::ofstream(path_, std::ios::binary) << Lettered(kSize);
        ctx_ = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
        ASSERT_NE(ctx_, nullptr);
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        fz_try(ctx_) stream_ = OpenStoppableFile(ctx_, fd, StopToken(&stop_));
        fz_catch(ctx_) stream_ = nullptr;
        ASSERT_NE(stream_, nullptr);
    }
    void TearDown() override {
        fz_drop_stream(ctx_, stream_);
        fz_drop_context(ctx_);
        fs::remove(path_);
    }

    // Up to `count` bytes from `offset`, as the engine reads them.
    std::string ReadAt(int64_t offset, size_t count) {
        std::string bytes(count, '\0');
        size_t got = 0;
        fz_var(got);
        fz_try(ctx_) {
            fz_seek(ctx_, stream_, offset, SEEK_SET);
            got = fz_read(ctx_, stream_, reinterpret_cast<unsigned char*>(&bytes[0]), count);
        }
        fz_catch(ctx_) got = 0;
        bytes.resize(got);
        return bytes;
    }

    static constexpr size_t kSize = 100000;
    fs::path path_;
    std::atomic<bool> stop_{false};
    fz_context* ctx_ = nullptr;
    fz_stream* stream_ = nullptr;
};

TEST_F(StoppableFile, AReadWithTheStopRaisedEndsAndTheNextAfterClearingItReadsOn) {
    const std::string whole = Lettered(kSize);
    EXPECT_EQ(ReadAt(0, 100), whole.substr(0, 100));
    stop_ = true;
    EXPECT_EQ(ReadAt(50000, 100), "") << "a read went on with the stop raised";
    stop_ = false;
    EXPECT_EQ(ReadAt(50000, 100), whole.substr(50000, 100));
    EXPECT_EQ(ReadAt(kSize - 10, 100), whole.substr(kSize - 10));
}

TEST_F(StoppableFile, ADisarmedStreamReadsWhateverTheStopSays) {
    DisarmStop(stream_);
    stop_ = true;
    EXPECT_EQ(ReadAt(70000, 26), Lettered(70000 + 26).substr(70000));
}

// The engine seeks before nearly every object: back and forth within what the stream holds,
// before it, past it, from the end. Each read gives the bytes at the place asked.
TEST_F(StoppableFile, EverySeekReadsTheBytesAtItsPlace) {
    const std::string whole = Lettered(kSize);
    struct Step {
        int64_t offset;
        int whence;
        size_t count;
        int64_t at;  // where the read begins
    };
    const Step steps[] = {
        {0, SEEK_SET, 300, 0},
        {1000, SEEK_SET, 50, 1000},
        {10, SEEK_SET, 7, 10},
        {4095, SEEK_SET, 3, 4095},
        {4096, SEEK_SET, 5000, 4096},
        {9000, SEEK_SET, 1, 9000},
        {4097, SEEK_SET, 13, 4097},
        {-100, SEEK_END, 100, kSize - 100},
        {-5000, SEEK_END, 40, kSize - 5000},
        {-30, SEEK_CUR, 29, kSize - 4990},
        {2, SEEK_CUR, 1000, kSize - 4959},
        {kSize, SEEK_SET, 10, kSize},
        {kSize + 50, SEEK_SET, 10, kSize + 50},
        {3, SEEK_SET, 4, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.offset) + " from " + std::to_string(step.whence));
        std::string bytes(step.count, '\0');
        size_t got = 0;
        int64_t told = -1;
        fz_var(got);
        fz_var(told);
        fz_try(ctx_) {
            fz_seek(ctx_, stream_, step.offset, step.whence);
            told = fz_tell(ctx_, stream_);
            got = fz_read(ctx_, stream_, reinterpret_cast<unsigned char*>(&bytes[0]), step.count);
        }
        fz_catch(ctx_) ADD_FAILURE() << fz_caught_message(ctx_);
        bytes.resize(got);
        EXPECT_EQ(told, step.at);
        const size_t from = static_cast<size_t>(std::min<int64_t>(step.at, kSize));
        EXPECT_EQ(bytes, whole.substr(from, step.count));
    }
}

}  // namespace
