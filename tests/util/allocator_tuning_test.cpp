#include "util/allocator_tuning.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "util/sanitizer_build.h"

namespace {

// The flags line of the mapping holding `address` in /proc/self/smaps, or "" when none holds it.
std::string MappingFlags(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<uintptr_t>(address);
    bool inside = false;
    std::string line;
    while (std::getline(smaps, line)) {
        std::istringstream head(line);
        uintptr_t from = 0;
        uintptr_t to = 0;
        char dash = 0;
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line + ' ';
        }
    }
    return "";
}

}  // namespace

// A converting thread's heap room is advised for huge pages: its first touches then fault once
// for 2 MB rather than once for every 4 KB page.
TEST(AllocatorTuning, AConvertingThreadsHeapRoomAsksForHugePages) {
#if PAGINOR_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator serves every block";
#endif
    if (::access("/sys/kernel/mm/transparent_hugepage/enabled", F_OK) != 0)
        GTEST_SKIP() << "this system has no huge pages to ask for";
    KeepLargeBlocksInHeap();
    std::string before;
    std::string after;
    std::thread([&] {
        void* volatile plain = std::malloc(1 << 20);
        before = MappingFlags(plain);
        std::free(plain);
        WidenThreadHeap();
        // A page's blocks come from the widened room.
        void* volatile block = std::malloc(8 << 20);
        after = MappingFlags(static_cast<char*>(block) + (4 << 20));
        std::free(block);
    }).join();
    ASSERT_NE(before, "");
    EXPECT_EQ(before.find(" hg "), std::string::npos) << before;
    EXPECT_NE(after.find(" hg "), std::string::npos) << after;
}
