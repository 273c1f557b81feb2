#pragma once

// The process's text measure over Qt: font metrics on a 72-dpi paint device, without hinting,
// so sizes come out in points. It measures the fonts a reader of the output sees here, each on
// its own (Qt merges none): fontconfig's match for the written family, and for characters that
// font lacks the fallback that has them. Needs a QGuiApplication; callable from any thread.

#include <string>

#include "model/measure_text.h"

// Width and line height of `text` in the family at `size` points. Both outputs are set to 0
// first; always returns true. Throws std::bad_alloc when memory is nearly gone (see
// util/memory_headroom.h).
bool MeasureText(const std::wstring& text, const std::wstring& family, float size, bool bold,
                 bool italic, float& width, float& height);

// The line height MeasureText gives the same text, from the line spacing of each font the text
// is shown in, without laying the text out. Same limits and failure as MeasureText.
bool MeasureLineHeight(const std::wstring& text, const std::wstring& family, float size, bool bold,
                       bool italic, float& height);

// How far below the baseline the fonts `text` is shown in reach (the deepest descent). Same
// limits and failure as MeasureText.
bool MeasureLineDepth(const std::wstring& text, const std::wstring& family, float size, bool bold,
                      bool italic, float& depth);

// MeasureText with MeasureLineHeight and MeasureLineDepth: the measure a process installs.
MeasureTextFn PlatformTextMeasure();
