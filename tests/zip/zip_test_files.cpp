/*
 * Sets up and reads back the trees the tests work on. A fixture that cannot be written throws and
 * ends the test at once, whereas reading a missing file gives an empty string.
 */
#include "zip/zip_test_files.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace ziptest {

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "paginor-zip-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error code form keeps the destructor from throwing when something cannot be removed.
    fs::remove_all(path_, ec);
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& content) {
    WriteFile(path, std::string(content.begin(), content.end()));
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void MakeFolder(const std::string& path) {
    fs::create_directories(path);
}

std::map<std::string, std::string> SnapshotTree(const std::string& root) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(entry.path(), root).string();
        // Links are dropped first, because the folder and file tests below follow them to their
        // targets.
        if (entry.is_symlink()) continue;
        if (entry.is_directory())
            tree[rel] = "<folder>";
        else if (entry.is_regular_file())
            tree[rel] = ReadText(entry.path().string());
    }
    return tree;
}

testkit::CommandResult RunCommand(const std::string& command) {
    // The redirection binds to the last command only if the line holds several.
    return testkit::RunCommand(command + " 2>&1");
}

}  // namespace ziptest
