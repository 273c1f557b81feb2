#pragma once

// Images of a page as floating VML pictures: the JPEG bytes become a media part of the package,
// shown through a picture relationship of the document.

#include <string>

#include "model/page_records.h"
#include "writers/docx/docx_links.h"

// Writes the picture's file into the package folder and returns its w:pict, at `zIndex`: below 0
// behind the text, in a group as the page's paths are (see vml_shapes.h). A picture without
// bytes, or whose file cannot be written, is left out ("" and no relationship), so the package
// never names a media part it does not hold.
std::wstring WriteFloatingPicture(const nsPDFData::PageImage& picture,
                                  const std::string& tempFolder, DocxLinks& links, int zIndex);
