#pragma once

// The three presentation-level parts the writer makes itself: the content types, the
// presentation's relationships and the presentation with its slide list and slide size.

#include <cstdint>
#include <string>

#include "writers/common/part_output.h"

// Written piece by piece: the slide lists of a long job are never held whole.
void WritePresentationContentTypesXml(CPartOutput& out, int32_t slideCount);
void WritePresentationRelationshipsXml(CPartOutput& out, int32_t slideCount);
// Slide size in EMU.
void WritePresentationXml(CPartOutput& out, int32_t slideCount, int32_t widthEmu,
                          int32_t heightEmu);
