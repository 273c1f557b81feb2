#pragma once

// The holder of the visual-styles library. This system has none: every look-up gives the
// replacement that fails, so the group boxes draw their classic etched frame.

#include <QRect>

class QPainter;

class ThemeLibrary {
public:
    static constexpr long kFail = static_cast<long>(0x80004005L);

    static ThemeLibrary& Instance();

    bool Loaded() const { return module_ != nullptr; }
    bool HasTheme() const { return theme_ != nullptr; }

    // The replacements: no theme is open, none is active.
    void* OpenThemeData(const wchar_t* classes);
    int IsThemeActive() const;
    int IsAppThemed() const;
    long CloseThemeData(void* theme);
    long DrawThemeBackground(void* theme, QPainter& painter, int part, int state,
                             const QRect& rect);
    long GetThemeColor(void* theme, int part, int state, int property, unsigned* colour);

    // Opens the theme of class "BUTTON" as the current one; false when none is obtained.
    bool OpenButtonTheme();
    // The group box frame in the current theme.
    long DrawGroupBoxBackground(QPainter& painter, const QRect& rect);
    // Closes the current theme and lets the library go.
    void Release();

private:
    ThemeLibrary() = default;

    void* module_ = nullptr;
    void* theme_ = nullptr;
};
