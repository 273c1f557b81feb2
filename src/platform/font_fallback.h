#pragma once

// Which installed font a reader's fontconfig shows each character of a text in: the match for
// the written family, and for a character that font lacks the first font of fontconfig's
// fallback order that has it. Callable from any thread.

#include <string>
#include <vector>

struct FontRun {
    std::wstring family;  // an installed family
    size_t begin = 0;
    size_t end = 0;                      // one past the run's last character
    const std::wstring* name = nullptr;  // `family` as the process keeps it (see ShownFamilies)
};

// Loads fontconfig's configuration and font list, once for the process; false when it cannot
// (no memory for it, a broken configuration). Called at start, before any job: fontconfig
// does not survive running out of memory in its first load, which would otherwise come on a
// worker thread in the middle of a job. The load runs on a thread with a full stack, so a small
// stack limit of the caller's does not end the process in the parse.
bool LoadFontConfig();

// What a program says when LoadFontConfig fails.
constexpr const char kFontConfigFailure[] =
    "cannot load the font configuration (fontconfig): out of memory, too many threads, or the "
    "configuration is broken";

// The installed family that stands for `family`; the written name itself when fontconfig
// finds none.
std::wstring InstalledFamily(const std::wstring& family, bool bold, bool italic);

// Whether the machine has the family itself, under any of its names.
bool FamilyInstalled(const std::wstring& family);

// The text cut into runs of one installed family each; an empty text gives no run.
std::vector<FontRun> FallbackRuns(const std::wstring& text, const std::wstring& family, bool bold,
                                  bool italic);

// The installed families the text is shown in, each once, in `families` (cleared first): those
// of FallbackRuns, or InstalledFamily's for an empty text. The names live as long as the
// process, and one name is always the same object.
void ShownFamilies(const std::wstring& text, const std::wstring& family, bool bold, bool italic,
                   std::vector<const std::wstring*>& families);
