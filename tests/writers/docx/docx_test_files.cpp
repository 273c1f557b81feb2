/*
 * Gives the Word tests their temporary folders, shell commands and file reads. ZipEntry goes
 * through Run and the unzip tool, so the tests see a package as an outside program does.
 */
#include "docx_test_files.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/checkout_paths.h"
#include "support/run_command.h"

namespace docxtest {

TempFolder::TempFolder() {
    // mkdtemp replaces the X characters in place, hence the writable buffer. If it fails, path_
    // stays empty and the destructor removes nothing.
    std::string pattern = std::filesystem::temp_directory_path().string() + "/docx_test_XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

int Run(const std::string& command, std::string* output) {
    testkit::CommandResult result = testkit::RunCommand(command);
    if (output) *output = std::move(result.output);
    return result.code;
}

std::string ZipEntry(const std::string& zip, const std::string& name) {
    std::string out;
    if (Run("unzip -p '" + zip + "' '" + name + "' 2>/dev/null", &out) != 0) return {};
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

std::string SourceFolder() {
    return PAGINOR_SOURCE_DIR;
}

}  // namespace docxtest
