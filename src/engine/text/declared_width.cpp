/*
 * Turns thousandths into ems, 500 giving 0.5; a gid past the table takes width_default.
 */
#include "engine/text/declared_width.h"

float DeclaredWidth(const fz_font* font, int gid) {
    if (!font || !font->width_table || gid < 0) return 0;
    const int width = gid < font->width_count ? font->width_table[gid] : font->width_default;
    return width > 0 ? static_cast<float>(width) / 1000.0f : 0;
}
