#pragma once

// Pages as runs of sections: the first section of a page starts a new page (but on the first
// page), every further top-level item opens a continuous section with its own columns.

#include <string>

#include "model/text_items.h"
#include "writers/rtf/rtf_writer_state.h"

std::string FormatRtfPaperSize(const RtfWriterState& w, float width, float height);
std::string FormatRtfSectionBreak(const RtfWriterState& w, int n, float width, float height);

// The section text of a whole page, text pages or OCR pages by the writer's variant.
std::string WriteRtfSections(RtfWriterState& w, const nsPDFData::CTextPage& page);

std::string WriteRtfBlock(RtfWriterState& w, const nsPDFData::CTextLine& block);
std::string WriteOcrRtfBlock(RtfWriterState& w, const nsPDFData::CTextLine& block, int itemCount,
                             int index, const nsPDFData::CTextBase* following);

std::string FormatRtfColumnReset(bool& multiColumn, int n, size_t columns, float pageWidth);
