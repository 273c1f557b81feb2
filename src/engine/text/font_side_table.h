#pragma once

// What the engine's font record does not carry for us: the base font name of the PDF font
// that a loaded font came from, and whether glyph codes of the font were read from its glyph
// names. Keyed by the loaded font, which the table holds a reference to, so a key cannot be
// reused while the table lives.

#include <mupdf/fitz.h>

#include <string>
#include <unordered_map>

struct FontExtras {
    std::string baseFontName;  // at most 31 bytes, subset prefix kept; empty for Type 3 fonts
    bool codesFromNames = false;
    // Ascent and descent the PDF declares for the font, in ems; both 0 when it declares none.
    float declaredAscent = 0;
    float declaredDescent = 0;
};

class CFontSideTable {
public:
    explicit CFontSideTable(fz_context* ctx) : ctx_(ctx) {}
    ~CFontSideTable();
    CFontSideTable(const CFontSideTable&) = delete;
    CFontSideTable& operator=(const CFontSideTable&) = delete;

    // The entry of `font`, made empty when the font is new to the table.
    FontExtras& Entry(fz_font* font);
    // Null when the font is not in the table.
    const FontExtras* Find(const fz_font* font) const;
    bool CodesFromNames(const fz_font* font) const;
    void Clear();

private:
    fz_context* ctx_;
    std::unordered_map<const fz_font*, FontExtras> fonts_;
};
