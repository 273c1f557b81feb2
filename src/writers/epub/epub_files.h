#pragma once

// How a book's pages are grouped into XHTML files: fifty to a file, and a rest of up to twenty
// pages after the last full group joins that group.

#include <cstdint>

inline constexpr int32_t kEpubPagesPerFile = 50;
inline constexpr int32_t kEpubRestOwnFile = 20;  // a larger rest makes a file of its own

// The number of XHTML files of a book of `pageCount` pages; 1 for an empty book.
int32_t EpubFileCount(int32_t pageCount);
// The file (1-based) holding page n (1-based) of the book.
int32_t EpubFileOfPage(int32_t n, int32_t pageCount);
// The first and last page of file k.
int32_t EpubFileFirstPage(int32_t k);
int32_t EpubFileLastPage(int32_t k, int32_t pageCount);
