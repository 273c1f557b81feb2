/*
 * Prepares an empty working folder and finds template folders for package writers; both functions
 * return an empty string on failure.
 */
#include "zip/package_folders.h"

#include <sys/stat.h>

#include "util/file_helpers.h"
#include "util/paths.h"

std::string ResetPackageFolder(const std::string& name) {
    const std::string folder = TempPath(name);
    if (folder.empty()) return {};
    DeleteFolderTree(folder);
    // mkdir fails on an existing folder, so leftovers are never passed off as a fresh one.
    if (mkdir(folder.c_str(), 0700) != 0) return {};
    return folder;
}

std::string TemplateFolder(const std::string& name) {
    const std::string program = ProgramFolder();
    if (program.empty()) return {};
    return JoinPath(JoinPath(program, "Resource"), name);
}
