/*
 * Turns the command line into a PgconvertOptions in one left-to-right pass, starting from the
 * defaults the caller's struct already holds. Small helpers turn one value each into a number, a
 * format, a flag index or the EPUB switches, and refuse bad text by their result; the loop alone
 * words the error message. Checks across arguments, such as two password sources or the number of
 * paths, wait until the loop has seen everything. Options read before a failure stay written, so
 * the struct is of use only after true.
 */
#include "pgconvert/options.h"

#include <cctype>
#include <cstdlib>

#include "util/ascii_text.h"
#include "worker/convert_job.h"
#include "worker/job_builder.h"

// The defaults named here repeat the initial values in PgconvertOptions; change both together.
const char kPgconvertUsage[] =
    "usage: pgconvert [--format F] [--pages R] [--ocr] [--lang L]\n"
    "                 [--password P | --password-file FILE] [--table-method M]\n"
    "                 [--layout-mode N] [--one-sheet] [--keep-formatting] [--tables-only]\n"
    "                 [--show-page-number] [--epub-options XYZ] input.pdf output-folder\n"
    "       pgconvert --help\n"
    "  F: docx pptx xlsx csv txt epub image rtf doc, or the format's number\n"
    "  P: the document's password; every user of this machine can read it in the process\n"
    "     list (ps): give it in FILE instead, its first line (- for the standard input)\n"
    "  M: 1 tables found by their borders, 2 by the text's structure (default 2)\n"
    "  N: layout mode 1, 2 or 3 (default 1)\n"
    "  XYZ: three digits 0 or 1: blank line between paragraphs, keep images, convert\n"
    "       tables as images (default 111)\n";

namespace {

// Digits only: a sign, a space or an empty text is refused. Nine digits at most keep the value at
// 999999999 or below, which a 32-bit int holds, so atoi cannot overflow.
bool ParseInt(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

// Both bounds are allowed. `value` is written only on success, so a refused text leaves the
// default.
bool ParseIntIn(const std::string& text, int low, int high, int& value) {
    int parsed = 0;
    if (!ParseInt(text, parsed) || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

// What an option takes, for the message that refuses another value.
std::string ValidValues(const std::string& arg) {
    if (arg == "--table-method") return " (1 by borders or 2 by text structure)";
    if (arg == "--layout-mode") return " (1, 2 or 3)";
    return {};
}

// A format the program converts to (HTML has no writer), by name or number.
bool ParseFormat(const std::string& text, OutputFormat& format) {
    int number = 0;
    const bool numbered = ParseInt(text, number);
    const std::string name = LowerAscii(text);
    for (int code = kFormatDocx; code <= kFormatDoc; ++code) {
        const auto candidate = static_cast<OutputFormat>(code);
        if (candidate == kFormatHtml) continue;
        // A failed parse leaves `number` at 0, so `numbered` decides which comparison counts. Both
        // names are lowered: "DOCX" and "docx" match alike.
        if (numbered ? number == code : name == LowerAscii(FormatName(candidate))) {
            format = candidate;
            return true;
        }
    }
    return false;
}

// The spreadsheet switches, in the order of the options block; -1 for other arguments.
int SheetFlagIndex(const std::string& arg) {
    if (arg == "--one-sheet") return kSheetOneSheet;
    if (arg == "--keep-formatting") return kSheetKeepFormatting;
    if (arg == "--tables-only") return kSheetTablesOnly;
    return -1;
}

// Three 0/1 digits in the order of the EPUB options.
bool ParseEpubOptions(const std::string& text, PgconvertOptions& options) {
    if (text.size() != 3) return false;
    for (char c : text) {
        if (c != '0' && c != '1') return false;
    }
    options.epubBlankLines = text[0] == '1';
    options.epubKeepImages = text[1] == '1';
    options.epubTableAsImage = text[2] == '1';
    return true;
}

}  // namespace

bool ParsePgconvertOptions(const std::vector<std::string>& args, PgconvertOptions& options,
                           std::string& error) {
    std::vector<std::string> positional;
    bool givenPassword = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--ocr") {
            options.ocr = true;
            continue;
        }
        const int sheetFlag = SheetFlagIndex(arg);
        if (sheetFlag >= 0) {
            options.sheetFlags[static_cast<size_t>(sheetFlag)] = 1;
            continue;
        }
        if (arg == "--show-page-number") {
            options.showPageNumber = true;
            continue;
        }
        // Returns before the path checks, so input and outputFolder may be empty. A wrong argument
        // ahead of --help is still reported instead.
        if (arg == "--help") {
            options.help = true;
            return true;
        }
        const bool takesValue = arg == "--format" || arg == "--pages" || arg == "--lang" ||
                                arg == "--password" || arg == "--password-file" ||
                                arg == "--table-method" || arg == "--layout-mode" ||
                                arg == "--epub-options";
        if (!takesValue) {
            // A lone "-" and an empty argument count as paths.
            if (arg.size() > 1 && arg[0] == '-') {
                error = "unknown option " + arg;
                return false;
            }
            positional.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: "--pages --ocr" gives the page range
        // "--ocr" and leaves OCR off.
        const std::string& value = args[++i];
        bool ok = true;
        if (arg == "--format") {
            ok = ParseFormat(value, options.format);
        } else if (arg == "--pages") {
            // Not checked here: the range needs the page count, known once the document is open.
            options.pages = value;
        } else if (arg == "--lang") {
            options.language = OcrLanguageIndex(value);
            ok = options.language >= 0;
        } else if (arg == "--password") {
            options.password = value;
            // A flag, since an empty password also counts as given and must still clash with
            // --password-file.
            givenPassword = true;
        } else if (arg == "--password-file") {
            if (!options.passwordFile.empty()) {
                error = "give --password-file once";
                return false;
            }
            options.passwordFile = value;
            // An empty name means no file elsewhere, so it cannot be accepted as one.
            ok = !value.empty();
        } else if (arg == "--table-method") {
            ok = ParseIntIn(value, 1, 2, options.tableMethod);
        } else if (arg == "--epub-options") {
            ok = ParseEpubOptions(value, options);
        } else {
            // Only --layout-mode is left here; a new option in takesValue needs its own branch
            // above.
            ok = ParseIntIn(value, 1, 3, options.layoutMode);
        }
        if (!ok) {
            error = "invalid value for " + arg + ": " + value + ValidValues(arg);
            return false;
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (givenPassword && !options.passwordFile.empty()) {
        error = "give --password or --password-file, not both";
        return false;
    }
    if (positional.size() != 2) {
        error = "expected an input PDF and an output folder";
        return false;
    }
    options.input = positional[0];
    options.outputFolder = positional[1];
    return true;
}
