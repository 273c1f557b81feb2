// Passwords read from a file, a pipe or the standard input: only a whole first line is one, and
// a wait for a line nobody writes ends when the stop is raised.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "util/password_file.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("password_file_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

struct FileCase {
    const char* name;
    std::string content;
    bool read;
    std::string password;  // when read
    const char* said;      // in the error when not read
};

TEST(ReadPasswordFile, OnlyAWholeFirstLineIsAPassword) {
    const FileCase cases[] = {
        {"line", "secret\nnext\n", true, "secret", ""},
        {"line with CR LF", "secret\r\n", true, "secret", ""},
        {"no line end", "secret", true, "secret", ""},
        {"NUL inside", std::string("user2\0junk\n", 11), false, "", "holds a NUL byte"},
        {"NUL at the end", std::string("user2\0\n", 7), false, "", "holds a NUL byte"},
        {"empty line", "\nsecret\n", false, "", "first line of"},
        {"empty file", "", false, "", "is empty"},
        {"too long", std::string(70000, 'x'), false, "", "too long"},
    };
    const fs::path folder = Folder();
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / "password";
        std::ofstream(file, std::ios::binary) << c.content;
        std::string password = "before";
        std::string error;
        EXPECT_EQ(ReadPasswordFile(file.string(), password, error), c.read) << error;
        if (c.read) {
            EXPECT_EQ(password, c.password);
        } else {
            EXPECT_EQ(password, "before");
            EXPECT_NE(error.find(c.said), std::string::npos) << error;
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        }
    }
    std::string password;
    std::string error;
    EXPECT_FALSE(ReadPasswordFile("/dev/null", password, error));
    EXPECT_NE(error.find("the first line of /dev/null is empty"), std::string::npos) << error;
    fs::remove_all(folder);
}

// A named pipe nobody opens for writing, or one whose writer never writes: the open does not
// wait, and a stop raised meanwhile ends the wait for the line.
TEST(ReadPasswordFile, AStopEndsTheWaitForAPipeNobodyWrites) {
    const fs::path folder = Folder();
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const bool withWriter : {false, true}) {
        SCOPED_TRACE(withWriter ? "a writer that never writes" : "no writer");
        std::atomic<bool> request{false};
        std::atomic<bool> returned{false};
        bool read = true;
        std::string error;
        std::thread reader([&] {
            std::string password;
            read = ReadPasswordFile(fifo.string(), password, error, StopToken(&request));
            returned = true;
        });
        int writer = -1;
        // Opened for writing only once the reader has it open (the open would wait for it).
        if (withWriter) writer = ::open(fifo.c_str(), O_WRONLY);
        EXPECT_FALSE(returned);
        request = true;
        // The bound only guards a hang: a reader that misses the stop waits for ever.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!returned && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(returned) << "the read did not end on the stop";
        reader.join();
        if (writer >= 0) ::close(writer);
        EXPECT_FALSE(read);
        EXPECT_NE(error.find("was stopped"), std::string::npos) << error;
    }
    fs::remove_all(folder);
}

// Through the pipe, a line written after the read began is read whole.
TEST(ReadPasswordFile, ALineWrittenLaterThroughAPipeIsRead) {
    const fs::path folder = Folder();
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string password;
    std::string error;
    bool read = false;
    std::thread reader([&] { read = ReadPasswordFile(fifo.string(), password, error); });
    const int writer = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "sec", 3), 3);
    ASSERT_EQ(::write(writer, "ret\nrest", 8), 8);
    ::close(writer);
    reader.join();
    EXPECT_TRUE(read) << error;
    EXPECT_EQ(password, "secret");
    fs::remove_all(folder);
}

}  // namespace
