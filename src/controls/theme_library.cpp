/*
 * Answers visual-style calls with null, 0 or a failure code, so callers that test these results
 * fall back to drawing for themselves. One shared instance holds the current theme handle:
 * OpenButtonTheme sets it, DrawGroupBoxBackground passes it on, and Release clears it.
 */
#include "controls/theme_library.h"

namespace {

constexpr int kGroupBoxPart = 4;
constexpr int kGroupBoxNormal = 1;

}  // namespace

ThemeLibrary& ThemeLibrary::Instance() {
    static ThemeLibrary library;
    return library;
}

void* ThemeLibrary::OpenThemeData(const wchar_t*) {
    return nullptr;
}

int ThemeLibrary::IsThemeActive() const {
    return 0;
}

int ThemeLibrary::IsAppThemed() const {
    return 0;
}

long ThemeLibrary::CloseThemeData(void*) {
    return kFail;
}

long ThemeLibrary::DrawThemeBackground(void*, QPainter&, int, int, const QRect&) {
    return kFail;
}

long ThemeLibrary::GetThemeColor(void*, int, int, int, unsigned*) {
    return kFail;
}

bool ThemeLibrary::OpenButtonTheme() {
    theme_ = OpenThemeData(L"BUTTON");
    return theme_ != nullptr;
}

long ThemeLibrary::DrawGroupBoxBackground(QPainter& painter, const QRect& rect) {
    return DrawThemeBackground(theme_, painter, kGroupBoxPart, kGroupBoxNormal, rect);
}

void ThemeLibrary::Release() {
    // With no theme held the close is skipped, so a repeated call changes nothing.
    if (theme_) CloseThemeData(theme_);
    theme_ = nullptr;
    module_ = nullptr;
}
