#pragma once

// Recognition of an OCR page's rendered image into the page, by the converter's format,
// language and data path.

#include <string>

#include "model/page_model.h"

class CPdfConverter;

// Reads the page image at `imagePath` (UTF-8) into `page` (the converter's current page) and
// returns the page that holds the result. When the image cannot be read, the converter's
// current page is replaced by an empty page with the same box, page number, measure and image
// areas, and that page is returned: nothing after this may use `page` then. PowerPoint, Excel, CSV
// and Word-family pages get the layout variant, plain text the text variant, HTML and page images
// no recognition; Word, PowerPoint, EPUB, RTF and DOC words are set in Times New Roman at the
// size that fills their box.
nsPDFData::CTextPage& RecognizePage(CPdfConverter& converter, nsPDFData::CTextPage& page,
                                    const std::string& imagePath);
