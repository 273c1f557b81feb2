#pragma once

// What a running job asks the owner of the worker (the main window) about each page of the
// file it converts. Called on the worker thread; the implementation guards its own data.

#include <vector>

#include "model/table_records.h"

class CConvertHost {
public:
    virtual ~CConvertHost() = default;

    // The marked areas of a page (1-based) of the file at list position fileIndex (0-based).
    // The areas stay owned by the host and must live until the job ends.
    virtual std::vector<nsPDFData::CMarkedArea*> GetPageAreas(int page, int fileIndex) = 0;
    // The page's rotation in degrees: 0, 90, 180 or 270.
    virtual int GetPageRotation(int page, int fileIndex) = 0;
    // Nonzero while the page still gets automatic table detection.
    virtual int IsPageAutoDetect(int page, int fileIndex) = 0;
};
