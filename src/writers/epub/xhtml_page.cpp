#include "writers/epub/xhtml_page.h"

#include <algorithm>
#include <cstddef>

#include "model/blank_gap.h"
#include "util/saturating_cast.h"
#include "writers/common/line_join.h"
#include "writers/epub/epub_text.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::PageImage;

namespace {

using WordLines = std::vector<std::vector<const CTextWord*>>;

constexpr wchar_t kFirstWideChar = 0x3000;

// The lines of a paragraph with their words; empty words and lines without words left out.
WordLines WordsOfParagraph(const CTextLine& paragraph) {
    WordLines lines;
    for (const CTextBase* member : paragraph.members) {
        const auto* line = AsLine(member);
        if (!line) continue;
        std::vector<const CTextWord*> words;
        for (const CTextBase* child : line->children) {
            const auto* word = AsWord(child);
            if (word && !word->text.empty()) words.push_back(word);
        }
        if (!words.empty()) lines.push_back(std::move(words));
    }
    return lines;
}

// The paragraphs of the reflow structure: layout groups in the containers of the blocks.
std::vector<const CTextLine*> Paragraphs(const CTextPage& page) {
    std::vector<const CTextLine*> paragraphs;
    for (const CTextBase* item : page.items) {
        const auto* block = AsLine(item);
        if (!block) continue;
        for (const CTextBase* member : block->members) {
            const auto* container = AsLine(member);
            if (!container) continue;
            for (const CTextBase* inner : container->members) {
                const auto* group = AsLine(inner);
                if (group && group->kind == nsPDFData::kKindGroup && !group->members.empty())
                    paragraphs.push_back(group);
            }
        }
    }
    return paragraphs;
}

std::string PixelSize(float value) {
    return std::to_string(std::max(TruncateToInt32(value), 0));
}

// The page's text under construction, with the styles and the link open in it.
class XhtmlPageText {
public:
    XhtmlPageText(const XhtmlPageOptions& options, const EpubPageLinks& links,
                  int32_t& imageCounter)
        : options_(options), links_(links), imageCounter_(imageCounter) {}

    std::string& out() { return out_; }
    XhtmlPageWords& words() { return words_; }

    void Picture(const PageImage& picture) {
        imageCounter_ = picture.fileNumber;
        out_ += "<img src=\"../Images/" + std::to_string(picture.fileNumber) + ".jpg\" width=\"" +
                PixelSize(picture.pixelWidth) + "\" height=\"" + PixelSize(picture.pixelHeight) +
                "\" alt=\"\"/><br/>\n";
    }

    void Paragraph(const WordLines& lines) {
        out_ += "\t\t";
        std::wstring before;  // the line before, as plain text
        for (size_t l = 0; l < lines.size(); ++l) {
            const std::wstring plain = PlainLine(lines[l]);
            // A word broken at the line's end goes on without a blank.
            const bool runsOn = l > 0 && JoinsNextLine(lines[l - 1].back()->text);
            if (runsOn) NoteHyphen(lines[l - 1].back()->text.back(), before, plain);
            words_.text += plain + L'\n';
            before = plain;
            if (l > 0 && !runsOn && lines[l - 1].back()->text.back() < kFirstWideChar &&
                lines[l].front()->text.front() < kFirstWideChar)
                out_ += ' ';
            const std::vector<const CTextWord*>& words = lines[l];
            for (size_t w = 0; w < words.size(); ++w) {
                const CTextWord* previous = w > 0 ? words[w - 1] : nullptr;
                // The pieces of one word (a style change inside it) stay together, also at
                // the end of a line.
                if ((l > 0 || w > 0) && !(w == 0 && runsOn) &&
                    (w == 0 || BlankBetween(*previous, *words[w])))
                    out_ += ' ';
                Word(*words[w]);
            }
        }
        CloseStyles();
        bold_ = italic_ = false;
        CloseLink();
        out_ += "<br/>\n";
        if (options_.blankLine) out_ += "<br/>\n";
    }

private:
    // The line's words with a blank where the XHTML has one.
    static std::wstring PlainLine(const std::vector<const CTextWord*>& words) {
        std::wstring text;
        for (size_t w = 0; w < words.size(); ++w) {
            if (w > 0 && BlankBetween(*words[w - 1], *words[w])) text += L' ';
            text += words[w]->text;
        }
        return text;
    }

    // The hyphen just written, the last character of the line before, which joins its word to
    // the next line's; noted only where it may go.
    void NoteHyphen(wchar_t hyphen, const std::wstring& before, const std::wstring& next) {
        std::wstring whole = DroppableBrokenWord(before, next);
        const std::string written = EscapeXhtmlText(std::wstring(1, hyphen));
        if (whole.empty() || written.empty() || written.size() > out_.size()) return;
        const size_t at = out_.size() - written.size();
        if (out_.compare(at, written.size(), written) != 0) return;
        words_.hyphens.push_back({at, written.size(), std::move(whole)});
    }

    // A blank between the words: where the page has one, or a gap wider than a share of the
    // previous word's mean character width. A tenth of the font size caps that share, which
    // alone would swallow the blank after a wide single letter ("A plain").
    static bool BlankBetween(const CTextWord& previous, const CTextWord& word) {
        const float gap = word.x - (previous.x + previous.w);
        if (nsPDFData::PageHasBlank(gap, word.followsSpace, word.font.size, previous.font.size))
            return true;
        float threshold = 0.3f * previous.w / static_cast<float>(previous.text.size());
        if (previous.font.size > 0) threshold = std::min(threshold, 0.1f * previous.font.size);
        return gap > threshold;
    }

