/*
 * Makes a white RGB page, compresses it under a temporary name and has that file renamed to end in
 * .jpg. A failed step gives an empty path.
 */
#include "engine/images/blank_page_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/capture/pixel_budget.h"
#include "engine/images/jpeg_writer.h"
#include "util/paths.h"

namespace {

constexpr float kA4Width = 595;
constexpr float kA4Height = 842;

// NaN, infinite or below one point in either direction: the caller then replaces both sides, so
// the page keeps A4 proportions.
bool UsableSize(float width, float height) {
    return std::isfinite(width) && std::isfinite(height) && width >= 1 && height >= 1;
}

}  // namespace

std::string WriteBlankPageImage(float width, float height, int dpi, const JobSignals& jobSignals) {
    if (!UsableSize(width, height)) {
        width = kA4Width;
        height = kA4Height;
    }
    const float fitted =
        FitDpiToBudget(fz_make_rect(0, 0, width, height), static_cast<float>(dpi > 0 ? dpi : 96));
    // Points to pixels: A4 at a fitted 96 dpi gives 595 * 96 / 72 = 793 by 1123 pixels, or 2671617
    // bytes. The floor of 1 keeps a strongly reduced dpi from giving an empty image.
    const int pixelWidth = std::max(1, static_cast<int>(std::lround(width * fitted / 72)));
    const int pixelHeight = std::max(1, static_cast<int>(std::lround(height * fitted / 72)));
    nsPDFData::PageImage image;
    image.pixelWidth = static_cast<float>(pixelWidth);
    image.pixelHeight = static_cast<float>(pixelHeight);
    image.byteCount = int64_t(pixelWidth) * pixelHeight * 3;
    image.pixels = std::make_unique<uint8_t[]>(static_cast<size_t>(image.byteCount));
    std::memset(image.pixels.get(), 0xFF, static_cast<size_t>(image.byteCount));

    const std::string temporary = MakeTempFile("cpc", jobSignals);
    if (temporary.empty()) return {};
    JpegNameBuffer name;
    name.path = temporary;
    name.jobSignals = jobSignals;
    std::error_code error;
    // WriteJpegFile can succeed in memory while the file failed, so fileWritten is checked as
    // well.
    if (!WriteJpegFile(name, image) || !name.fileWritten) {
        std::filesystem::remove(temporary, error);
        return {};
    }
    return NameTemporaryJpeg(temporary, jobSignals);
}
