#pragma once

// Spacer paragraphs of OCR pages: empty paragraphs of exact height that fill the vertical gaps
// between lines, with the fractions of a twip carried to the next spacing.

#include <string>

#include "writers/rtf/rtf_writer_state.h"

std::string FormatRtfLeadSpacers(RtfRunState& run, float lower, float upper, float carried,
                                 bool inTable);
std::string FormatRtfSpacerParagraphs(float distance, float carried);
std::string FlushRtfPendingSpacer(RtfRunState& run);

// v - trunc(v) of the distance in twips, back in points: the part a twip cannot hold.
float TwipRemainder(double points);