    void Word(const CTextWord& word) {
        if (word.font.bold != bold_ || word.font.italic != italic_) {
            CloseStyles();
            bold_ = word.font.bold;
            italic_ = word.font.italic;
            OpenStyles();
        }
        Link(word);
        // A raised or lowered script keeps its place above or below the line.
        const char* script = word.raise > 0 ? "sup" : word.raise < 0 ? "sub" : nullptr;
        if (script) out_ += std::string("<") + script + ">";
        out_ += EscapeXhtmlText(word.text);
        if (script) out_ += std::string("</") + script + ">";
    }

    // Inside a link the order is a, b, i: a link change closes and reopens the styles.
    void Link(const CTextWord& word) {
        std::string href;
        std::string key;
        if (word.linkKind == nsPDFData::kLinkWeb || word.linkKind == nsPDFData::kLinkMail) {
            href = ExternalLinkHref(word.linkKind, word.linkTarget);
            key = std::to_string(word.linkKind) + href;
        } else if (word.linkKind == nsPDFData::kLinkPage) {
            // A link to a page outside the job is dropped; its text stays.
            href = links_.Href(word.linkTarget);
            key = "3#" + std::to_string(word.linkAnchor);
        }
        if (href.empty()) key.clear();
        if (key == linkKey_) return;
        CloseStyles();
        CloseLink();
        if (!key.empty()) {
            out_ += "<a href=\"" + href + "\">";
            linkKey_ = key;
        }
        OpenStyles();
    }

    void CloseLink() {
        if (linkKey_.empty()) return;
        out_ += "</a>";
        linkKey_.clear();
    }

    void CloseStyles() {
        if (italic_) out_ += "</i>";
        if (bold_) out_ += "</b>";
    }

    void OpenStyles() {
        if (bold_) out_ += "<b>";
        if (italic_) out_ += "<i>";
    }

    const XhtmlPageOptions& options_;
    const EpubPageLinks& links_;
    int32_t& imageCounter_;
    std::string out_;
    bool bold_ = false;
    bool italic_ = false;
    std::string linkKey_;  // empty: no link open
    XhtmlPageWords words_;
};

void PlacePictures(XhtmlPageText& text, std::vector<const PageImage*>& pictures, float x, float y,
                   float width, float height) {
    while (const PageImage* picture = TakeNextImage(pictures, x, y, width, height))
        text.Picture(*picture);
}

}  // namespace

std::string XhtmlPageHeader() {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\"\n"
           "\t\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
           "\t<head>\n"
           "\t\t<meta http-equiv=\"Content-Type\" content=\"application/xhtml+xml; "
           "charset=utf-8\" />\n"
           "\t\t<title></title>\n"
           "\t</head>\n";
}

const PageImage* TakeNextImage(std::vector<const PageImage*>& pictures, float x, float y,
                               float width, float height) {
    (void)width;
    size_t best = pictures.size();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const PageImage* p = pictures[i];
        if (p->y > y + height) break;
        const bool candidate = p->y + p->h < y || p->x < x;
        if (candidate && (best == pictures.size() || p->x < pictures[best]->x)) best = i;
    }
    if (best == pictures.size()) return nullptr;
    const PageImage* taken = pictures[best];
    pictures.erase(pictures.begin() + static_cast<std::ptrdiff_t>(best));
    return taken;
}

std::string WriteXhtmlPage(const CTextPage& page, const XhtmlPageOptions& options,
                           const EpubPageLinks& links, int32_t& imageCounter,
                           XhtmlPageWords* words) {
    XhtmlPageText text(options, links, imageCounter);
    std::string& out = text.out();
    if (options.first) out += "\t<body>\n\t<div>\n";
    // Links to this page land here, whatever file holds it.
    out += "\t\t<a id=\"" + PageAnchorId(options.position) + "\"></a>\n";

    // Only pictures that reached their file can be shown.
    std::vector<const PageImage*> pictures;
    for (const PageImage* image : page.images)
        if (image && image->fileNumber > 0) pictures.push_back(image);

    if (!page.items.empty()) {
        for (const CTextLine* paragraph : Paragraphs(page)) {
            const WordLines lines = WordsOfParagraph(*paragraph);
            if (lines.empty()) continue;
            PlacePictures(text, pictures, paragraph->x, paragraph->y, paragraph->w, paragraph->h);
            text.Paragraph(lines);
        }
    } else {
        PlacePictures(text, pictures, 10000, 10000, 100, 100);
    }
    PlacePictures(text, pictures, 0, page.h, page.w, 10);
    // A picture reaching down to the page's bottom edge would be lost otherwise.
    for (const PageImage* picture : pictures) text.Picture(*picture);

    if (options.last) out += "\t</div>\n\t</body>\n";
    const std::string header = options.first ? XhtmlPageHeader() : std::string();
    std::string result = options.first ? header + out : std::move(out);
    if (options.last) result += "</html>";
    if (words) {
        *words = std::move(text.words());
        for (JoinedHyphen& hyphen : words->hyphens) hyphen.at += header.size();
    }
    return result;
}
