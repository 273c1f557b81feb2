#pragma once

// Marked table areas that a conversion would not read: a spreadsheet whose tables come from the
// data's structure takes no areas, so areas marked for it are left unused.

#include <cstdint>
#include <vector>

class CPdfFileItem;
class CPdfFileList;

// Whether converting the file as it stands leaves a table area of one of its converted pages
// unused. A locked file is not converted and leaves nothing unused.
bool IgnoresTableAreas(const CPdfFileItem& item);

// The ids of the files of the list for which that holds, in list order.
std::vector<int32_t> FilesIgnoringTableAreas(CPdfFileList& files);

// The file's spreadsheet format (if it has one) finds its tables by their borders, and so
// reads the marked areas.
void UseBorderDetection(CPdfFileItem& item);
