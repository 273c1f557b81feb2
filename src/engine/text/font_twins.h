#pragma once

// The families PDFs made on Linux carry: the PDF standard fonts and the free families drawn to
// the metrics of a Windows family (Liberation, Croscore, URW's Nimbus, TeX Gyre, Carlito,
// Caladea). Each is written as the Windows family whose widths it shares, so that lines keep
// their length and listings their fixed pitch.

#include <string>

#include "engine/text/font_mapping.h"

// The table's row of the family `name` (subset prefix already stripped) is a metric twin of,
// or null. The name must be the twin's name, blanks left out, followed by nothing but style
// words ("-BoldOblique", ",Italic", "-ReguItal", "PS-Regular"): narrow, condensed or other
// designs of the same family ("Helvetica-Narrow", "HelveticaNeue") have other widths.
const FontSubstitutionRow* FindTwinRow(const FontSubstitutionTable& table,
                                       const std::wstring& name);
