/*
 * Holds the status and page-range texts in one place, so code that shows or compares them agrees.
 */
#include "app/core/file_words.h"

const std::wstring kStatusWaiting = L"Waiting...";
const std::wstring kStatusSkipped = L"Skipped";
const std::wstring kStatusConverting = L"Converting";
const std::wstring kStatusFailed = L"Failed";

const std::string kRangeAllPagesUpper = "ALL PAGES";
const std::string kRangeAllPages = "All Pages";
const std::wstring kRangePart = L"Part";
