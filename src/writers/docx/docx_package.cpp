/*
 * Builds the Word package in a temporary folder and zips it. The folders come first, then the
 * templates, then a page image may replace the copied thumbnail, and packing comes last because it
 * takes what the folder holds. The main part can be streamed as head, bodies and tail, or joined
 * at once by WrapDocumentBody. Relationship ids follow list positions, so
 * DocumentRelationshipsText must get the entries in the order they were added.
 */
#include "writers/docx/docx_package.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "util/file_helpers.h"
#include "util/number_format.h"
#include "util/paths.h"
#include "util/xml_escape.h"
#include "writers/common/template_folder.h"
#include "zip/package_assembly.h"

namespace fs = std::filesystem;

namespace {

// Parents stand before their children, since mkdir makes one level at a time: word/media must
// exist before word/media/image.
constexpr const char* kSubfolders[] = {
    "_rels", "docProps", "word", "word/_rels", "word/theme", "word/media", "word/media/image"};

// One file to copy: source is relative to the template tree, target to the package folder. They
// differ for _rels/temp.rels, which becomes _rels/.rels.
struct TemplatePart {
    const char* source;
    const char* target;
};

// The footnotes and endnotes parts stand behind the relationships rId4 and rId5.
constexpr TemplatePart kTemplateParts[] = {
    {"_rels/temp.rels", "_rels/.rels"},
    {"docProps/app.xml", "docProps/app.xml"},
    {"docProps/core.xml", "docProps/core.xml"},
    {"docProps/thumbnail.jpeg", "docProps/thumbnail.jpeg"},
    {"word/theme/theme1.xml", "word/theme/theme1.xml"},
    {"word/fontTable.xml", "word/fontTable.xml"},
    {"word/settings.xml", "word/settings.xml"},
    {"word/styles.xml", "word/styles.xml"},
    {"word/webSettings.xml", "word/webSettings.xml"},
    {"word/footnotes.xml", "word/footnotes.xml"},
    {"word/endnotes.xml", "word/endnotes.xml"},
    {"[Content_Types].xml", "[Content_Types].xml"},
};

// The common front of the type names; the relationship builders append the last word, such as
// image or styles.
constexpr wchar_t kRelationshipType[] =
    L"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

bool CopyReplacing(const std::string& source, const std::string& target,
                   const JobSignals& jobSignals) {
    if (CopyFileBytes(source, target)) return true;
    // Saved before fs::exists runs, whose own system calls could overwrite errno.
    const int error = errno;
    // A missing template is the program's fault, told apart by the job; this is the target's.
    if (fs::exists(source)) jobSignals.NoteWriteFault(target, error);
    return false;
}

// Whether the text starts with a URI scheme ("https:", "ftp:", ...).
bool HasScheme(const std::wstring& target) {
    size_t i = 0;
    while (i < target.size() &&
           ((target[i] >= L'a' && target[i] <= L'z') || (target[i] >= L'A' && target[i] <= L'Z') ||
            (i > 0 && ((target[i] >= L'0' && target[i] <= L'9') || target[i] == L'+' ||
                       target[i] == L'-' || target[i] == L'.')))) {
        ++i;
    }
    return i > 0 && i < target.size() && target[i] == L':';
}

bool StartsLongerThan(const std::wstring& text, const wchar_t* prefix) {
    const std::wstring p(prefix);
    return text.size() > p.size() && text.compare(0, p.size(), p) == 0;
}

// A picture's stored target is ignored: id 9 gives media/image/9.jpeg, the name under which
// WriteFloatingPicture saved the file.
std::wstring ListRelationship(const DocxRelationship& entry, int32_t id, bool addWebScheme) {
    const std::wstring rid = IntToText(10, id);
    if (entry.kind == kRelationshipPicture) {
        return L"\n\t<Relationship Id=\"rId" + rid + L"\" Type=\"" + kRelationshipType +
               L"image\" Target=\"media/image/" + rid + L".jpeg\" />";
    }
    // Escaped because the target goes into a quoted attribute; the prefixes added below hold no
    // character that needs it.
    std::wstring target = EscapeXmlText(entry.target);
    if (entry.kind == kRelationshipWeb) {
        if (addWebScheme && !HasScheme(target)) target = L"http://" + target;
    } else if (entry.kind == kRelationshipMail) {
        if (!StartsLongerThan(target, L"mailto:")) target = L"mailto:" + target;
    } else {
        // An unknown kind writes nothing, yet its entry still uses up an id, so the entries after
        // it keep theirs.
        return {};
    }
    return L"\n\t<Relationship Id=\"rId" + rid + L"\" Type=\"" + kRelationshipType +
           L"hyperlink\" Target=\"" + target + L"\" TargetMode=\"External\" />";
}

std::wstring FixedRelationship(int id, const wchar_t* type, const wchar_t* target, bool blank) {
    return L"\n\t<Relationship Id=\"rId" + IntToText(10, id) + L"\" Type=\"" + kRelationshipType +
           type + L"\" Target=\"" + target + L"\" />" + (blank ? L" " : L"");
}

}  // namespace

