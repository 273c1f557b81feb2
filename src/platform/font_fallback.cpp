#include "platform/font_fallback.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>

#include <algorithm>
#include <bitset>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "util/complex_script.h"
#include "util/memory_headroom.h"

namespace {

struct FcPatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FcFontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using PatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FcFontSetDeleter>;

std::string ToUtf8(const std::wstring& text) {
    std::string out;
    for (const wchar_t wide : text) {
        FcChar8 bytes[8];
        const int count = FcUcs4ToUtf8(static_cast<FcChar32>(wide), bytes);
        out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
    }
    return out;
}

std::wstring FromUtf8(const FcChar8* text) {
    std::wstring out;
    int length = 0;
    const int total =
        static_cast<int>(std::char_traits<char>::length(reinterpret_cast<const char*>(text)));
    for (int at = 0; at < total; at += length) {
        FcChar32 ucs = 0;
        length = FcUtf8ToUcs4(text + at, &ucs, total - at);
        if (length <= 0) break;
        out += static_cast<wchar_t>(ucs);
    }
    return out;
}

std::wstring FamilyOf(const FcPattern* font) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch || !family) return {};
    return FromUtf8(family);
}

bool Covers(const FcPattern* font, FcChar32 character) {
    FcCharSet* charset = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch && charset &&
           FcCharSetHasChar(charset, character);
}

// One object per family name, kept for the process: callers may hold on to a name, and names
// compare by address. Called under the resolution lock.
const std::wstring& Interned(const std::wstring& name) {
    // Never destroyed, like the resolutions that point into it.
    static auto& names = *new std::unordered_set<std::wstring>;
    return *names.insert(name).first;
}

// What fontconfig answers for one written family and style, with the fallbacks found so far.
struct Resolution {
    PatternPtr match;    // the font the family resolves to; null when none
    PatternPtr pattern;  // what was asked, substituted: the sort below is made from it
    // Every font in fontconfig's order of preference for the family, sorted when a character
    // the match lacks is first met: text the match covers never pays for the sort.
    FontSetPtr sorted;
    bool sortMade = false;
    // The same for East Asian characters, asked in Japanese as LibreOffice asks for the font of
    // East Asian text: its order, not the family's, picks their font where several have them.
    // Asked when the first East Asian character the match lacks is met; null when fontconfig
    // cannot make it (the family's own order serves then).
    std::string askedName;
    bool bold = false;
    bool italic = false;
    PatternPtr eastAsianPattern;
    bool eastAsianAsked = false;
    FontSetPtr eastAsianSorted;
    bool eastAsianSortMade = false;
    const std::wstring* family = nullptr;  // interned
    bool installed = false;                // the written family is one of the match's names
    std::unordered_map<wchar_t, const std::wstring*> fallbacks;  // interned names
    // The match's characters, read once: every character of every measured text is looked up.
    const FcCharSet* charset = nullptr;  // the match's own
    std::bitset<128> asciiCovered;
};

bool MatchCovers(const Resolution& resolution, wchar_t character) {
    if (character >= 0 && character < 128) return resolution.asciiCovered[size_t(character)];
    return resolution.charset && FcCharSetHasChar(resolution.charset, FcChar32(character));
}

// What is asked of fontconfig for the family and style (in `language` when one is given),
// substituted; null when fontconfig cannot make it.
PatternPtr AskedPattern(const std::string& name, bool bold, bool italic, const char* language) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    if (language)
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language));
    if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern)) return nullptr;
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

// Throws std::bad_alloc when memory is nearly gone.
Resolution Resolve(const std::wstring& family, bool bold, bool italic) {
    RequireMemoryHeadroom();
    Resolution resolution;
    resolution.family = &Interned(family);
    const std::string name = ToUtf8(family);
    PatternPtr pattern = AskedPattern(name, bold, italic, nullptr);
    if (!pattern) return resolution;
    resolution.askedName = name;
    resolution.bold = bold;
    resolution.italic = italic;
    FcResult result = FcResultNoMatch;
    resolution.match.reset(FcFontMatch(nullptr, pattern.get(), &result));
    if (resolution.match) {
        const std::wstring matched = FamilyOf(resolution.match.get());
        if (!matched.empty()) resolution.family = &Interned(matched);
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(resolution.match.get(), FC_CHARSET, 0, &charset) == FcResultMatch)
            resolution.charset = charset;
        for (FcChar32 c = 0; c < 128 && charset; ++c)
            resolution.asciiCovered[c] = FcCharSetHasChar(charset, c) != FcFalse;
        FcChar8* name = nullptr;
        for (int i = 0;
             FcPatternGetString(resolution.match.get(), FC_FAMILY, i, &name) == FcResultMatch;
             ++i) {
            if (name && FromUtf8(name) == family) resolution.installed = true;
        }
    }
    resolution.pattern = std::move(pattern);
    return resolution;
}

bool HasEastAsianPattern(Resolution& resolution) {
    if (!resolution.eastAsianAsked) {
        RequireMemoryHeadroom();
        resolution.eastAsianPattern =
            AskedPattern(resolution.askedName, resolution.bold, resolution.italic, "ja");
        resolution.eastAsianAsked = true;
    }
    return resolution.eastAsianPattern != nullptr;
}

