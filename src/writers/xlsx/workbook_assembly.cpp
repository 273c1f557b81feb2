/*
 * Writes package parts below the job's folder and turns any write that fails into the job's
 * failure, while the caller also gets false.
 */
#include "writers/xlsx/workbook_assembly.h"

#include "util/file_helpers.h"
#include "util/paths.h"
#include "util/text_convert.h"

namespace nsPDFData {

void WorkbookAssembly::Fail(const std::string& message) {
    // Only the first message is kept until ClearFailure. The separate flag lets even an empty
    // message count as a failure.
    if (!failed_) failure_ = message;
    failed_ = true;
}

void WorkbookAssembly::ClearFailure() {
    failure_.clear();
    failed_ = false;
}

bool WorkbookAssembly::WritePart(const std::string& relative, const std::string& utf8) {
    const std::string path = JoinPath(folder, relative);
    if (WriteNarrowFile(path, utf8, jobSignals)) return true;
    Fail("cannot write " + path);
    return false;
}

bool WorkbookAssembly::WritePart(const std::string& relative, const std::wstring& text) {
    // The text is converted to UTF-8 as a whole, so both forms exist in memory at once.
    return WritePart(relative, WideToUtf8(text));
}

bool WorkbookAssembly::StreamPart(const std::string& relative,
                                  const std::function<void(CPartOutput&)>& write) {
    const std::string path = JoinPath(folder, relative);
    if (WritePartFile(path, write, jobSignals)) return true;
    Fail("cannot write " + path);
    return false;
}

}  // namespace nsPDFData
