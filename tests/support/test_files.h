#pragma once

// Files and folders of a test: a file read whole, and a folder of its own under the test
// temporary folder, made anew and, as an OwnFolder, removed after it. Header-only: it needs
// GoogleTest, which every test binary links.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace testkit {

// The bytes of the file; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An empty folder `name` under the test temporary folder, made anew.
inline std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A folder of the test's own under the test temporary folder, made anew and removed with the
// object however the test ends, so that nothing piles up in the temporary folder across runs.
class OwnFolder {
public:
    explicit OwnFolder(const std::string& name) : path_(FreshFolder(name)) {}
    ~OwnFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testkit
