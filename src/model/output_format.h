#pragma once

// Output format codes: what a job asks for and what page conversion shapes each page for.

#include <cstdint>

enum OutputFormat : int32_t {
    kFormatDocx = 1,
    kFormatPptx = 2,
    kFormatXlsx = 3,
    kFormatCsv = 4,
    kFormatText = 5,
    kFormatEpub = 6,
    kFormatHtml = 7,
    kFormatPageImages = 8,
    kFormatRtf = 9,
    kFormatDoc = 10,
};
