#pragma once

// What a running job asks the owner of the worker (the main window) about each page of the
// file it converts. Called on the worker thread; the implementation guards its own data.

#include <memory>
#include <vector>

#include "model/table_records.h"

// The job's own copies of a page's marked areas.
using MarkedAreaCopies = std::vector<std::unique_ptr<nsPDFData::CMarkedArea>>;

class CConvertHost {
public:
    virtual ~CConvertHost() = default;

    // Copies (CMarkedArea::CopyFrom) of the marked areas of a page (1-based) of the file at list
    // position fileIndex (0-based), made under the host's own lock: the job never reads the
    // areas the user is editing.
    virtual MarkedAreaCopies GetPageAreas(int page, int fileIndex) = 0;
    // The page's rotation in degrees: 0, 90, 180 or 270.
    virtual int GetPageRotation(int page, int fileIndex) = 0;
    // Nonzero while the page still gets automatic table detection.
    virtual int IsPageAutoDetect(int page, int fileIndex) = 0;
};
