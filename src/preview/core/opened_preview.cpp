/*
 * Opens a PDF with a preview converter and measures every page before handing the converter over.
 * The converter and page count are set last, so a result from an early return has a null converter
 * and a count of 0. A stop during measuring also discards the path, passwords and sizes gathered
 * so far.
 */
#include "preview/core/opened_preview.h"

#include <cmath>

#include "conversion/page_builds.h"
#include "engine/document/opened_pdf.h"
#include "engine/document/pdf_converter.h"

namespace {

constexpr PreviewPageSize kLetterSize{612, 792};

}  // namespace

// Defined here because destroying the unique_ptr needs the full CPdfConverter type, which the
// header only declares.
OpenedPreview::OpenedPreview() = default;
OpenedPreview::~OpenedPreview() = default;
OpenedPreview::OpenedPreview(OpenedPreview&&) noexcept = default;
OpenedPreview& OpenedPreview::operator=(OpenedPreview&&) noexcept = default;

OpenedPreview OpenPreview(const std::string& path, const std::string& userPassword,
                          const std::string& ownerPassword, OpenedPdf* ready,
                          const StopToken& stop) {
    OpenedPreview opened;
    opened.path = path;
    opened.userPassword = userPassword;
    opened.ownerPassword = ownerPassword;
    std::unique_ptr<CPdfConverter> converter = CPdfConverter::ConstructForPreview();
    if (!converter || stop.Requested()) return opened;
    // The open itself reads with the stop armed; a file not handed in is read here.
    OpenedPdf own;
    if (!ready || !ready->Holds(path, userPassword, ownerPassword)) {
        if (own.Open(path, userPassword, ownerPassword, stop) <= 0) return opened;
        ready = &own;
    }
    const int pages = OpenDocument(*converter, path, userPassword, ownerPassword, ready);
    if (pages <= 0) return opened;
    opened.sizes.reserve(size_t(pages));
    for (int page = 1; page <= pages; ++page) {
        if (stop.Requested()) return OpenedPreview{};
        const std::pair<float, float> read = GetPageSize(*converter, page);
        // Infinity passes the comparison with 0 and needs isfinite; NaN already fails it, as does
        // a zero size.
        const bool usable = read.first > 0 && read.second > 0 && std::isfinite(read.first) &&
                            std::isfinite(read.second);
        opened.sizes.push_back(usable ? PreviewPageSize{read.first, read.second} : kLetterSize);
    }
    opened.converter = std::move(converter);
    opened.pageCount = pages;
    return opened;
}
