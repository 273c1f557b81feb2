#pragma once

// The engine object for one open PDF document: its own MuPDF context and document, the page
// being converted and everything page conversions need between pages.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/capture_state.h"
#include "model/page_model.h"

struct fz_context;
struct pdf_document;
struct FontSubstitutionTable;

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
};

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
    void SetImageFolder(const std::string& folder) { imageFolder = folder; }

    // Begins the page of a new conversion: drops or keeps the previous page (per
    // dropPreviousPage), makes a fresh currentPage carrying the converter's measure and the
    // user's image areas, and returns it.
    nsPDFData::CTextPage* StartNewPage();

    std::string documentPath;  // UTF-8
    std::string password;      // the password used for the last open (UTF-8 as given)
    std::unique_ptr<nsPDFData::CTextPage> currentPage;
    std::unique_ptr<RenderSettings> renderSettings;
    // Font substitution table; null in the preview form. Shared ownership so that font
    // mapping can make it where its type is known.
    std::shared_ptr<FontSubstitutionTable> fontTable;
    bool previewForm = false;
    int32_t format = 0;
    int32_t layoutMode = 0;
    std::vector<std::string> tempFiles;  // removed when the document is closed
    bool useUserTableAreas = false;
    int32_t imageSize = 0;  // dpi of JPEG page images
    fz_context* context = nullptr;
    pdf_document* document = nullptr;
    bool dropPreviousPage = true;
    std::list<std::unique_ptr<nsPDFData::CTextPage>> keptPages;
    bool ocr = false;
    int32_t rotation = 0;  // degrees the OCR render turns a page
    std::string ocrLanguage = "eng";
    std::vector<nsPDFData::CMarkedArea*> userImageAreas;  // not owned
    std::vector<nsPDFData::CMarkedArea*> userTableAreas;  // not owned
    std::wstring userFont;
    MeasureTextFn measureText = nullptr;
    std::string ocrDataPath;  // folder holding "tessdata/", ending with "/"
    std::string imageFolder;  // receives the EPUB image files
    int32_t imageCounter = 0;
    // One list per document page (index = page number - 1).
    std::vector<std::list<std::unique_ptr<nsPDFData::PageLink>>> pageLinks;
    int32_t linkCounter = 0;
    bool tableAsImage = false;
    bool keepImages = false;
    // Device state of page conversions; belongs to this converter alone.
    CaptureState capture;
};

// Opens the PDF at `path` (UTF-8), closing whatever the converter held before. Returns the page
// count or an OpenResult. A password is tried as given (UTF-8) and then as code page 936.
int OpenDocument(CPdfConverter& converter, const std::string& path, const std::string& userPassword,
                 const std::string& ownerPassword);

// Page count of a PDF with a context and document of its own, or an OpenResult.
int GetPdfPageCount(const std::string& path, const std::string& userPassword,
                    const std::string& ownerPassword);

// Converts page `pageNumber` (1-based) of the open document into the converter's currentPage
// and returns it. A page the engine cannot load or run, or a converter with no open document,
// gives an empty page.
nsPDFData::CTextPage* ConvertPage(CPdfConverter& converter, int pageNumber, bool tableFlag,
                                  uint8_t detectOption1, uint8_t detectOption2);
