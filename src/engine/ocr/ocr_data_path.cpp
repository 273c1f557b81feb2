/*
 * Builds the path of a language's data file and checks that the file can be read. The functions
 * build on each other, from folder to file to presence test and message, and an empty string
 * stands for "no such path" between them.
 */
#include "engine/ocr/ocr_data_path.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

constexpr size_t kLongestLanguageCode = 32;

// With no "/", "\" or "." in the set, a code such as "../x" is refused before it becomes part of a
// path.
bool IsCodeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string OcrTessdataFolder(const std::string& dataPath) {
    if (dataPath.empty()) return {};
    std::string folder = dataPath;
    // Reading back() needs a non-empty string, hence the return above. "/opt/app" and "/opt/app/"
    // both end up as "/opt/app/tessdata/".
    if (folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder + "tessdata/";
}

bool IsOcrLanguageCode(const std::string& language) {
    if (language.empty() || language.size() > kLongestLanguageCode) return false;
    for (char c : language) {
        if (!IsCodeCharacter(c)) return false;
    }
    return true;
}

std::string OcrLanguageFile(const std::string& dataPath, const std::string& language) {
    const std::string folder = OcrTessdataFolder(dataPath);
    if (folder.empty() || !IsOcrLanguageCode(language)) return {};
    return folder + language + ".traineddata";
}

bool OcrLanguageDataPresent(const std::string& dataPath, const std::string& language) {
    const std::string file = OcrLanguageFile(dataPath, language);
    if (file.empty()) return false;
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), R_OK) == 0;
}

std::string MissingOcrLanguageMessage(const std::string& dataPath, const std::string& language) {
    const std::string file = OcrLanguageFile(dataPath, language);
    std::string message = "no OCR language data for \"" + language + "\"";
    if (!file.empty()) message += ": " + file + " is missing or cannot be read";
    return message;
}
