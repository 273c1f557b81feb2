/*
 * Makes a fresh folder for building a workbook and fills it from the template tree.
 * PrepareWorkbookFolder checks both source folders before it deletes anything, then FillFolder
 * creates, copies and adds the inner folders.
 */
#include "writers/xlsx/workbook_folder.h"

#include <filesystem>
#include <system_error>

#include "util/file_helpers.h"
#include "util/paths.h"
#include "writers/common/template_folder.h"
#include "zip/package_assembly.h"

namespace nsPDFData {

namespace {

namespace fs = std::filesystem;

// Template folders git cannot keep because they start empty.
const char* const kEmptyPackageFolders[] = {"xl/_rels", "xl/worksheets", "xl/worksheets/_rels"};

// The error code overload reports an unreadable path as false instead of throwing.
bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool FillFolder(const std::string& folder, const std::string& templates, std::string& error,
                const JobSignals& jobSignals) {
    std::error_code failure;
    // An existing folder also makes this return false, so leftovers that could not be deleted stop
    // the job instead of mixing with the new parts.
    if (!fs::create_directory(folder, failure)) {
        jobSignals.NoteWriteFault(folder, failure.value());
        error = "cannot make the folder " + folder;
        return false;
    }
    CopyTemplateTree(templates, folder, jobSignals);
    for (const char* inner : kEmptyPackageFolders) {
        fs::create_directories(JoinPath(folder, inner), failure);
        // The error code is tested, not the return value, which is also false when the template
        // already brought the folder.
        if (failure) {
            jobSignals.NoteWriteFault(JoinPath(folder, inner), failure.value());
            error = "cannot make the folder " + JoinPath(folder, inner);
            return false;
        }
    }
    return true;
}

}  // namespace

bool PrepareWorkbookFolder(const std::string& programFolder, const std::string& workFolder,
                           std::string& folder, std::string& error, const JobSignals& jobSignals) {
    folder.clear();
    const std::string templates = TemplateFolder(programFolder, kFormatXlsx);
    if (workFolder.empty() || !IsFolder(workFolder)) {
        error = "no temporary folder to build the workbook in";
        return false;
    }
    if (programFolder.empty() || !IsFolder(templates)) {
        error = "the workbook template folder is missing: " + templates;
        return false;
    }
    const std::string made = JoinPath(workFolder, kTempCreateDirName);
    // Clears what an earlier job left, since FillFolder insists on creating the folder itself.
    DeleteFolderTree(made);
    if (!FillFolder(made, templates, error, jobSignals)) {
        DeleteFolderTree(made);
        return false;
    }
    // Set only on success; on each failure the caller finds it empty.
    folder = made;
    return true;
}

}  // namespace nsPDFData
