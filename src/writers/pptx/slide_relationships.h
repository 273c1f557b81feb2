#pragma once

// The relationships part of one slide: its layout as rId1, then one line per record.

#include <string>
#include <vector>

#include "writers/pptx/slide_context.h"

// The Target of a web or mail link: a target that carries its own scheme keeps it, others get
// "http://" (web) or "mailto:" (mail); blanks, non-ASCII and other characters a URI cannot
// hold are percent-encoded from UTF-8; the result is escaped for an attribute.
std::wstring LinkTargetText(int32_t kind, const std::wstring& target);

// The whole part, XML declaration first.
std::wstring SlideRelationshipsXml(const std::vector<SlideRelationship>& relationships);