// The family that shows a character the match lacks, found once per character.
const std::wstring& FallbackFamilyFor(Resolution& resolution, wchar_t character) {
    auto found = resolution.fallbacks.find(character);
    if (found != resolution.fallbacks.end()) return *found->second;
    const std::wstring* family = resolution.family;
    const bool eastAsian = IsEastAsianChar(character) && HasEastAsianPattern(resolution);
    bool& made = eastAsian ? resolution.eastAsianSortMade : resolution.sortMade;
    FontSetPtr& sorted = eastAsian ? resolution.eastAsianSorted : resolution.sorted;
    if (!made) {
        RequireMemoryHeadroom();
        FcResult result = FcResultNoMatch;
        FcPattern* asked = eastAsian ? resolution.eastAsianPattern.get() : resolution.pattern.get();
        sorted.reset(FcFontSort(nullptr, asked, FcFalse, nullptr, &result));
        made = true;
    }
    if (sorted) {
        for (int i = 0; i < sorted->nfont; ++i) {
            const FcPattern* font = sorted->fonts[i];
            if (!Covers(font, static_cast<FcChar32>(character))) continue;
            const std::wstring name = FamilyOf(font);
            if (!name.empty()) family = &Interned(name);
            break;
        }
    }
    return *resolution.fallbacks.emplace(character, family).first->second;
}

// Kept apart from the fallback above so that it is inlined: every character of every measured
// text asks, and nearly all are the match's own.
inline const std::wstring& FamilyFor(Resolution& resolution, wchar_t character) {
    // Control characters take no glyph: they stay with the run around them.
    if (character < 0x20 || !resolution.match || MatchCovers(resolution, character))
        return *resolution.family;
    return FallbackFamilyFor(resolution, character);
}

// Fontconfig answers are the same for the whole run of the process; one lock guards them.
std::mutex& ResolutionLock() {
    static std::mutex lock;
    return lock;
}

Resolution& ResolutionOf(const std::wstring& family, bool bold, bool italic) {
    // Never destroyed: fontconfig may be gone by the time static objects are. Looked up without
    // a copy of the name: every measure asks.
    using Resolutions = std::map<std::tuple<std::wstring, bool, bool>, Resolution, std::less<>>;
    static auto& known = *new Resolutions;
    // Word after word asks for the same family: the last answer is checked before the map.
    static Resolutions::iterator last = known.end();
    if (last != known.end() && std::get<1>(last->first) == bold &&
        std::get<2>(last->first) == italic && std::get<0>(last->first) == family)
        return last->second;
    auto found = known.find(std::tie(family, bold, italic));
    if (found == known.end()) {
        found = known.emplace(std::make_tuple(family, bold, italic), Resolve(family, bold, italic))
                    .first;
    }
    last = found;
    return found->second;
}

// Room for fontconfig's parse of its configuration, which recurses through included files and
// their XML: far beyond what it needs, as the usual limit is.
constexpr size_t kLoadStackBytes = size_t{8} << 20;

// Room the first load is given: fontconfig crashes where memory runs out in its parse, so the
// load fails beforehand, naming memory, where it might.
constexpr size_t kLoadHeadroom = size_t{16} << 20;

void* LoadConfiguration(void* loaded) {
    try {
        RequireMemoryHeadroom(kLoadHeadroom);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    *static_cast<bool*>(loaded) = FcInit() == FcTrue && FcConfigGetCurrent() != nullptr;
    return nullptr;
}

// The load runs on a thread of its own with a full stack: the calling thread's may be as small
// as `ulimit -s` makes a main thread's (64 KB), where the parse would overflow it.
bool LoadOnFullStack() {
    bool loaded = false;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_t thread;
    const bool started = pthread_attr_setstacksize(&attributes, kLoadStackBytes) == 0 &&
                         pthread_create(&thread, &attributes, LoadConfiguration, &loaded) == 0;
    pthread_attr_destroy(&attributes);
    return started && pthread_join(thread, nullptr) == 0 && loaded;
}

}  // namespace

bool LoadFontConfig() {
    static const bool loaded = LoadOnFullStack();
    return loaded;
}

std::wstring InstalledFamily(const std::wstring& family, bool bold, bool italic) {
    const std::lock_guard<std::mutex> guard(ResolutionLock());
    return *ResolutionOf(family, bold, italic).family;
}

bool FamilyInstalled(const std::wstring& family) {
    const std::lock_guard<std::mutex> guard(ResolutionLock());
    return ResolutionOf(family, false, false).installed;
}

std::vector<FontRun> FallbackRuns(const std::wstring& text, const std::wstring& family, bool bold,
                                  bool italic) {
    std::vector<FontRun> runs;
    const std::lock_guard<std::mutex> guard(ResolutionLock());
    Resolution& resolution = ResolutionOf(family, bold, italic);
    for (size_t i = 0; i < text.size(); ++i) {
        const std::wstring& face = FamilyFor(resolution, text[i]);
        if (runs.empty() || runs.back().name != &face) runs.push_back({face, i, i, &face});
        runs.back().end = i + 1;
    }
    return runs;
}

void ShownFamilies(const std::wstring& text, const std::wstring& family, bool bold, bool italic,
                   std::vector<const std::wstring*>& families) {
    families.clear();
    const std::lock_guard<std::mutex> guard(ResolutionLock());
    Resolution& resolution = ResolutionOf(family, bold, italic);
    if (text.empty()) families.push_back(resolution.family);
    // A character shown in the same family as the one before it is listed already.
    const std::wstring* previous = nullptr;
    for (const wchar_t character : text) {
        const std::wstring* face = &FamilyFor(resolution, character);
        if (face == previous) continue;
        previous = face;
        if (std::find(families.begin(), families.end(), face) == families.end())
            families.push_back(face);
    }
}
