#pragma once

// The converter (one open PDF document and what its page conversions share) and the calls that
// open documents.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/capture/capture_state.h"
#include "engine/document/convert_options.h"
#include "model/page_model.h"

struct fz_context;
struct pdf_document;
struct FontSubstitutionTable;
class OpenedPdf;

// Settings of the page-image renderer; one per open document, made on demand.
struct RenderSettings {
    int32_t rotation = 0;  // degrees the render turns the page
};

// Results of OpenDocument and GetPdfPageCount below zero.
enum OpenResult : int {
    kOpenNoContext = -1,
    kOpenFileMissing = -2,
    kOpenPathTooLong = -3,
    kOpenPasswordRefused = -4,
    kOpenFailed = -5,
    kOpenIsFolder = -6,    // the path names a folder
    kOpenNotRegular = -7,  // a pipe, a device or a socket: never opened for reading
    kOpenOutOfMemory = -8,
    kOpenLinkLoop = -9,                // too many levels of symbolic links
    kOpenAccessDenied = -10,           // the file, or a folder on its path, may not be read
    kOpenStopped = -11,                // the stop request came while the file was read through
    kOpenTooManyFiles = -12,           // the process may open no more files (`ulimit -n`)
    kOpenEncryptionUnsupported = -13,  // encrypted by a method the engine does not know
};

// The document session of one converter: its own MuPDF context and document, its capture
// state, the page being converted and everything page conversions carry between pages. The
// job's options are set once per job; per-page inputs are arguments of the calls.
class CPdfConverter {
public:
    // Full form: the worker's, the main window's and table detection's converter.
    CPdfConverter();
    // Preview form: opens documents, measures and renders pages; no font table.
    static std::unique_ptr<CPdfConverter> ConstructForPreview();
    ~CPdfConverter();

    CPdfConverter(const CPdfConverter&) = delete;
    CPdfConverter& operator=(const CPdfConverter&) = delete;

    // Releases the document, its context and every page, link and temporary file it holds.
    // Safe to call on a closed converter.
    void CloseDocument();
    // The folder that receives the EPUB pictures and cover of the current job.
    void SetImageFolder(const std::string& folder) { options.imageFolder = folder; }

    // Begins the page of a new conversion: drops or keeps the previous page (per
    // options.keepPages), makes a fresh currentPage carrying the options' measure and the given
    // image areas, and returns it.
    nsPDFData::CTextPage* StartNewPage(const std::vector<nsPDFData::CMarkedArea*>& imageAreas = {});
    // Hands the current page over to the caller (a writer that keeps pages); null if none.
    std::unique_ptr<nsPDFData::CTextPage> TakeCurrentPage() { return std::move(currentPage); }

    ConvertOptions options;

    std::string documentPath;  // UTF-8
    std::string password;      // the password used for the last open (UTF-8 as given)
    std::unique_ptr<nsPDFData::CTextPage> currentPage;
    std::unique_ptr<RenderSettings> renderSettings;
    // Font substitution table; null in the preview form. Shared ownership so that font
    // mapping can make it where its type is known.
    std::shared_ptr<FontSubstitutionTable> fontTable;
    bool previewForm = false;
    std::vector<std::string> tempFiles;  // removed when the document is closed
    fz_context* context = nullptr;
    pdf_document* document = nullptr;
    std::list<std::unique_ptr<nsPDFData::CTextPage>> keptPages;
    int32_t imageCounter = 0;
    // Set when a picture meant for a file in the image folder could not be written there.
    bool pictureFileFailed = false;
    // Set when an OCR page's image could not be read: the page's text is missing.
    bool pageImageUnread = false;
    // One list per document page (index = page number - 1).
    std::vector<std::list<std::unique_ptr<nsPDFData::PageLink>>> pageLinks;
    int32_t linkCounter = 0;
    // Device state of page conversions; belongs to this converter alone.
    CaptureState capture;
};

// Opens the PDF at `path` (UTF-8), closing whatever the converter held before. Returns the page
// count or an OpenResult. A password is tried as given (UTF-8) and then as code page 936. The
// job's stop request (the options' job signals) cuts the open short.
// `ready`, when it holds that file opened with that password, gives its document instead of a
// second open (and is emptied); else it is left as it is.
int OpenDocument(CPdfConverter& converter, const std::string& path, const std::string& userPassword,
                 const std::string& ownerPassword, OpenedPdf* ready = nullptr);

// The one password the engine is given for a user and an owner password: the user's when
// given, else the owner's.
const std::string& ConverterPassword(const std::string& userPassword,
                                     const std::string& ownerPassword);

// The most pages a document opens with: a page is an object of its own (a count the file's
// objects cannot hold is refused), and object numbers end at the engine's 8388607.
constexpr int kMaxPdfPageCount = 8388607;

// Page count of a PDF with a context and document of its own, or an OpenResult; `stop` cuts the
// open short.
int GetPdfPageCount(const std::string& path, const std::string& userPassword,
                    const std::string& ownerPassword, const StopToken& stop);
