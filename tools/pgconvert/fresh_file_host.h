#pragma once

// What the main window answers the worker about a file just imported: no marked areas, no
// rotation, and automatic table detection still on for every page.

#include "worker/convert_host.h"

class FreshFileHost : public CConvertHost {
public:
    MarkedAreaCopies GetPageAreas(int, int) override { return {}; }
    int GetPageRotation(int, int) override { return 0; }
    int IsPageAutoDetect(int, int) override { return 1; }
};
