/*
 * Converts file and clock times into the two forms that entry headers hold, clamping years outside
 * each format's range.
 */
#include "zip/zip_times.h"

std::tm UtcTime(std::time_t t) {
    std::tm out{};
    // A time whose year does not fit falls back to the epoch, which converts, so the recursion
    // ends there.
    if (!gmtime_r(&t, &out)) out = UtcTime(0);
    return out;
}

std::tm LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm out{};
    if (!localtime_r(&now, &out)) out = UtcTime(now);
    return out;
}

uint32_t DosDateTime(const std::tm& t) {
    int year = t.tm_year + 1900;
    int month = t.tm_mon + 1;
    int day = t.tm_mday;
    int hour = t.tm_hour;
    int minute = t.tm_min;
    int second = t.tm_sec;
    if (year < 1980) {
        year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    } else if (year > 2107) {
        year = 2107, month = 12, day = 31, hour = 23, minute = 59, second = 58;
    }
    if (second > 59) second = 59;  // a leap second
    // Seconds are halved to fit five bits: 2024-03-05 14:30:59 gives date 0x5865 and time 0x73DD,
    // together 0x586573DD.
    uint32_t date = static_cast<uint32_t>(((year - 1980) << 9) | (month << 5) | day);
    uint32_t time = static_cast<uint32_t>((hour << 11) | (minute << 5) | (second / 2));
    return (date << 16) | time;
}

uint32_t ExtraFieldTime(std::tm t) {
    if (t.tm_year < 70) {
        t.tm_year = 70, t.tm_mon = 0, t.tm_mday = 1;
    } else if (t.tm_year > 137) {
        t.tm_year = 137, t.tm_mon = 11, t.tm_mday = 31;
    }
    t.tm_isdst = 0;
    t.tm_wday = 0;
    t.tm_yday = 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(std::mktime(&t)));
}
