#pragma once

// The benchmarks' text PDF: kTextPdfPages pages of 50 lines of Helvetica text, every tenth line
// bold, written by the test kit's PDF writer.

#include <string>

constexpr int kTextPdfPages = 100;

void WriteTextPdf(const std::string& path);
