#pragma once

// The process's text measure over Qt: font metrics on a 72-dpi paint device, without font
// merging or hinting, so sizes come out in points. Needs a QGuiApplication; callable from any
// thread.

#include <string>

// Width and line height of `text` in the family at `size` points. Both outputs are set to 0
// first; always returns true.
bool MeasureText(const std::wstring& text, const std::wstring& family, float size, bool bold,
                 bool italic, float& width, float& height);