std::wstring WrapDocumentBody(const std::wstring& body) {
    return DocumentHead() + body + DocumentTail();
}

std::wstring DocumentTail() {
    return L"\n</w:body>\n</w:document>";
}

std::wstring DocumentHead() {
    return L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
           L"\n<w:document"
           L" xmlns:ve=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
           L" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
           L" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
           L" xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
           L" xmlns:v=\"urn:schemas-microsoft-com:vml\""
           L" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
           L" xmlns:w10=\"urn:schemas-microsoft-com:office:word\""
           L" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
           L" xmlns:wne=\"http://schemas.microsoft.com/office/word/2006/wordml\""
           L" xml:space=\"preserve\">"
           L"\n<w:body>";
}

std::wstring DocumentRelationshipsText(const std::vector<DocxRelationship>& relationships,
                                       bool addWebScheme) {
    std::wstring out =
        L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?> "
        L"\n<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    out += FixedRelationship(1, L"styles", L"styles.xml", true);
    out += FixedRelationship(2, L"settings", L"settings.xml", false);
    out += FixedRelationship(3, L"webSettings", L"webSettings.xml", false);
    out += FixedRelationship(4, L"footnotes", L"footnotes.xml", true);
    out += FixedRelationship(5, L"endnotes", L"endnotes.xml", true);
    out += FixedRelationship(6, L"theme", L"theme/theme1.xml", true);
    // Entry 0 gets 7 and entry 1 gets 8, the numbers AddRelationship returned as the list grew, so
    // the ids in the page bodies match.
    for (size_t k = 0; k < relationships.size(); ++k) {
        out += ListRelationship(relationships[k],
                                kFirstListRelationshipId + static_cast<int32_t>(k), addWebScheme);
    }
    return out + L"\n</Relationships>";
}

bool CreateDocxTempFolders(const std::string& tempFolder, const JobSignals& jobSignals) {
    bool made =
        jobSignals.NotedWrite(mkdir(tempFolder.c_str(), 0700) == 0 || errno == EEXIST, tempFolder);
    for (const char* sub : kSubfolders) {
        const std::string path = JoinPath(tempFolder, sub);
        // The test of made stands last so that every subfolder is tried even after an earlier one
        // failed.
        made =
            jobSignals.NotedWrite(mkdir(path.c_str(), 0700) == 0 || errno == EEXIST, path) && made;
    }
    return made;
}

bool CopyDocxTemplates(const std::string& programFolder, const std::string& tempFolder,
                       const JobSignals& jobSignals) {
    const std::string source = TemplateFolder(programFolder, kFormatDocx);
    bool copied = true;
    for (const TemplatePart& part : kTemplateParts) {
        // As with the folders, copied is tested last: one failed part does not keep the others
        // from being copied.
        copied = CopyReplacing(JoinPath(source, part.source), JoinPath(tempFolder, part.target),
                               jobSignals) &&
                 copied;
    }
    return copied;
}

// Must run after CopyDocxTemplates, or the template's thumbnail would replace the page's image.
// The copy's result is dropped, so a failure here does not stop the caller.
void CopyThumbnail(const std::string& imagePath, const std::string& tempFolder,
                   const JobSignals& jobSignals) {
    if (imagePath.empty()) return;
    CopyReplacing(imagePath, JoinPath(tempFolder, "docProps/thumbnail.jpeg"), jobSignals);
}

bool PackDocxPackage(const std::string& tempFolder, const std::string& outputPath,
                     const JobSignals& jobSignals, const DeflatedParts& deflated) {
    // Into the job's staging file itself: a job killed while it packs leaves that one entry,
    // which only the claim of a whole package ever publishes.
    return ZipFolder(outputPath, tempFolder, jobSignals, deflated) == 0;
}
