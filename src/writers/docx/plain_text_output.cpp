#include "writers/docx/plain_text_output.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "util/file_helpers.h"
#include "util/paths.h"
#include "util/text_convert.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

const CTextLine* AsLine(const CTextBase* item) {
    return dynamic_cast<const CTextLine*>(item);
}

// The words' texts of a line, one blank between them.
std::wstring LineWords(const CTextLine& line) {
    std::wstring out;
    bool first = true;
    for (const CTextBase* child : line.children) {
        const auto* word = dynamic_cast<const CTextWord*>(child);
        if (!word) continue;
        if (!first) out += L' ';
        out += word->text;
        first = false;
    }
    return out;
}

std::wstring MemberText(const CTextLine& member) {
    std::wstring out;
    bool first = true;
    for (const CTextBase* item : member.members) {
        const CTextLine* line = AsLine(item);
        if (!line) continue;
        if (!first) out += L' ';
        out += LineWords(*line);
        first = false;
    }
    return out;
}

}  // namespace

std::wstring WriteOcrTextPage(const nsPDFData::CTextPage& page, int n, bool showPageNumber) {
    const std::wstring stars(28, L'*');
    std::wstring out;
    if (showPageNumber) out += stars + L" Page " + std::to_wstring(n) + stars + L"\r\n";
    for (const CTextBase* top : page.items) {
        const CTextLine* item = AsLine(top);
        if (!item) continue;
        for (const CTextBase* m : item->members) {
            if (const CTextLine* member = AsLine(m)) out += MemberText(*member) + L"\r\n";
        }
        out += L"\r\n";
    }
    for (const nsPDFData::PageTextBox* box : page.textBoxes) {
        const CTextLine* content = box ? AsLine(box->item) : nullptr;
        if (content) out += LineWords(*content) + L"\r\n";
    }
    return out;
}

bool WritePageImage(const std::string& outputFolder, int n, nsPDFData::CTextPage& page) {
    if (page.imagePath.empty()) return false;
    const std::string target = JoinPath(outputFolder, std::to_string(n) + ".jpeg");
    std::error_code error;
    const bool copied = std::filesystem::copy_file(
        page.imagePath, target, std::filesystem::copy_options::overwrite_existing, error);
    ::unlink(page.imagePath.c_str());
    page.imagePath.clear();
    return copied;
}

bool WritePlainTextFile(const std::string& path, const std::wstring& text) {
    if (text.empty()) return true;
    if (WriteNarrowFile(path, "\xEF\xBB\xBF" + WideToUtf8(text))) return true;
    ::unlink(path.c_str());
    return false;
}
