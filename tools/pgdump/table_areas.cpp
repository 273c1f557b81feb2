/*
 * Parses table areas given as text and runs the table analysis on those of one page.
 * ParseTableArea yields corner coordinates; AnalyzeMarkedAreas turns them into boxes, has them
 * analysed, fills the tables found with cell text and hands them to the page it returns.
 */
#include "pgdump/table_areas.h"

#include <cmath>
#include <cstdlib>

#include "conversion/page_builds.h"
#include "layout/cell_text.h"
#include "layout/table_detection.h"
#include "model/geometry.h"

using namespace nsPDFData;

namespace {

// On success `at` stands behind the separator: reading "10.5,20" from 0 with a comma as `end`
// gives 10.5 and moves `at` to 5. An `end` of 0 asks for no separator, and the caller checks that
// nothing is left over.
bool ReadFloat(const std::string& text, size_t& at, char end, float& value) {
    const char* start = text.c_str() + at;
    char* stop = nullptr;
    const float number = std::strtof(start, &stop);
    if (stop == start || !std::isfinite(number)) return false;
    at += static_cast<size_t>(stop - start);
    if (end) {
        if (at >= text.size() || text[at] != end) return false;
        ++at;
    }
    value = number;
    return true;
}

// The cells get the area's text as a conversion gives it to them (no fills: the page build
// keeps no box candidates); the words leave the page text.
void FillAreaCells(CMarkedArea& area, CTextPage& page) {
    // Needs area.table to be set; the caller skips areas without one.
    ItemList text;
    CollectAreaText(page, RectOf(area), text);
    const ColourTable colours;
    FillTableCells(*area.table, text, area, {}, nullptr, colours);
    RemoveTakenWords(text, page.items);
}

}  // namespace

bool ParseTableArea(const std::string& text, MarkedTableArea& area) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    char* stop = nullptr;
    const long page = std::strtol(text.c_str(), &stop, 10);
    // The number must reach right up to the colon, so "2x:" fails. strtol clamps a number too
    // large for long, and the upper limit then rejects it.
    if (stop != text.c_str() + colon || page < 1 || page > 1000000) return false;
    size_t at = colon + 1;
    MarkedTableArea parsed;
    parsed.page = static_cast<int>(page);
    if (!ReadFloat(text, at, ',', parsed.x0) || !ReadFloat(text, at, ',', parsed.y0) ||
        !ReadFloat(text, at, ',', parsed.x1) || !ReadFloat(text, at, 0, parsed.y1) ||
        at != text.size()) {
        return false;
    }
    // Equal or swapped corners fail; "2:10,20,110,70" passes and later becomes a box of 100 by 50.
    if (!(parsed.x1 > parsed.x0) || !(parsed.y1 > parsed.y0)) return false;
    area = parsed;
    return true;
}

bool AnalysisFlags(int method, bool& structureFlag, bool& individualFlag) {
    if (method < 1 || method > 3) return false;
    // Method 1 sets neither flag, 2 only the first, 3 both.
    structureFlag = method >= 2;
    individualFlag = method == 3;
    return true;
}

std::unique_ptr<CTextPage> AnalyzeMarkedAreas(CPdfConverter& converter, int pageNumber,
                                              const std::vector<MarkedTableArea>& areas,
                                              int method) {
    bool structureFlag = false, individualFlag = false;
    if (!AnalysisFlags(method, structureFlag, individualFlag)) return nullptr;
    // `marked` points at the objects that `owned` holds. Moving a unique_ptr leaves its object in
    // place, so these pointers stay valid.
    std::vector<std::unique_ptr<CMarkedArea>> owned;
    std::vector<CMarkedArea*> marked;
    for (const MarkedTableArea& a : areas) {
        if (a.page != pageNumber) continue;
        auto area = std::make_unique<CMarkedArea>();
        area->x = a.x0;
        area->y = a.y0;
        area->w = a.x1 - a.x0;
        area->h = a.y1 - a.y0;
        area->page = pageNumber;
        marked.push_back(area.get());
        owned.push_back(std::move(area));
    }
    std::unique_ptr<CTextPage> page =
        AnalyzeTableAreas(converter, pageNumber, marked, structureFlag, individualFlag);
    if (!page) return nullptr;
    page->pageNumber = pageNumber;
    for (std::unique_ptr<CMarkedArea>& area : owned) {
        // Areas without a table are freed on return. The others are filled first and then released
        // to the page's list, so they outlive this function.
        if (!area->table) continue;
        FillAreaCells(*area, *page);
        page->tableAreas.push_back(area.release());
    }
    return page;
}
