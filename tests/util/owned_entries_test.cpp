// Entries named after their owner: a later process tells an ended owner from a live one, also
// when the ended owner's process id was given to another process since.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "util/owned_entries.h"

namespace fs = std::filesystem;
using testkit::FreshFolder;
using testkit::ReadFile;

namespace {

// The tag's fields: process id, start time, host.
std::vector<std::string> Fields(const std::string& tag) {
    std::vector<std::string> fields;
    size_t at = 0;
    for (size_t dash; (dash = tag.find('-', at)) != std::string::npos; at = dash + 1)
        fields.push_back(tag.substr(at, dash - at));
    fields.push_back(tag.substr(at));
    return fields;
}

pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

void EndProcess(pid_t process) {
    ::kill(process, SIGKILL);
    int status = 0;
    ::waitpid(process, &status, 0);
}

// A child process that holds the entries until it is killed; -1 when it could not hold them.
pid_t HoldInAnotherProcess(const std::vector<fs::path>& entries) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t holder = ::fork();
    if (holder == 0) {
        bool held = true;
        for (const fs::path& entry : entries) held = held && HoldNewEntry(entry.string()) >= 0;
        const char answer = held ? 'y' : 'n';
        if (::write(ready[1], &answer, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char answer = 0;
    const bool told = ::read(ready[0], &answer, 1) == 1;
    ::close(ready[0]);
    if (told && answer == 'y') return holder;
    EndProcess(holder);
    return -1;
}

// What a mark records of the entry now at `path`.
EntryIdentity IdentityAt(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EntryIdentity identity;
    EXPECT_TRUE(fd >= 0 && IdentityOf(fd, identity)) << path;
    if (fd >= 0) ::close(fd);
    return identity;
}

std::string IdentitySuffix(const EntryIdentity& identity) {
    return "~" + std::to_string(identity.device) + "-" + std::to_string(identity.inode);
}

// The tag of an owner of this host that has ended.
std::string EndedOwnerTag() {
    const std::vector<std::string> own = Fields(OwnerTag());
    return std::to_string(EndedProcess()) + "-" + own[1] + "-" + own[2];
}

std::vector<std::string> SortedNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OwnerHasEnded, TellsEndedOwnersFromLiveOnes) {
    const std::vector<std::string> own = Fields(OwnerTag());
    ASSERT_EQ(own.size(), 3u) << OwnerTag();
    const std::string pid = own[0], start = own[1], host = own[2];
    const std::string other = host == "00000000" ? "00000001" : "00000000";
    const struct {
        std::string tag;
        bool ended;
    } cases[] = {
        {OwnerTag(), false},
        {std::to_string(EndedProcess()) + "-" + start + "-" + host, true},
        // The id is in use by a process that started at another time: its owner is gone.
        {pid + "-" + std::to_string(std::stoull(start) + 1) + "-" + host, true},
        // Another machine's process cannot be looked up: kept.
        {std::to_string(EndedProcess()) + "-" + start + "-" + other, false},
        {"x-1-" + host, false},
        {pid + "-" + start, false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(OwnerHasEnded(c.tag), c.ended) << c.tag;
}

TEST(RemoveEndedOwnersEntries, RemovesOnlyWhatEndedOwnersLeft) {
    const fs::path folder = FreshFolder("owned_entries_" + std::to_string(::getpid()));
    const std::string ended = EndedOwnerTag();
    const std::string live = OwnedName(".part-");
    fs::create_directories(folder / (".part-" + ended + "-aaaaaa") / "inside");
    std::ofstream(folder / (".part-" + ended + "-bbbbbb.cccccc")) << "x";
    std::ofstream(folder / live) << "x";
    std::ofstream(folder / ("report-" + ended + "-aaaaaa")) << "another prefix";
    std::ofstream(folder / ".part-notatag") << "x";
    RemoveEndedOwnersEntries(folder.string(), ".part-");
    const std::vector<std::string> names = SortedNames(folder);
    std::vector<std::string> expected = {".part-notatag", live, "report-" + ended + "-aaaaaa"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    fs::remove_all(folder);
}

// An owner whose tag looks ended from here (it runs in another PID namespace, or on another
// machine of the same name) but still holds its entries: they stay, and go once it has ended.
TEST(HeldEntries, StayWhileTheirOwnerHoldsThemWhateverItsTagSays) {
    const fs::path folder = FreshFolder("held_entries_" + std::to_string(::getpid()));
    const std::string ended = EndedOwnerTag();
    const fs::path file = folder / (".part-" + ended + "-aaaaaa");
    const fs::path tree = folder / (".part-" + ended + "-bbbbbb");
    std::ofstream(file) << "x";
    fs::create_directories(tree / "inside");
    const pid_t holder = HoldInAnotherProcess({file, tree});
    ASSERT_GT(holder, 0);
    // Held: nobody else can take them, not even a new owner.
    EXPECT_EQ(HoldNewEntry(file.string()), -1);
    EXPECT_EQ(errno, EEXIST);
    RemoveEndedOwnersEntries(folder.string(), ".part-");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(fs::exists(tree / "inside"));
    EndProcess(holder);
    RemoveEndedOwnersEntries(folder.string(), ".part-");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(tree));
    fs::remove_all(folder);
}

// Short names carry no tag: a mark of the owner's beside each tells it as the owner's. A marked
// entry goes with its mark once its owner has ended and holds it no more; an unmarked short
// name, or one its owner still holds, stays.
TEST(MarkedEntries, GoByTheirMarksOnceTheirOwnerHasEndedAndLetGo) {
    const fs::path folder = FreshFolder("marked_entries_" + std::to_string(::getpid()));
    const std::string ended = EndedOwnerTag();
    // The mark an ended owner made for the entry at `entry`, as it is now.
    const auto markOf = [&](const std::string& entry) {
        const std::string mark = ".part-" + ended + "-~" + entry;
        return fs::exists(folder / entry) ? mark + IdentitySuffix(IdentityAt(folder / entry))
                                          : mark + "~1-1";
    };
    fs::create_directories(folder / ".abc" / "inside");
    std::ofstream(folder / markOf(".abc"));
    std::ofstream(folder / ".abc.def") << "x";
    std::ofstream(folder / markOf(".abc.def"));
    std::ofstream(folder / ".held") << "x";
    std::ofstream(folder / markOf(".held"));
    std::ofstream(folder / markOf(".gone"));  // its entry was claimed before the kill
    std::ofstream(folder / ".xyz") << "the user's own";
    std::ofstream(folder / markOf("abc"));
    EXPECT_EQ(OwnerMarkName(".part-", ".abc", {7, 42}), ".part-" + OwnerTag() + "-~.abc~7-42");
    const pid_t holder = HoldInAnotherProcess({folder / ".held"});
    ASSERT_GT(holder, 0);
    const std::string heldMark = markOf(".held");
    RemoveEndedOwnersEntries(folder.string(), ".part-");
    const std::vector<std::string> names = SortedNames(folder);
    std::vector<std::string> expected = {".held", heldMark, ".xyz", markOf("abc")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EndProcess(holder);
    RemoveEndedOwnersEntries(folder.string(), ".part-");
    EXPECT_FALSE(fs::exists(folder / ".held"));
    EXPECT_FALSE(fs::exists(folder / heldMark));
    EXPECT_TRUE(fs::exists(folder / ".xyz"));
    fs::remove_all(folder);
}

// A job killed after its staging entry was claimed (renamed) but before its mark went leaves a
// mark whose name a user may give to a file of their own later. The mark records the entry it
// was made for: any other entry under the name stays, and so does every entry when the mark
// cannot tell which it was made for.
TEST(MarkedEntries, LeaveAnEntryThatIsNotTheOneTheirMarkWasMadeFor) {
    const fs::path folder = FreshFolder("remarked_entries_" + std::to_string(::getpid()));
    const std::string ended = EndedOwnerTag();
    const struct {
        const char* what;
        bool folderEntry;      // the owner's entry was a folder
        bool replaced;         // a file of the user's took the name since
        const char* identity;  // what the mark records instead of the entry's identity
    } cases[] = {
        {"a file replaced by the user's file", false, true, nullptr},
        {"a folder replaced by the user's file", true, true, nullptr},
        {"no identity recorded", false, false, ""},
        {"an unreadable identity", false, false, "~x-1"},
        {"another entry's identity", false, false, "~1-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path entry = folder / ".abc";
        if (c.folderEntry)
            fs::create_directories(entry / "inside");
        else
            std::ofstream(entry) << "the owner's";
        const std::string prefix = ".part-" + ended + "-~.abc";
        const std::string mark =
            c.identity ? prefix + c.identity : prefix + IdentitySuffix(IdentityAt(entry));
        std::ofstream(folder / mark);
        if (c.replaced) {
            // The owner's entry leaves under another name; the user's file takes its name.
            fs::rename(entry, folder / "claimed");
            std::ofstream(folder / ".new") << "the user's";
            fs::rename(folder / ".new", entry);
        }
        RemoveEndedOwnersEntries(folder.string(), ".part-");
        EXPECT_TRUE(fs::exists(entry));
        EXPECT_FALSE(fs::exists(folder / mark));
        if (c.replaced) {
            EXPECT_EQ(ReadFile(entry), "the user's");
        }
        fs::remove_all(entry);
        fs::remove_all(folder / "claimed");
    }
    fs::remove_all(folder);
}

}  // namespace
