/*
 * Picks the twips rule by variant, so code shared by both need not choose it.
 */
#include "writers/rtf/rtf_writer_state.h"

#include "writers/rtf/rtf_text.h"

std::string RtfVariantTwips(RtfVariant variant, float points) {
    return variant == RtfVariant::kOcr ? RtfTruncatedTwips(points) : RtfTwips(points);
}

std::string RtfWriterState::Twips(float points) const {
    return RtfVariantTwips(variant, points);
}
