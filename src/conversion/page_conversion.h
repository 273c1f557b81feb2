#pragma once

// Page conversion: one page of the converter's open document becomes its current page, shaped
// by the job's options for the output format.

#include "engine/document/pdf_converter.h"

// Converts page `pageNumber` (1-based) of the open document into the converter's currentPage
// and returns it. A page the engine cannot load or run, or a converter with no open document,
// gives an empty page.
nsPDFData::CTextPage* ConvertPage(CPdfConverter& converter, int pageNumber,
                                  const PageInputs& inputs = {});
