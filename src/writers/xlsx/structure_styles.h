#pragma once

// The styles part of a structure-mode workbook: two fixed cell formats (covered and empty
// slots), then one per pooled format, in pool order.

#include <string>

#include "writers/xlsx/cell_model.h"

namespace nsPDFData {

std::wstring BuildStructureStylesXml(const StylePool& pool);

}  // namespace nsPDFData
