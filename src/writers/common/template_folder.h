#pragma once

// Where the package writers find the template tree they copy their parts from.

#include <string>

#include "model/output_format.h"

// "<program folder>/Resource/<tree>" for DOCX, PPTX and XLSX; empty for a format written without
// templates.
std::string TemplateFolder(const std::string& programFolder, OutputFormat format);
