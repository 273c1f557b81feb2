#pragma once

// The text measure of the process and the engine's uses of it. The owner of the process (the
// application, a tool, a test) installs its measure once; converters carry it to their pages.

#include <string>

#include "model/measure_text.h"
#include "model/text_items.h"

class CPdfConverter;

// Installs the process's measure; null uninstalls it.
void InstallMeasureText(MeasureTextFn measure);
MeasureTextFn InstalledMeasureText();

// The callback of OCR jobs: outputs 0, then the installed measure's answer (false when none
// is installed).
bool MeasureTextForOcr(const std::wstring& text, const std::wstring& family, float size, bool bold,
                       bool italic, float& width, float& height);

// The font size at which the word's text fills the word's box width, measured with the
// converter's callback in the word's source font; the word's own size when no size from 6 to
// 72 fits; -1 when the first measurement fails.
float FitFontSize(const nsPDFData::CTextWord& word, const CPdfConverter& converter);
