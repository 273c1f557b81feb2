#include "worker/package_part_limit.h"

#include "util/write_fault.h"

namespace {

// What a package of pages without pictures holds: the parts (folders counted, as the
// directory counts them) it has whatever the page count, and two for each page, its slide or
// sheet and that part's relations.
struct PackageShape {
    const char* perPage = nullptr;  // what each page takes; null: the page count sets no limit
    size_t fixedParts = 0;
};
constexpr size_t kPartsPerPage = 2;

PackageShape ShapeOf(const CConvertJob& job) {
    if (job.format == kFormatPptx) return {"a slide and its relations", 49};
    if (job.format == kFormatXlsx && job.sheetOptions[kSheetOneSheet] == 0)
        return {"a sheet and its relations", 18};
    return {};
}

}  // namespace

size_t MostPackagePages(const CConvertJob& job) {
    const PackageShape shape = ShapeOf(job);
    if (!shape.perPage) return 0;
    return (kMostPackageParts - shape.fixedParts) / kPartsPerPage;
}

std::string PackagePartLimitReason(const CConvertJob& job, const std::string& outputName) {
    const PackageShape shape = ShapeOf(job);
    const size_t pages = job.pages.size();
    const size_t most = MostPackagePages(job);
    if (!shape.perPage || pages <= most) return std::string();
    return "cannot write " + outputName + ": its " + std::to_string(pages) +
           " pages would need at least " +
           std::to_string(pages * kPartsPerPage + shape.fixedParts) + " parts (" + shape.perPage +
           " for each page), more than the " + std::to_string(kMostPackageParts) +
           " its file format can count; convert at most " + std::to_string(most) +
           " pages at a time";
}
