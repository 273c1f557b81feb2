/*
 * Opens and closes the PDF session that page conversions share. OpenDocument empties the
 * converter, then takes over an already opened document or opens the file in a new context, loads
 * the page tree and resets the per-document counters. CloseDocument is the single teardown, used
 * by the destructor and by each open, so it has to leave the fields fit for reuse.
 */
#include "engine/document/pdf_converter.h"

#include <unistd.h>

#include <cstdio>

#include <mupdf/fitz.h>

#include "engine/document/engine_document.h"
#include "engine/document/opened_pdf.h"
#include "engine/document/parsed_objects.h"
#include "model/output_format.h"
#include "util/allocator_tuning.h"
#include "util/random.h"

// Returns a reference to one of its arguments, so the caller's strings must outlive the result.
// With both empty it is the empty owner password.
const std::string& ConverterPassword(const std::string& userPassword,
                                     const std::string& ownerPassword) {
    return !userPassword.empty() ? userPassword : ownerPassword;
}

CPdfConverter::CPdfConverter() = default;

std::unique_ptr<CPdfConverter> CPdfConverter::ConstructForPreview() {
    auto converter = std::make_unique<CPdfConverter>();
    converter->previewForm = true;
    return converter;
}

CPdfConverter::~CPdfConverter() {
    CloseDocument();
}

// The document goes before its context, since dropping it needs that context. Both pointers are
// nulled so that a second call finds nothing to release.
void CPdfConverter::CloseDocument() {
    currentPage.reset();
    renderSettings.reset();
    keptPages.clear();
    for (const std::string& path : tempFiles) ::unlink(path.c_str());
    tempFiles.clear();
    pageLinks.clear();
    capture.raster.Release();
    DropEngineDocument(context, document);
    document = nullptr;
    if (context) fz_drop_context(context);
    context = nullptr;
}

nsPDFData::CTextPage* CPdfConverter::StartNewPage(
    const std::vector<nsPDFData::CMarkedArea*>& imageAreas) {
    if (currentPage && options.keepPages) {
        // The page outlives the image areas it was converted with.
        currentPage->imageAreas.clear();
        keptPages.push_back(std::move(currentPage));
    }
    // Without keepPages this assignment destroys the previous page, and pointers to it that
    // StartNewPage returned earlier dangle.
    currentPage = std::make_unique<nsPDFData::CTextPage>();
    currentPage->measureText = options.measureText;
    currentPage->stop = options.jobSignals.stop;
    currentPage->imageAreas = imageAreas;
    return currentPage.get();
}

int OpenDocument(CPdfConverter& converter, const std::string& path, const std::string& userPassword,
                 const std::string& ownerPassword, OpenedPdf* ready) {
    // A document left open by a cancelled or failed job goes first.
    converter.CloseDocument();
    converter.documentPath = path;
    converter.password = ConverterPassword(userPassword, ownerPassword);
    converter.capture.ResetForDocument();
    if (converter.options.format == kFormatPageImages || converter.options.ocr) {
        converter.renderSettings = std::make_unique<RenderSettings>();
        SeedRandom(0);
    }
    int count = 0;
    if (ready && ready->Holds(path, userPassword, ownerPassword)) {
        // The count is read before Release, which empties `ready`.
        count = ready->pageCount();
        ready->Release(converter.context, converter.document);
    } else {
        converter.context = NewEngineContext();
        if (!converter.context) {
            std::fputs("cannot initialise context\n", stderr);
            return kOpenNoContext;
        }
        count = OpenPdfDocument(converter.context, path, converter.password,
                                converter.options.jobSignals.stop, &converter.document);
        // A negative count is an OpenResult and must not reach the resize below, where the cast to
        // size_t would make it huge. The context stays with the converter until the next
        // CloseDocument.
        if (count < 0) return count;
    }
    // What opening parsed stays; the pages the tree load parsed go until each is converted.
    KeepParsedObjects(converter.context, converter.document);
    LoadPageTree(converter.context, converter.document);
    DropUnheldObjects(converter.context, converter.document);
    ReturnFreedMemory();
    converter.imageCounter = 1;
    converter.pictureFileFailed = false;
    converter.pageImageUnread = false;
    converter.pageLinks.resize(static_cast<size_t>(count));
    converter.linkCounter = 1;
    return count;
}

int GetPdfPageCount(const std::string& path, const std::string& userPassword,
                    const std::string& ownerPassword, const StopToken& stop) {
    return OpenedPdf().Open(path, userPassword, ownerPassword, stop);
}
