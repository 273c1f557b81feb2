/*
 * Finds files whose marked table areas a spreadsheet conversion would leave unused.
 * IgnoresTableAreas builds the same job as the batch and asks it, so the answer follows the job's
 * own page selection and detection method. FilesIgnoringTableAreas applies that to each list item,
 * and UseBorderDetection switches the method for the item's current format only.
 */
#include "app/core/ignored_table_areas.h"

#include <algorithm>

#include "app/core/pdf_file_list.h"

namespace {

bool IsSheetFormat(int32_t format) {
    return format == kFormatXlsx || format == kFormatCsv;
}

bool HasTableArea(const std::vector<nsPDFData::CMarkedArea*>& areas) {
    return std::any_of(areas.begin(), areas.end(), [](const nsPDFData::CMarkedArea* area) {
        return area && area->kind == nsPDFData::kAreaTable;
    });
}

}  // namespace

bool IgnoresTableAreas(const CPdfFileItem& item) {
    if (item.IsLocked() || !IsSheetFormat(item.Format)) return false;
    // The job the batch would build decides, with its pages.
    const CConvertJob job = BuildConvertJob(item.Request(), std::string());
    if (JobRunsTableDetection(job)) return false;
    return std::any_of(job.pages.begin(), job.pages.end(), [&item](int32_t page) {
        // Job pages are 1-based, so page 1 reads PageAreas[0]; a page without a slot counts as
        // having no table area.
        return page >= 1 && static_cast<size_t>(page) <= item.PageAreas.size() &&
               HasTableArea(item.PageAreas[static_cast<size_t>(page - 1)]);
    });
}

std::vector<int32_t> FilesIgnoringTableAreas(CPdfFileList& files) {
    std::vector<int32_t> ids;
    for (int32_t id = 1; id <= files.Count(); ++id) {
        bool ignores = false;
        files.WithItem(id, [&ignores](CPdfFileItem& item) { ignores = IgnoresTableAreas(item); });
        if (ignores) ids.push_back(id);
    }
    return ids;
}

void UseBorderDetection(CPdfFileItem& item) {
    if (item.Format == kFormatXlsx) item.XlsxOptions.TableDetectMethod = 1;
    if (item.Format == kFormatCsv) item.CsvOptions.TableDetectMethod = 1;
}
