#include "writers/rtf/rtf_writer_state.h"

#include "writers/rtf/rtf_text.h"

std::string RtfWriterState::Twips(float points) const {
    if (variant == RtfVariant::kOcr) return RtfNum(TruncatedTwips(points));
    return RtfTwips(points);
}
