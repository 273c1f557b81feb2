#pragma once

// Plain-text pages and JPEG page images, served by the OCR-variant Word writer.

#include <string>

#include "model/text_items.h"

// The page's text: an optional page header, then the words of every line of every paragraph,
// blank separated, each paragraph and block closed by "\r\n"; then the text boxes' words.
std::wstring WriteOcrTextPage(const nsPDFData::CTextPage& page, int n, bool showPageNumber);

// Moves the page's rendered JPEG to "<folder>/<n>.jpeg", replacing a file of that name.
// False when the page has no image or it could not be copied.
bool WritePageImage(const std::string& outputFolder, int n, nsPDFData::CTextPage& page);

// Writes one UTF-8 byte-order mark and the text, replacing the file. False when it cannot be
// written; nothing is written for an empty text.
bool WritePlainTextFile(const std::string& path, const std::wstring& text);
