#pragma once

// Conversions between wide text (UTF-32 here: one element per code point), UTF-8 and code page
// 936. None of them reads or changes the process locale; all are safe to call from any thread.

#include <cstdint>
#include <string>

// UTF-8 to wide text, up to the first NUL. Malformed input becomes U+FFFD (one per maximal
// ill-formed subsequence).
std::wstring Utf8ToWide(const std::string& utf8);

// Wide text to UTF-8, up to the first NUL. Surrogates and values that are not code points
// become U+FFFD.
std::string WideToUtf8(const std::wstring& text);

// Text for bytes that leave the program as code page 936 (CSV content, password retries; never
// paths). The code page 936 bytes when every character fits (the euro sign is 0x80); otherwise
// the whole text as GB18030, so a non-empty text never gives an empty result. Up to the first
// NUL.
std::string WideToNarrowChs(const std::wstring& text);

// The system's default multibyte text (UTF-8) to wide text, up to the first NUL; empty when the
// bytes are not valid UTF-8.
std::wstring NarrowToWide(const std::string& text);

// `out` becomes the wide form of the NUL-terminated UTF-8 text `src`; it stays empty when `src`
// is null, empty or not valid UTF-8. `count` is not used as a limit.
void CharsToWide(const char* src, std::wstring& out, int32_t count);

// Counts the UTF-8 bytes `src` needs (no NUL). -1 when `src` is null or holds a value that is not
// a code point. When `buffer` is not null, `size` is at least that count and the count is not 0,
// writes exactly those bytes (no NUL; pass a zeroed buffer) and returns 0; otherwise returns
// count + 1.
int32_t WideToChars(const wchar_t* src, char* buffer, uint32_t size);
