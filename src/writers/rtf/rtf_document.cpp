/*
 * Gathers an RTF document in two places: the fonts, colours and settings grow as strings in
 * memory, while the body goes straight to a temporary file. Open has to succeed before body text
 * is added. Save then writes the tables and settings, the copied body and the closing brace, and
 * removes the temporary file, so one object saves once. A failed body write is remembered and
 * makes Save refuse; when Save returns early, the destructor removes the temporary file.
 */
#include "writers/rtf/rtf_document.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "util/output_file.h"
#include "util/paths.h"
#include "util/saturating_cast.h"
#include "writers/rtf/rtf_text.h"

namespace {

constexpr char kStyleSheet[] =
    "{\\stylesheet{\\sqformat\\spriority1 Normal}{\\s1\\sbasedon0\\sqformat\\spriority1 Body "
    "Text}{\\s2\\sbasedon0\\sqformat\\spriority1 List Paragraph}{\\s3\\sbasedon0\\sqformat"
    "\\spriority1 Table Paragraph}}";

bool WriteAll(std::FILE* file, const std::string& text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

// False also when the job was asked to stop (`stopped` then says so): a long body is copied in
// many pieces.
bool CopySpool(std::FILE* from, std::FILE* to, const StopToken& stop, bool& stopped) {
    // The appends left the position at the end of the spool, so the copy has to rewind first.
    if (std::fseek(from, 0, SEEK_SET) != 0) return false;
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, from)) > 0) {
        stopped = stop.Requested();
        if (stopped || std::fwrite(buffer, 1, got, to) != got) return false;
    }
    // A read of nothing means either the end or an error; only the end counts as a whole copy.
    return !std::ferror(from);
}

}  // namespace

// Keeps a table's group closed while it grows: the first font turns "{\fonttbl }" into "{\fonttbl
// {\f0...;}}". Without any brace the text goes at the end.
void InsertBeforeLastBrace(std::string& target, const std::string& text) {
    const size_t at = target.rfind('}');
    target.insert(at == std::string::npos ? target.size() : at, text);
}

CRtfDocument::~CRtfDocument() {
    CloseSpool();
}

// Both members are reset, so the destructor's call after Save finds nothing left to do.
void CRtfDocument::CloseSpool() {
    if (spool_) std::fclose(spool_);
    spool_ = nullptr;
    if (!spoolPath_.empty()) ::unlink(spoolPath_.c_str());
    spoolPath_.clear();
}

bool CRtfDocument::Open(const std::string& outputPath, const std::string& workFolder,
                        const JobSignals& jobSignals) {
    outputPath_ = outputPath;
    signals_ = jobSignals;
    std::string pattern = JoinPath(workFolder.empty() ? TempRoot() : workFolder, "rtfbodyXXXXXX");
    // The call replaces the six X's in place, so `pattern` holds the real file name from here on.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (!signals_.NotedWrite(fd >= 0, pattern)) return false;
    spool_ = ::fdopen(fd, "w+b");
    // On success the stream owns the descriptor. On failure both descriptor and file are cleared
    // here, as CloseSpool does not know the path yet.
    if (!spool_) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return false;
    }
    spoolPath_ = pattern;
    return true;
}

int CRtfDocument::FindOrAddFont(const std::wstring& name) {
    // The position is the number written as "\f" in the body, so entries must not be removed or
    // reordered.
    for (size_t i = 0; i < fontNames_.size(); ++i) {
        if (fontNames_[i] == name) return static_cast<int>(i);
    }
    fontNames_.push_back(name);
    const int n = static_cast<int>(fontNames_.size()) - 1;
    InsertBeforeLastBrace(
        fontTable_, "{\\f" + RtfNum(n) + "\\fnil\\fcharset0 " + EscapeRtfFontName(name) + ";}");
    return n;
}

int CRtfDocument::FindOrAddColor(bool scale, double red, double green, double blue) {
    if (scale) {
        red *= 255.0;
        green *= 255.0;
        blue *= 255.0;
    }
    // Compared after scaling and before truncation: a scaled 0.5 is 127.5 and does not match a
    // stored 127.
    for (size_t i = 0; i < colors_.size(); ++i) {
        const RtfColor& c = colors_[i];
        if (c.red == red && c.green == green && c.blue == blue) return static_cast<int>(i);
    }
    colors_.push_back({red, green, blue});
    InsertBeforeLastBrace(colorTable_, "\\red" + RtfNum(TruncateToInt32(red)) + "\\green" +
                                           RtfNum(TruncateToInt32(green)) + "\\blue" +
                                           RtfNum(TruncateToInt32(blue)) + ";");
    colorTableUsed_ = true;
    return static_cast<int>(colors_.size()) - 1;
}

void CRtfDocument::AppendBody(const std::string& text) {
    // Once one piece is lost the later ones are dropped too, and Save returns false.
    if (!spool_ || spoolFailed_) {
        spoolFailed_ = true;
        return;
    }
    if (!signals_.NotedWrite(WriteAll(spool_, text), spoolPath_)) spoolFailed_ = true;
}

void CRtfDocument::AppendDocSettings(const std::string& text) {
    docSettings_ += text;
}

bool CRtfDocument::Save(bool withStyleSheet) {
    // Flushing brings out a late write error before the output file is opened.
    if (!spool_ || spoolFailed_ || !signals_.NotedWrite(std::fflush(spool_) == 0, spoolPath_))
        return false;
    std::string head = "{\\rtf1\\ansi\\ansicpg936 " + fontTable_;
    if (withStyleSheet) head += kStyleSheet;
    if (colorTableUsed_) head += colorTable_;
    head += docSettings_;
    std::FILE* out = OpenOutputFile(outputPath_);
    if (!signals_.NotedWrite(out != nullptr, outputPath_)) return false;
    bool stopped = false;
    bool ok =
        WriteAll(out, head) && CopySpool(spool_, out, signals_.stop, stopped) && WriteAll(out, "}");
    // A stopped copy is no failed write.
    if (!stopped) ok = signals_.NotedWrite(ok, outputPath_);
    // The close stands left of "&&" so that it runs after a failed copy too; it can itself report
    // a failed write.
    ok = signals_.NotedWrite(std::fclose(out) == 0, outputPath_) && ok;
    if (!ok) ::unlink(outputPath_.c_str());
    CloseSpool();
    return ok;
}
