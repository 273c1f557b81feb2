/*
 * Keeps extra facts for loaded fonts and owns one reference to each key, taken in Entry and given
 * back in Clear.
 */
#include "engine/text/font_side_table.h"

CFontSideTable::~CFontSideTable() {
    Clear();
}

FontExtras& CFontSideTable::Entry(fz_font* font) {
    auto found = fonts_.find(font);
    if (found != fonts_.end()) return found->second;
    FontExtras& entry = fonts_[font];
    // Taken after the insertion, so an insertion that throws leaves no reference behind.
    fz_keep_font(ctx_, font);
    return entry;
}

const FontExtras* CFontSideTable::Find(const fz_font* font) const {
    auto found = fonts_.find(font);
    return found == fonts_.end() ? nullptr : &found->second;
}

bool CFontSideTable::CodesFromNames(const fz_font* font) const {
    const FontExtras* entry = Find(font);
    return entry && entry->codesFromNames;
}

void CFontSideTable::Clear() {
    for (auto& [font, extras] : fonts_) fz_drop_font(ctx_, const_cast<fz_font*>(font));
    fonts_.clear();
}
