/*
 * Reads and writes the program's settings as texts under fixed names, passing the result of
 * IsWow64 with each access. Each reader turns the text into a folder, number or flag and treats an
 * empty text as the default. Short values are written through a zero-padded buffer, while the
 * output folder is written at its own length.
 */
#include "app/user_settings.h"

#include <climits>
#include <cstdint>
#include <cwctype>

#include "platform/settings.h"
#include "util/text_convert.h"

namespace {

std::wstring Read(const wchar_t* name) {
    return ReadRegString(name, IsWow64());
}

// Fixed-size values are written as the buffer they come from: the text, then zeros.
void WriteFixed(const wchar_t* name, const std::wstring& text, int size) {
    // Here size counts characters, so "NO" with size 4 becomes N, O and two zeros. A text of size
    // characters or more would lose its terminating zero, so callers keep at least one place free.
    std::wstring buffer = text;
    buffer.resize(static_cast<size_t>(size), L'\0');
    WriteRegString(IsWow64(), name, buffer, size);
}

}  // namespace

int DecimalValue(const std::wstring& text) {
    size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // Capping at 2147483648, one above INT_MAX, still lets "-2147483648" come out as INT_MIN,
        // and keeps the next step, at most ten times that plus 9, well inside 64 bits.
        if (value > static_cast<int64_t>(INT_MAX) + 1) value = static_cast<int64_t>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string ReadOutputDir() {
    return WideToUtf8(Read(L"OutputDir"));
}

void WriteOutputDir(const std::string& folder) {
    // Never cut to a fixed buffer: a long path is stored whole.
    const std::wstring text = Utf8ToWide(folder);
    WriteRegString(IsWow64(), L"OutputDir", text, static_cast<int>(text.size()));
}

int ReadTableDetectMethod() {
    const std::wstring text = Read(L"Table Detect Method");
    if (!text.empty()) return DecimalValue(text);
    WriteTableDetectMethod(2);
    return 2;
}

void WriteTableDetectMethod(int method) {
    std::wstring text = std::to_wstring(method);
    // The cut drops trailing digits, 1234 being stored as "123", so only methods from -99 to 999
    // read back unchanged.
    if (text.size() > 3) text.resize(3);  // the buffer keeps its terminating zero
    WriteFixed(L"Table Detect Method", text, 4);
}

bool ReadShowModifyTips() {
    // The content is not looked at: a stored "1" turns the tips off just as "0" does.
    return Read(L"Show Modify Tips").empty();
}

void WriteShowModifyTipsOff() {
    WriteFixed(L"Show Modify Tips", L"0", 4);
}

bool ReadShowFaqOnOpen() {
    return Read(L"Show FAQ").empty();
}

void WriteShowFaqDone() {
    WriteFixed(L"Show FAQ", L"NO", 4);
}

bool ReadShowEncryptedTip() {
    const std::wstring text = Read(L"ShowEncryptedTip");
    // The comparison is exact, so "yes" in small letters hides the notice.
    return text.empty() || text == L"YES";
}

void WriteShowEncryptedTipOff() {
    WriteFixed(L"ShowEncryptedTip", L"NO", 10);
}

std::wstring ReadSkipVersion() {
    return Read(L"Skip Version");
}

std::wstring ReadAdvertiseImage() {
    return Read(L"Advertise Image");
}

bool ReadShowAdvertise() {
    const std::wstring text = Read(L"Show Advertise");
    return text.empty() || text == L"Show";
}
