#pragma once

// Page links name their target page by its number as text; writers point them at the page's
// place in the job instead.

#include <cstdint>
#include <string>
#include <vector>

// The page number a page link's target text names; -1 unless it is 1 to 9 decimal digits.
int32_t PageNumberOfTarget(const std::wstring& text);

// The 1-based place of `page` in the job's page list; 0 when the job does not convert it.
int32_t JobPagePosition(const std::vector<int32_t>& jobPages, int32_t page);
