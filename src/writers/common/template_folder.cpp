/*
 * Maps an output format to its template tree and joins that name onto the program folder; a format
 * without a tree yields an empty string, not the Resource folder.
 */
#include "writers/common/template_folder.h"

#include "util/paths.h"

namespace {

const char* TreeName(OutputFormat format) {
    switch (format) {
        case kFormatDocx:
            return "DocxRes";
        case kFormatPptx:
            return "PptxRes";
        case kFormatXlsx:
            return "XlsxRes";
        default:
            return nullptr;
    }
}

}  // namespace

std::string TemplateFolder(const std::string& programFolder, OutputFormat format) {
    const char* name = TreeName(format);
    return name ? JoinPath(JoinPath(programFolder, "Resource"), name) : std::string();
}
