#pragma once

// The fixed words the file list shows: status texts and page-range texts.

#include <string>

// "Waiting...", "Skipped", "Converting", "Failed".
extern const std::wstring kStatusWaiting;
extern const std::wstring kStatusSkipped;
extern const std::wstring kStatusConverting;
extern const std::wstring kStatusFailed;

// "ALL PAGES" (how a range is compared), "All Pages" (what a new file holds), "Part".
extern const std::string kRangeAllPagesUpper;
extern const std::string kRangeAllPages;
extern const std::wstring kRangePart;
