/*
 * Keeps an engine document together with its context, page count, and the path and password that
 * opened it. Open fills these only after the engine succeeds, Holds compares a request with them,
 * and Release or Drop empties them.
 */
#include "engine/document/opened_pdf.h"

#include <utility>

#include <mupdf/fitz.h>

#include "engine/document/engine_document.h"
#include "engine/document/pdf_converter.h"

OpenedPdf::~OpenedPdf() {
    Drop();
}

OpenedPdf::OpenedPdf(OpenedPdf&& other) noexcept {
    *this = std::move(other);
}

OpenedPdf& OpenedPdf::operator=(OpenedPdf&& other) noexcept {
    // Without this test, moving an object onto itself would drop the document it holds.
    if (this == &other) return *this;
    Drop();
    // Drop has just emptied this side, so the swaps leave `other` empty.
    std::swap(context_, other.context_);
    std::swap(document_, other.document_);
    std::swap(pageCount_, other.pageCount_);
    path_.swap(other.path_);
    password_.swap(other.password_);
    return *this;
}

int OpenedPdf::Open(const std::string& path, const std::string& userPassword,
                    const std::string& ownerPassword, const StopToken& stop) {
    Drop();
    fz_context* ctx = NewEngineContext();
    if (!ctx) return kOpenNoContext;
    const std::string& password = ConverterPassword(userPassword, ownerPassword);
    pdf_document* document = nullptr;
    const int count = OpenPdfDocument(ctx, path, password, stop, &document);
    // Failures are negative, so a count of 0 still counts as opened; on failure only the context
    // needs dropping.
    if (count < 0) {
        fz_drop_context(ctx);
        return count;
    }
    context_ = ctx;
    document_ = document;
    pageCount_ = count;
    path_ = path;
    password_ = password;
    return count;
}

bool OpenedPdf::Holds(const std::string& path, const std::string& userPassword,
                      const std::string& ownerPassword) const {
    return document_ && path == path_ &&
           ConverterPassword(userPassword, ownerPassword) == password_;
}

void OpenedPdf::Release(fz_context*& context, pdf_document*& document) {
    // Nulling the members keeps the destructor from dropping what the caller now owns.
    context = std::exchange(context_, nullptr);
    document = std::exchange(document_, nullptr);
    pageCount_ = 0;
    path_.clear();
    password_.clear();
}

void OpenedPdf::Drop() {
    // The document goes first because dropping it needs its context.
    DropEngineDocument(context_, document_);
    if (context_) fz_drop_context(context_);
    context_ = nullptr;
    document_ = nullptr;
    pageCount_ = 0;
    path_.clear();
    password_.clear();
}
