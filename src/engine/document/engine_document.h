#pragma once

// The few engine calls that open a PDF, each inside the engine's try so that an engine error
// can never end the process.

#include <string>

struct fz_context;
struct pdf_document;

// A context of its own (default allocator, the process's engine locks, 256 MiB store) that prints
// nothing; null when none can be made.
fz_context* NewEngineContext();

// Opens the PDF at `path` into `*document` and returns its page count, or an OpenResult:
// kOpenIsFolder for a folder, kOpenFileMissing when the path names no readable regular file,
// kOpenPasswordRefused, or kOpenFailed for an engine error. A needed password is tried as given
// (UTF-8, which AES-256 documents need) and then as its code page 936 bytes. On failure `*document`
// stays null.
int OpenPdfDocument(fz_context* ctx, const std::string& path, const std::string& password,
                    pdf_document** document);

// Drops the document inside the engine's try; null is fine.
void DropEngineDocument(fz_context* ctx, pdf_document* document);
