/*
 * Builds small page structures for the EPUB tests and runs epubcheck on finished books. Words go
 * into lines, lines into paragraphs, and paragraphs through a container and a block onto the page.
 * The builders return plain pointers, meant to be passed to the next one.
 */
#include "writers/epub/epub_test_util.h"

#include <sys/stat.h>

#include "zip/zip_test_files.h"

namespace epubtest {

CTextLine* Line(const std::wstring& text, float x, float y, const FontSpec& font) {
    auto* line = new CTextLine(kKindLine);
    float at = x;
    size_t start = 0;
    // Takes one piece up to each blank. When no blank is left, end becomes the text's size and
    // start moves past it, which ends the loop. "Page 1" at x 72 gives "Page", 24 points wide, and
    // "1" at 72 + 24 + 4 = 100.
    while (start <= text.size()) {
        size_t end = text.find(L' ', start);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring piece = text.substr(start, end - start);
        // Blanks in a row give empty pieces, which add neither a word nor a gap.
        if (!piece.empty()) {
            const float width = 6.0f * static_cast<float>(piece.size());
            line->children.push_back(MakeWord(piece, at, y, width, 10, font));
            at += width + 4;
        }
        start = end + 1;
    }
    FitBoxToChildren(*line);
    return line;
}

CTextLine* Paragraph(std::initializer_list<CTextBase*> lines) {
    return MakeContainer(kKindGroup, lines);
}

void AddBlock(PageBuilder& page, std::initializer_list<CTextBase*> paragraphs) {
    page.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, paragraphs)}));
}

void LinkLine(CTextLine& line, int32_t kind, const std::wstring& target, int32_t anchor) {
    for (CTextBase* child : line.children) {
        // Children of another type than a word are passed over.
        auto* word = dynamic_cast<CTextWord*>(child);
        if (!word) continue;
        word->linkKind = kind;
        word->linkTarget = target;
        word->linkAnchor = anchor;
    }
}

PageImage* Picture(int32_t number, float x, float y, float w, float h) {
    auto* image = new PageImage;
    image->x = x;
    image->y = y;
    image->w = w;
    image->h = h;
    // 2.5 pixels a point is 180 pixels an inch.
    image->pixelWidth = w * 2.5f;
    image->pixelHeight = h * 2.5f;
    image->fileNumber = number;
    return image;
}

bool EpubcheckAvailable() {
    struct stat st {};
    return stat("/usr/bin/epubcheck", &st) == 0 && stat("/usr/bin/java", &st) == 0;
}

std::string EpubcheckProblems(const std::string& book) {
    // The quick compiler alone: a check is over before the optimising one pays off (half the
    // processor time).
    const ziptest::CommandResult result = ziptest::RunCommand(
        "java -XX:TieredStopAtLevel=1 -jar /usr/bin/epubcheck " + ziptest::Quote(book));
    // Either of two wordings of the summary counts as a pass.
    const bool clean =
        result.output.find("Messages: 0 fatals / 0 errors / 0 warnings") != std::string::npos ||
        result.output.find("No errors or warnings detected") != std::string::npos;
    // A clean summary with a failing exit code still returns the output, which is not empty then.
    return clean && result.code == 0 ? std::string() : result.output;
}

}  // namespace epubtest
