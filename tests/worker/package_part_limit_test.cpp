// A deck or a workbook of a sheet per page is refused by its page count alone, at the first
// page past what the package's parts can hold; other formats and the one-sheet workbook never.

#include <gtest/gtest.h>

#include <string>

#include "worker/package_part_limit.h"

namespace {

CConvertJob JobOf(OutputFormat format, size_t pages, bool oneSheet = false) {
    CConvertJob job;
    job.format = format;
    job.pages.assign(pages, 1);
    job.sheetOptions[kSheetOneSheet] = oneSheet ? 1 : 0;
    return job;
}

struct LimitCase {
    OutputFormat format;
    size_t pages;
    bool oneSheet;
    const char* reason;  // what the reason holds; empty: the job may go on
};

TEST(PackagePartLimit, RefusesThePageCountsNoPackageHolds) {
    const LimitCase cases[] = {
        {kFormatPptx, 32742, false, ""},
        {kFormatPptx, 32743, false,
         "cannot write out.pptx: its 32743 pages would need at least 65535 parts (a slide and its "
         "relations for each page), more than the 65534 its file format can count; convert at "
         "most 32742 pages at a time"},
        {kFormatXlsx, 32758, false, ""},
        {kFormatXlsx, 70000, false, "its 70000 pages would need at least 140018 parts (a sheet"},
        {kFormatXlsx, 70000, true, ""},
        {kFormatCsv, 70000, false, ""},
        {kFormatDocx, 70000, false, ""},
        {kFormatEpub, 70000, false, ""},
    };
    for (const LimitCase& c : cases) {
        const std::string name = c.format == kFormatPptx ? "out.pptx" : "out.xlsx";
        const std::string given =
            PackagePartLimitReason(JobOf(c.format, c.pages, c.oneSheet), name);
        if (std::string(c.reason).empty()) {
            EXPECT_EQ(given, "") << c.format << " " << c.pages;
        } else {
            EXPECT_NE(given.find(c.reason), std::string::npos) << given;
        }
    }
}

TEST(PackagePartLimit, MostPagesIsTheLastCountLetThrough) {
    for (const OutputFormat format : {kFormatPptx, kFormatXlsx}) {
        const size_t most = MostPackagePages(JobOf(format, 1));
        EXPECT_EQ(PackagePartLimitReason(JobOf(format, most), "out"), "");
        EXPECT_NE(PackagePartLimitReason(JobOf(format, most + 1), "out"), "");
    }
    EXPECT_EQ(MostPackagePages(JobOf(kFormatXlsx, 1, true)), 0u);
    EXPECT_EQ(MostPackagePages(JobOf(kFormatDocx, 1)), 0u);
}

}  // namespace
