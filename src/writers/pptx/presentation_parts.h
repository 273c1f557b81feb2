#pragma once

// The three presentation-level parts the writer makes itself: the content types, the
// presentation's relationships and the presentation with its slide list and slide size.

#include <cstdint>
#include <string>

std::wstring ContentTypesXml(int32_t slideCount);
std::wstring PresentationRelationshipsXml(int32_t slideCount);
// Slide size in EMU.
std::wstring PresentationXml(int32_t slideCount, int32_t widthEmu, int32_t heightEmu);
