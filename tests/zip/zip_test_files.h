#pragma once
// File-system helpers of the ZIP tests: scratch folders, small files, whole-tree snapshots
// and running the external checkers.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/run_command.h"

namespace ziptest {

using testkit::CommandResult;

// A fresh private folder, removed with everything in it at the end of the scope.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void WriteFile(const std::string& path, const std::string& content);
void WriteFile(const std::string& path, const std::vector<uint8_t>& content);
std::string ReadText(const std::string& path);
void MakeFolder(const std::string& path);

// Relative path -> content for files, "<folder>" for folders; links and others left out.
std::map<std::string, std::string> SnapshotTree(const std::string& root);

// Runs a shell command line; its output holds stdout and stderr together.
testkit::CommandResult RunCommand(const std::string& command);

// Quotes a path for the shell.
inline std::string Quote(const std::string& path) {
    return testkit::ShellQuote(path);
}

}  // namespace ziptest
