#pragma once

// The few engine calls that open a PDF, each inside the engine's try so that an engine error
// can never end the process.

#include <string>

#include "util/job_signals.h"

struct fz_context;
struct pdf_document;

// A context of its own (default allocator, the process's engine locks, 256 MiB store) that prints
// nothing; null when none can be made.
fz_context* NewEngineContext();

// Opens the PDF at `path` into `*document` and returns its page count, or an OpenResult:
// kOpenIsFolder for a folder, kOpenNotRegular for a pipe, device or socket (never opened),
// kOpenLinkLoop when its links lead round in a loop, kOpenAccessDenied when it may not be read,
// kOpenTooManyFiles when the process may open no more files, kOpenFileMissing when the path
// names no readable file otherwise, kOpenPasswordRefused, kOpenOutOfMemory, kOpenStopped when
// `stop` was raised while the file was read through, kOpenEncryptionUnsupported when it is
// encrypted by a method the engine cannot read, or kOpenFailed for another engine error. A
// needed password is tried as given (UTF-8, which AES-256 documents need) and then as its code
// page 936 bytes. On failure `*document` stays null.
int OpenPdfDocument(fz_context* ctx, const std::string& path, const std::string& password,
                    const StopToken& stop, pdf_document** document);

// Loads the page tree into the engine's page map once, so that loading page N no longer walks
// the tree from its root (quadratic in a flat tree of thousands of pages). The map is kept only
// for a tree whose every node gives its page count rightly and whose pages are each met once,
// where it finds the very pages the walk finds; for any other tree nothing changes. True when
// the map is in use.
bool LoadPageTree(fz_context* ctx, pdf_document* document);

// pdf_load_page for documents that may have a page map (throws the engine's errors like it):
// use it for every page load, so that no reference to a page object is left behind, neither
// of the page nor of the pages its links name.
struct pdf_page;
struct pdf_obj;
pdf_page* LoadEnginePage(fz_context* ctx, pdf_document* document, int index);

// LoadEnginePage for page `index`, whose object `found` the caller has looked up (as
// KeepPageObject gives it): where the engine would walk the tree for it once more, it is given
// the object through a page map of that one page for the time of the load. Throws like it.
pdf_page* LoadFoundEnginePage(fz_context* ctx, pdf_document* document, int index, pdf_obj* found);

// How the last page loaded on this thread was read where its /Parent chain is broken: with the
// page tree's root as its parent (its own /Parent is missing or leads through what is no
// page-tree node, so it inherits what the root gives every page and nothing of the nodes
// between), or with its chain cut where it comes back to a node it passed and the root put
// there (it inherits what the nodes up to there and the root give). Cleared by the call.
enum class ParentMend { kNone, kRootTaken, kLoopCut };
ParentMend TakeParentMend();

// The object of page `index` (from 0) with a reference the caller drops: through the page map
// when the document has one, else by the engine's walk of the tree. The engine's own lookup
// through the map keeps a reference that nothing gives back. Throws the engine's errors.
pdf_obj* KeepPageObject(fz_context* ctx, pdf_document* document, int index);

// Drops the document (and its page map) inside the engine's try; null is fine.
void DropEngineDocument(fz_context* ctx, pdf_document* document);
