#pragma once

// Table areas marked on the command line, analysed as the preview analyses a marked area.

#include <memory>
#include <string>
#include <vector>

#include "model/page_model.h"

class CPdfConverter;

struct MarkedTableArea {
    int page = 0;
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
};

// Reads "PAGE:X0,Y0,X1,Y1" (points from the page's top-left corner); false when malformed,
// empty or not finite.
bool ParseTableArea(const std::string& text, MarkedTableArea& area);

// The analysis by table border (1), data structure (2) or individual data (3); false for other
// methods.
bool AnalysisFlags(int method, bool& structureFlag, bool& individualFlag);

// Builds the page without layout and rebuilds each area's lines and table by the method's
// builder, as the preview does; the tables get their cell text and go to the page's table
// areas. Null when the page cannot be built.
std::unique_ptr<nsPDFData::CTextPage> AnalyzeMarkedAreas(CPdfConverter& converter, int pageNumber,
                                                         const std::vector<MarkedTableArea>& areas,
                                                         int method);
