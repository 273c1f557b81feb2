/*
 * Finds the program's starting folders and creates folder trees, reporting failure by the return
 * value.
 */
#include "platform/folders.h"

#include <QDir>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

#include "util/paths.h"

std::string ProgramFolderPath() {
    return ProgramFolder();
}

std::string DocumentsFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    // "/home/user/Documents//" loses both slashes, while the root "/" stays.
    std::string path = folder.toStdString();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool CreateFolderTree(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Asked afresh because create_directories also returns false for a folder that already exists.
    return std::filesystem::is_directory(folder, error);
}
