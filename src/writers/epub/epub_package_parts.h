#pragma once

// The fixed parts of an EPUB 2 book: the container, the NCX table of contents and the OPF
// package document, as wide text. Titles come escaped (EscapeEpubTitle).

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char kEpubMimetype[] = "application/epub+zip";

// META-INF/container.xml
std::wstring ContainerXml();

// OEBPS/toc.ncx: one navigation point, "begin", at Text/1.html.
std::wstring TocNcx(const std::wstring& bookId, const std::wstring& escapedTitle);

// What the package document lists besides the NCX.
struct EpubManifest {
    int32_t fileCount = 1;                // Text/1.html .. Text/F.html, also the spine
    std::vector<int32_t> pictureNumbers;  // Images/n.jpg, in this order
    bool cover = false;                   // Images/cover.jpg and the cover meta
};

// OEBPS/content.opf
std::wstring ContentOpf(const std::wstring& bookId, const std::wstring& escapedTitle,
                        const EpubManifest& manifest);
