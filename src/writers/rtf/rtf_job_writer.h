#pragma once

// The RTF writers as the job run drives them. RTF and DOC jobs differ only in the output name
// the job gives; the variant is chosen by the job's OCR setting.

#include <memory>

#include "writers/common/job_writer.h"

// The writer of the text-page variant (ocr false) or the OCR-page variant.
std::unique_ptr<CJobWriter> MakeRtfJobWriter(bool ocr);
