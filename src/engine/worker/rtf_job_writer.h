#pragma once

#include "engine/worker/job_writer.h"

// The two RTF slots: text pages and OCR pages.
void AddRtfJobWriters(JobWriterSet& writers);
