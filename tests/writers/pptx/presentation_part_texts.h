#pragma once

// The presentation-level parts as whole texts, for comparing with what the writer streams to
// its files.

#include <cstdint>
#include <string>

#include "writers/common/part_output.h"
#include "writers/pptx/presentation_parts.h"

inline std::wstring ContentTypesXml(int32_t slideCount) {
    return PartText([&](CPartOutput& out) { WritePresentationContentTypesXml(out, slideCount); });
}

inline std::wstring PresentationRelationshipsXml(int32_t slideCount) {
    return PartText([&](CPartOutput& out) { WritePresentationRelationshipsXml(out, slideCount); });
}

inline std::wstring PresentationXml(int32_t slideCount, int32_t widthEmu, int32_t heightEmu) {
    return PartText(
        [&](CPartOutput& out) { WritePresentationXml(out, slideCount, widthEmu, heightEmu); });
}
