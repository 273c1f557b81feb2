/*
 * Maps pages to files by integer division. With 120 pages the rest of 20 joins file 2, which holds
 * pages 51 to 120; with 121 pages a third file starts at 101.
 */
#include "writers/epub/epub_files.h"

#include <algorithm>

int32_t EpubFileCount(int32_t pageCount) {
    if (pageCount <= 0) return 1;
    int32_t files = pageCount / kEpubPagesPerFile;
    if (pageCount % kEpubPagesPerFile > kEpubRestOwnFile) ++files;
    return std::max(files, 1);
}

int32_t EpubFileOfPage(int32_t n, int32_t pageCount) {
    if (n < 1) return 1;
    // The cap puts pages of a joined rest into the last file.
    return std::min((n - 1) / kEpubPagesPerFile + 1, EpubFileCount(pageCount));
}

int32_t EpubFileFirstPage(int32_t k) {
    return (k - 1) * kEpubPagesPerFile + 1;
}

int32_t EpubFileLastPage(int32_t k, int32_t pageCount) {
    return k >= EpubFileCount(pageCount) ? pageCount : k * kEpubPagesPerFile;
}
