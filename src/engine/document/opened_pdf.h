#pragma once

// A PDF opened ahead of the job that converts it: the program that counted its pages hands it
// to the job, so that a job opens its file (and repairs a damaged one) once.

#include <string>

#include "util/job_signals.h"

struct fz_context;
struct pdf_document;

class OpenedPdf {
public:
    OpenedPdf() = default;
    // Drops the document and its context when no converter took them.
    ~OpenedPdf();
    OpenedPdf(OpenedPdf&& other) noexcept;
    OpenedPdf& operator=(OpenedPdf&& other) noexcept;
    OpenedPdf(const OpenedPdf&) = delete;
    OpenedPdf& operator=(const OpenedPdf&) = delete;

    // Opens `path` (UTF-8) as GetPdfPageCount does, with a context of its own, dropping what it
    // held before. Returns the page count or an OpenResult; holds nothing on failure.
    int Open(const std::string& path, const std::string& userPassword,
             const std::string& ownerPassword, const StopToken& stop);

    // Whether it holds `path` opened with the password a converter would use for these.
    bool Holds(const std::string& path, const std::string& userPassword,
               const std::string& ownerPassword) const;
    int pageCount() const { return pageCount_; }
    pdf_document* document() const { return document_; }

    // Gives the context and document to the caller, who drops them; holds nothing after.
    void Release(fz_context*& context, pdf_document*& document);

private:
    void Drop();

    fz_context* context_ = nullptr;
    pdf_document* document_ = nullptr;
    int pageCount_ = 0;
    std::string path_;
    std::string password_;
};
