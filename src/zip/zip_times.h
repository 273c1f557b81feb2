#pragma once
// Entry times: the MS-DOS date and time of the headers and the seconds of the extended
// timestamp extra field.

#include <cstdint>
#include <ctime>

// Broken-down UTC time of a file time.
std::tm UtcTime(std::time_t t);

// Broken-down local time of now.
std::tm LocalNow();

// MS-DOS date (high 16 bits) and time (low 16 bits). The format holds the years 1980 to 2107
// only: earlier times become 1 January 1980 00:00:00, later ones 31 December 2107 23:59:58.
uint32_t DosDateTime(const std::tm& t);

// The broken-down time in seconds since 1970 as the extra field keeps it: years before 1970
// become 1 January 1970 and years after 2037 become 31 December 2037 (time of day kept), the
// fields are read as local standard time, and the low 32 bits are kept.
uint32_t ExtraFieldTime(std::tm t);
