#include "engine/text/page_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "engine/text/glyph_names.h"

// Engine calls here run inside the engine's try blocks in functions that hold only plain C
// data, so an engine error never unwinds through a C++ object.

namespace {

constexpr int kMaxFonts = 512;
constexpr int kMaxDepth = 8;
constexpr int kMaxVisited = 256;
constexpr int kNameLength = 64;

struct FontRefs {
    pdf_obj* rdb[kMaxFonts];
    pdf_obj* font[kMaxFonts];
    int count;
    int visited[kMaxVisited];
    int visitedCount;
};

// True the first time an indirect object is met; direct objects always pass.
bool FirstVisit(fz_context* ctx, FontRefs& refs, pdf_obj* obj) {
    const int num = pdf_to_num(ctx, obj);
    if (num <= 0) return true;
    for (int i = 0; i < refs.visitedCount; ++i)
        if (refs.visited[i] == num) return false;
    if (refs.visitedCount < kMaxVisited) refs.visited[refs.visitedCount++] = num;
    return true;
}

void AddFont(fz_context* ctx, FontRefs& refs, pdf_obj* rdb, pdf_obj* font) {
    if (!pdf_is_dict(ctx, font) || refs.count >= kMaxFonts) return;
    const int num = pdf_to_num(ctx, font);
    for (int i = 0; i < refs.count && num > 0; ++i)
        if (pdf_to_num(ctx, refs.font[i]) == num) return;
    refs.rdb[refs.count] = rdb;
    refs.font[refs.count] = font;
    ++refs.count;
}

void WalkResources(fz_context* ctx, FontRefs& refs, pdf_obj* rdb, int depth);

void WalkStreamResources(fz_context* ctx, FontRefs& refs, pdf_obj* stream, int depth) {
    if (!pdf_is_dict(ctx, stream) || !FirstVisit(ctx, refs, stream)) return;
    WalkResources(ctx, refs, pdf_dict_get(ctx, stream, PDF_NAME(Resources)), depth + 1);
}

void WalkResources(fz_context* ctx, FontRefs& refs, pdf_obj* rdb, int depth) {
    if (!pdf_is_dict(ctx, rdb) || depth > kMaxDepth) return;
    pdf_obj* fonts = pdf_dict_get(ctx, rdb, PDF_NAME(Font));
    const int nfonts = pdf_dict_len(ctx, fonts);
    for (int i = 0; i < nfonts; ++i) AddFont(ctx, refs, rdb, pdf_dict_get_val(ctx, fonts, i));
    pdf_obj* xobjects = pdf_dict_get(ctx, rdb, PDF_NAME(XObject));
    const int nx = pdf_dict_len(ctx, xobjects);
    for (int i = 0; i < nx; ++i) {
        pdf_obj* x = pdf_dict_get_val(ctx, xobjects, i);
        if (pdf_name_eq(ctx, pdf_dict_get(ctx, x, PDF_NAME(Subtype)), PDF_NAME(Form)))
            WalkStreamResources(ctx, refs, x, depth);
    }
    pdf_obj* patterns = pdf_dict_get(ctx, rdb, PDF_NAME(Pattern));
    const int np = pdf_dict_len(ctx, patterns);
    for (int i = 0; i < np; ++i)
        WalkStreamResources(ctx, refs, pdf_dict_get_val(ctx, patterns, i), depth);
}

void WalkAnnotations(fz_context* ctx, FontRefs& refs, pdf_obj* pageObj) {
    pdf_obj* annots = pdf_dict_get(ctx, pageObj, PDF_NAME(Annots));
    const int n = pdf_array_len(ctx, annots);
    for (int i = 0; i < n; ++i) {
        pdf_obj* normal = pdf_dict_getp(ctx, pdf_array_get(ctx, annots, i), "AP/N");
        if (pdf_is_stream(ctx, normal)) {
            WalkStreamResources(ctx, refs, normal, 0);
            continue;
        }
        const int states = pdf_dict_len(ctx, normal);
        for (int k = 0; k < states; ++k)
            WalkStreamResources(ctx, refs, pdf_dict_get_val(ctx, normal, k), 0);
    }
}

// 0 when the page's font dictionaries were gathered (possibly only some of them).
int GatherFonts(fz_context* ctx, pdf_page* page, FontRefs* refs) {
    int failed = 0;
    fz_var(failed);
    fz_try(ctx) {
        WalkResources(ctx, *refs, pdf_page_resources(ctx, page), 0);
        WalkAnnotations(ctx, *refs, page->obj);
    }
    fz_catch(ctx) {
        failed = 1;
    }
    return failed;
}

pdf_font_desc* LoadFont(fz_context* ctx, pdf_document* doc, pdf_obj* rdb, pdf_obj* font) {
    pdf_font_desc* desc = nullptr;
    fz_var(desc);
    fz_try(ctx) {
        desc = pdf_load_font(ctx, doc, rdb, font);
    }
    fz_catch(ctx) {
        desc = nullptr;
    }
    return desc;
}

struct FontFacts {
    char baseFont[32];
    bool simple;
    bool type3;
    bool glyphsDamaged;
    const char* names[256];
    char storage[256][kNameLength];
};

// Names are read only through `names`: what `storage` held before needs no clearing.
void ClearFacts(FontFacts& facts) {
    facts.baseFont[0] = 0;
    facts.simple = false;
    facts.type3 = false;
    facts.glyphsDamaged = false;
    std::fill(std::begin(facts.names), std::end(facts.names), nullptr);
}

void CopyName(char* to, size_t size, const char* from) {
    std::strncpy(to, from ? from : "", size - 1);
    to[size - 1] = 0;
}

void SetName(FontFacts& facts, int code, const char* name) {
    CopyName(facts.storage[code], kNameLength, name);
    facts.names[code] = facts.storage[code];
}

// The glyph names the engine gives the 256 codes of a simple font: its encoding, its
// differences, then the names of the glyphs its built-in encoding reaches.
void ReadGlyphNames(fz_context* ctx, pdf_obj* dict, pdf_font_desc* desc, FontFacts& facts) {
    const bool symbolic = (desc->flags & 4) != 0;
    const bool useStandard = !desc->is_embedded && !symbolic && !facts.type3;
    pdf_obj* encoding = pdf_dict_get(ctx, dict, PDF_NAME(Encoding));
    if (pdf_is_name(ctx, encoding)) {
        pdf_load_encoding(facts.names, pdf_to_name(ctx, encoding));
    } else if (pdf_is_dict(ctx, encoding)) {
        pdf_obj* base = pdf_dict_get(ctx, encoding, PDF_NAME(BaseEncoding));
        if (pdf_is_name(ctx, base))
            pdf_load_encoding(facts.names, pdf_to_name(ctx, base));
        else if (useStandard)
            pdf_load_encoding(facts.names, "StandardEncoding");
        pdf_obj* diff = pdf_dict_get(ctx, encoding, PDF_NAME(Differences));
        const int n = pdf_array_len(ctx, diff);
        int code = 0;
        for (int i = 0; i < n; ++i) {
            pdf_obj* item = pdf_array_get(ctx, diff, i);
            if (pdf_is_int(ctx, item)) code = pdf_to_int(ctx, item);
            if (pdf_is_name(ctx, item) && code >= 0 && code < 256)
                SetName(facts, code++, pdf_to_name(ctx, item));
        }
    } else if (useStandard) {
        pdf_load_encoding(facts.names, "StandardEncoding");
    }

    auto* face = static_cast<FT_Face>(desc->font ? desc->font->ft_face : nullptr);
    if (!face || !desc->cid_to_gid || desc->cid_to_gid_len < 256) return;
    for (int i = 0; i < 256; ++i) {
        if (facts.names[i] || desc->cid_to_gid[i] == 0) continue;
        if (FT_HAS_GLYPH_NAMES(face)) {
            char buf[kNameLength] = {0};
            if (FT_Get_Glyph_Name(face, desc->cid_to_gid[i], buf, sizeof buf) == 0 && buf[0])
                SetName(facts, i, buf);
        } else {
            facts.names[i] = fz_glyph_name_from_win_ansi[i];
        }
    }
}

// The character code `code` of a simple font stands for, by its map to Unicode or else its
// encoding; -1 for none.
int CharacterOf(const pdf_font_desc* desc, int code) {
    if (desc->to_unicode) return pdf_lookup_cmap(desc->to_unicode, code);
    if (desc->cid_to_ucs && size_t(code) < desc->cid_to_ucs_len) return desc->cid_to_ucs[code];
    return -1;
}

// Whether the glyph data of an embedded simple font is damaged: no letter or digit its codes
// map to draws anything (each glyph fails to load or has no outline, as when its glyph table or
// its index of it is cut or blanked), so that its text, read through its map to Unicode, paints
// nothing. Looks no further than the first glyph that draws.
bool GlyphDataDamaged(const pdf_font_desc* desc) {
    auto* face = static_cast<FT_Face>(desc->font ? desc->font->ft_face : nullptr);
    if (!face || !desc->is_embedded || !desc->cid_to_gid || desc->cid_to_gid_len < 256)
        return false;
    int blank = 0;
    bool inked = false;
    for (int code = 0; code < 256 && !inked; ++code) {
        const int ucs = CharacterOf(desc, code);
        const int gid = desc->cid_to_gid[code];
        const bool alphanumeric =
            (ucs >= '0' && ucs <= '9') || (ucs >= 'A' && ucs <= 'Z') || (ucs >= 'a' && ucs <= 'z');
        if (gid <= 0 || !alphanumeric) continue;
        const FT_Error error =
            FT_Load_Glyph(face, FT_UInt(gid), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
        inked = error == 0 && (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
                               face->glyph->outline.n_contours > 0);
        if (!inked) ++blank;
    }
    return !inked && blank > 0;
}

// 0 when the facts of the font could be read.
int ReadFontFacts(fz_context* ctx, pdf_obj* dict, pdf_font_desc* desc, FontFacts* facts) {
    int failed = 0;
    fz_var(failed);
    fz_try(ctx) {
        pdf_obj* subtype = pdf_dict_get(ctx, dict, PDF_NAME(Subtype));
        facts->type3 = pdf_name_eq(ctx, subtype, PDF_NAME(Type3));
        facts->simple = facts->type3 || pdf_name_eq(ctx, subtype, PDF_NAME(Type1)) ||
                        pdf_name_eq(ctx, subtype, PDF_NAME(MMType1)) ||
                        pdf_name_eq(ctx, subtype, PDF_NAME(TrueType));
        if (!facts->type3)
            CopyName(facts->baseFont, sizeof facts->baseFont,
                     pdf_to_name(ctx, pdf_dict_get(ctx, dict, PDF_NAME(BaseFont))));
        if (facts->simple) ReadGlyphNames(ctx, dict, desc, *facts);
        facts->glyphsDamaged = facts->simple && !facts->type3 && GlyphDataDamaged(desc);
    }
    fz_catch(ctx) {
        failed = 1;
    }
    return failed;
}

// Files the font in the page's side table; true when codes of it were read from glyph names.
bool FileFont(CFontSideTable& fonts, pdf_font_desc* desc, const FontFacts& facts,
              CaptureState& state) {
    FontExtras& extras = fonts.Entry(desc->font);
    extras.baseFontName = facts.baseFont;
    extras.declaredAscent = desc->ascent / 1000.0f;
    extras.declaredDescent = desc->descent / 1000.0f;
    const bool fromNames = facts.simple && MapUnmappedGlyphNames(desc, facts.names, state);
    if (fromNames) extras.codesFromNames = true;
    return fromNames;
}

// What preparing a font found, kept in the engine's store under the font's dictionary beside
// the loaded font itself: a font met again on a later page is filed from here, its glyph names
// not read and mapped again (the loaded font keeps its mapped codes). The item holds the loaded
// font, so no other font takes its address while the item stands for it; a font the store let
// go is prepared anew.
struct PreparedFont {
    fz_storable storable;
    pdf_font_desc* desc;  // held
    char baseFont[sizeof FontFacts::baseFont];
    bool codesFromNames;
    bool glyphsDamaged;
};

void DropPreparedFont(fz_context* ctx, fz_storable* storable) {
    auto* item = reinterpret_cast<PreparedFont*>(storable);
    pdf_drop_font(ctx, item->desc);
    fz_free(ctx, item);
}

// The item kept for the font `desc` loaded from `dict` (a reference the caller drops), or null.
// Only fonts of indirect dictionaries are kept: the store finds other keys by a search of all
// its items.
PreparedFont* FindPreparedFont(fz_context* ctx, pdf_obj* dict, const pdf_font_desc* desc) {
    if (!pdf_is_indirect(ctx, dict)) return nullptr;
    PreparedFont* item = nullptr;
    fz_var(item);
    fz_try(ctx) item = static_cast<PreparedFont*>(pdf_find_item(ctx, DropPreparedFont, dict));
    fz_catch(ctx) item = nullptr;
    if (item && item->desc != desc) {
        // Kept for an earlier load of the dictionary: this font is not prepared yet.
        fz_drop_storable(ctx, &item->storable);
        item = nullptr;
    }
    return item;
}

// Keeps what preparing the font found; a font that cannot be kept is prepared again next time.
void KeepPreparedFont(fz_context* ctx, pdf_obj* dict, pdf_font_desc* desc, const FontFacts* facts,
                      int codesFromNames) {
    if (!pdf_is_indirect(ctx, dict)) return;
    PreparedFont* item = nullptr;
    fz_var(item);
    fz_try(ctx) {
        pdf_remove_item(ctx, DropPreparedFont, dict);
        item = fz_malloc_struct(ctx, PreparedFont);
        FZ_INIT_STORABLE(item, 1, DropPreparedFont);
        item->desc = pdf_keep_font(ctx, desc);
        std::memcpy(item->baseFont, facts->baseFont, sizeof item->baseFont);
        item->codesFromNames = codesFromNames != 0;
        item->glyphsDamaged = facts->glyphsDamaged;
        pdf_store_item(ctx, dict, item, sizeof *item);
    }
    fz_always(ctx) {
        if (item) fz_drop_storable(ctx, &item->storable);
    }
    fz_catch(ctx) {}
}

// Files a font prepared on an earlier page as FileFont filed it then.
void FileKnownFont(CFontSideTable& fonts, const pdf_font_desc* desc, const PreparedFont& known) {
    FontExtras& extras = fonts.Entry(desc->font);
    extras.baseFontName = known.baseFont;
    extras.declaredAscent = desc->ascent / 1000.0f;
    extras.declaredDescent = desc->descent / 1000.0f;
    if (known.codesFromNames) extras.codesFromNames = true;
}

// Reads, maps and files a font met for the first time (or again after the store let it go).
// Notes a font of the page whose glyph data is damaged, once per font.
void NoteDamagedGlyphs(CaptureState& state, const char* baseFont) {
    const std::string name = baseFont[0] ? baseFont : "without a name";
    if (std::find(state.damagedFonts.begin(), state.damagedFonts.end(), name) ==
        state.damagedFonts.end())
        state.damagedFonts.push_back(name);
}

void PrepareFont(fz_context* ctx, pdf_obj* dict, pdf_font_desc* desc, FontFacts* facts,
                 CFontSideTable& fonts, CaptureState& state) {
    ClearFacts(*facts);
    if (!desc->font || ReadFontFacts(ctx, dict, desc, facts) != 0) return;
    const bool fromNames = FileFont(fonts, desc, *facts, state);
    KeepPreparedFont(ctx, dict, desc, facts, fromNames ? 1 : 0);
    if (facts->glyphsDamaged) NoteDamagedGlyphs(state, facts->baseFont);
}

// The room for one page's font walk, kept by each thread from page to page: blocks this large,
// asked for anew each page, would also make the allocator sort all its small free blocks.
struct FontWalk {
    FontRefs refs;
    FontFacts facts;
};

// Throws std::bad_alloc when the room cannot be had: a page whose fonts went unprepared would
// lose the codes only glyph names map, without a word.
FontWalk& ThreadFontWalk() {
    thread_local std::unique_ptr<FontWalk> walk;
    if (!walk) walk = std::make_unique<FontWalk>();
    return *walk;
}

// A loaded font, dropped however its filing ends.
class HeldFont {
public:
    HeldFont(fz_context* ctx, pdf_font_desc* desc) : ctx_(ctx), desc_(desc) {}
    ~HeldFont() { pdf_drop_font(ctx_, desc_); }
    HeldFont(const HeldFont&) = delete;
    HeldFont& operator=(const HeldFont&) = delete;

private:
    fz_context* ctx_;
    pdf_font_desc* desc_;
};

class HeldPreparedFont {
public:
    HeldPreparedFont(fz_context* ctx, PreparedFont* font) : ctx_(ctx), font_(font) {}
    ~HeldPreparedFont() { fz_drop_storable(ctx_, &font_->storable); }
    HeldPreparedFont(const HeldPreparedFont&) = delete;
    HeldPreparedFont& operator=(const HeldPreparedFont&) = delete;

private:
    fz_context* ctx_;
    PreparedFont* font_;
};

}  // namespace

void PreparePageFonts(fz_context* ctx, pdf_document* doc, pdf_page* page, CFontSideTable& fonts,
                      CaptureState& state) {
    FontWalk& walk = ThreadFontWalk();
    FontRefs* refs = &walk.refs;
    FontFacts* facts = &walk.facts;
    refs->count = 0;
    refs->visitedCount = 0;
    state.damagedFonts.clear();
    GatherFonts(ctx, page, refs);
    for (int i = 0; i < refs->count; ++i) {
        pdf_font_desc* desc = LoadFont(ctx, doc, refs->rdb[i], refs->font[i]);
        if (!desc) continue;
        const HeldFont held(ctx, desc);
        // Filing throws std::bad_alloc when memory runs out, which ends the job.
        if (PreparedFont* known = FindPreparedFont(ctx, refs->font[i], desc)) {
            const HeldPreparedFont keep(ctx, known);
            FileKnownFont(fonts, desc, *known);
            if (known->glyphsDamaged) NoteDamagedGlyphs(state, known->baseFont);
        } else {
            PrepareFont(ctx, refs->font[i], desc, facts, fonts, state);
        }
    }
}
