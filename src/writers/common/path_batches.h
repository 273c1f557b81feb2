#pragma once

// Paths of one paint drawn as one shape: a reader spends on every drawing object far more than
// on its points, and a page of rules or shaded listings holds hundreds of them. A path joins an
// earlier one of the same paint only when nothing drawn between them that covers it paints
// another colour, so the page looks as before.

#include <cstddef>
#include <vector>

#include "model/page_records.h"
#include "model/rect.h"

// One drawing of a page in drawing order: a path, or anything else (a picture) given by its box.
struct PathBatchEntry {
    const nsPDFData::PageGraphicGroup* path = nullptr;
    nsPDFData::RectF box{};
};

// The entries as shapes to write, in drawing order: each batch is written where its first entry
// stands and holds the indices of its entries. A path that cannot join (a picture, a curve
// stroked, a path of two paints) is a batch of its own.
std::vector<std::vector<size_t>> BatchPaths(const std::vector<PathBatchEntry>& entries);

// The box around the paths' boxes; the paths are not empty.
nsPDFData::RectF PathsBox(const std::vector<const nsPDFData::PageGraphicGroup*>& paths);

// Whether a lone path may share a shape with others: straight strokes of one colour, width
// and dash without fill, or a closed fill without stroke.
bool IsBatchablePath(const nsPDFData::PageGraphicGroup& path);
