#pragma once

// A deck takes a slide and its relations for each page, a workbook of a sheet per page a sheet
// and its relations: the page count alone tells whether the package can hold them, so a job
// that cannot fit fails before its first page rather than after its last.

#include <cstddef>
#include <string>

#include "worker/convert_job.h"

// The most pages of the job's format and options a package holds when they have no pictures
// (each picture of a deck takes a part more: its writer counts them as its slides are written);
// 0 where the page count sets no limit.
size_t MostPackagePages(const CConvertJob& job);

// Why the job's output cannot hold its pages, naming the limit; empty when it may.
std::string PackagePartLimitReason(const CConvertJob& job, const std::string& outputName);
