// Table detection and analysis of a file item's pages, and copying one page's table layout to
// the others.

#include <algorithm>
#include <memory>

#include "app/core/pdf_file_item.h"
#include "conversion/page_builds.h"
#include "engine/document/opened_pdf.h"
#include "engine/document/pdf_converter.h"
#include "layout/table_detection.h"
#include "model/text_items.h"
#include "util/paths.h"
#include "worker/job_builder.h"
#include "worker/job_options.h"

using nsPDFData::CMarkedArea;

namespace {

bool IsTable(const CMarkedArea* area) {
    return area->kind == nsPDFData::kAreaTable;
}

// The page conversion options of a job of the file (pgdump builds its pages with them too); the
// job's pages play no part in how one page is built.
ConvertOptions PageBuildOptions(ConvertRequest request) {
    request.pageRange = "1";
    return BuildJobOptions(BuildConvertJob(request, std::string()), ProgramFolder(), std::string())
        .convert;
}

}  // namespace

std::unique_ptr<CPdfConverter> CPdfFileItem::OpenDetectionFile(const std::string& path,
                                                               const std::string& userPassword,
                                                               const std::string& ownerPassword,
                                                               const StopToken& stop) {
    // The read through, the long part of a damaged file's open, stops on request.
    OpenedPdf opened;
    if (opened.Open(path, userPassword, ownerPassword, stop) < 0 || stop.Requested())
        return nullptr;
    auto converter = std::make_unique<CPdfConverter>();
    if (OpenDocument(*converter, path, userPassword, ownerPassword, &opened) < 0) return nullptr;
    return converter;
}

void CPdfFileItem::TakeDetectionConverter(std::unique_ptr<CPdfConverter> converter) {
    if (!DetectionConverter) DetectionConverter = std::move(converter);
}

bool CPdfFileItem::OpenDetectionConverter() {
    if (!DetectionConverter) {
        DetectionConverter = OpenDetectionFile(InputPath, UserPassword, OwnerPassword, {});
        if (!DetectionConverter) return false;
    }
    // Pages are built with the text measure a job of the file would use, as pgdump builds them:
    // without one no words join into lines, and a wide gap in a line becomes a column.
    DetectionConverter->options = PageBuildOptions(Request());
    return true;
}

CPdfFileItem::AreaCopies CPdfFileItem::FindPageTables(int32_t page) {
    AreaCopies found;
    if (!DetectionConverter || page < 1 || page > PageCount) return found;
    std::unique_ptr<nsPDFData::CTextPage> text = ::DetectPageTables(*DetectionConverter, page);
    if (!text) return found;
    for (CMarkedArea* area : text->tableAreas) {
        area->page = page;
        area->kind = nsPDFData::kAreaTable;
        found.emplace_back(area);
    }
    text->tableAreas.clear();
    return found;
}

void CPdfFileItem::PutPageTables(int32_t page, AreaCopies found) {
    if (page < 1 || size_t(page) > PageAreas.size()) return;
    std::vector<CMarkedArea*>& areas = PageAreas[size_t(page - 1)];
    for (CMarkedArea*& area : areas) {
        if (IsTable(area)) {
            delete area;
            area = nullptr;
        }
    }
    areas.erase(std::remove(areas.begin(), areas.end(), nullptr), areas.end());
    for (auto& area : found) areas.push_back(area.release());
    AutoDetect[size_t(page - 1)] = false;
}

bool CPdfFileItem::DetectPageTables(int32_t page) {
    if (!OpenDetectionConverter()) return false;
    PutPageTables(page, FindPageTables(page));
    return true;
}

bool CPdfFileItem::AnalyzeTableArea(CMarkedArea& area, bool structureFlag, bool individualFlag) {
    if (!OpenDetectionConverter()) return false;
    // A copy is analysed, as on the detection thread: an analysis that fails part way (memory
    // ran out) leaves the user's area as it was.
    std::unique_ptr<CMarkedArea> result(CMarkedArea::CopyFrom(area));
    if (AnalyzeTableAreas(*DetectionConverter, area.page, {result.get()}, structureFlag,
                          individualFlag))
        area.Swap(*result);
    return true;
}

std::vector<CPdfFileItem::AnalyzedArea> CPdfFileItem::AnalyzePageAreas(int32_t page,
                                                                       bool structureFlag,
                                                                       bool individualFlag) {
    std::vector<AnalyzedArea> results;
    if (!DetectionConverter || page < 1 || size_t(page) > PageAreas.size()) return results;
    for (const CMarkedArea* area : PageAreas[size_t(page - 1)]) {
        if (IsTable(area))
            results.push_back({area, std::unique_ptr<CMarkedArea>(CMarkedArea::CopyFrom(*area))});
    }
    if (results.empty()) return results;
    std::vector<CMarkedArea*> areas;
    for (AnalyzedArea& area : results) areas.push_back(area.result.get());
    if (!AnalyzeTableAreas(*DetectionConverter, page, areas, structureFlag, individualFlag))
        return {};
    return results;
}

void CPdfFileItem::PutAnalyzedAreas(int32_t page, std::vector<AnalyzedArea> results) {
    if (page < 1 || size_t(page) > PageAreas.size()) return;
    std::vector<CMarkedArea*>& areas = PageAreas[size_t(page - 1)];
    for (AnalyzedArea& analyzed : results) {
        auto slot = std::find(areas.begin(), areas.end(), analyzed.original);
        if (slot == areas.end()) continue;
        delete *slot;
        *slot = analyzed.result.release();
    }
}

void CPdfFileItem::ApplyLayoutToAllPages(float viewHeight) {
    if (!PageCache || PageCount < 2) return;
    const int source = PageCache->PageAtViewCentre(viewHeight);
    if (source < 1 || size_t(source) > PageAreas.size()) return;
    for (int page = 1; page <= PageCount && size_t(page) <= PageAreas.size(); ++page) {
        if (page == source) continue;
        AreaCopies copies;
        for (const CMarkedArea* area : PageAreas[size_t(source - 1)]) {
            if (IsTable(area)) copies.emplace_back(CMarkedArea::CopyToPage(*area, page));
        }
        PutPageTables(page, std::move(copies));
    }
}

bool CPdfFileItem::RemoveArea(const CMarkedArea* area) {
    if (!area || area->page < 1 || size_t(area->page) > PageAreas.size()) return false;
    std::vector<CMarkedArea*>& areas = PageAreas[size_t(area->page - 1)];
    auto slot = std::find(areas.begin(), areas.end(), area);
    if (slot == areas.end()) return false;
    CMarkedArea* owned = *slot;
    areas.erase(std::remove(areas.begin(), areas.end(), area), areas.end());
    delete owned;
    return true;
}
