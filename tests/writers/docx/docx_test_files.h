#pragma once

#include <string>

namespace docxtest {

// A fresh folder under the test's temporary root, removed by the caller's TempFolder.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The exit status and standard output of a shell command.
int Run(const std::string& command, std::string* output = nullptr);

// An entry of a ZIP file as bytes ("" when missing).
std::string ZipEntry(const std::string& zip, const std::string& name);

std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);

// The source tree, which holds Resource/DocxRes.
std::string SourceFolder();

}  // namespace docxtest
