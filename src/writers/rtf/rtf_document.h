#pragma once

// The RTF document of one job: font and colour tables, document settings, and the body, which
// is spooled to a file in the job's work folder so that memory stays flat in the page count.
// The output file is written only by Save.

#include <cstdio>
#include <string>
#include <vector>

#include "util/job_signals.h"

struct RtfColor {
    double red = 0;
    double green = 0;
    double blue = 0;
};

class CRtfDocument {
public:
    CRtfDocument() = default;
    ~CRtfDocument();
    CRtfDocument(const CRtfDocument&) = delete;
    CRtfDocument& operator=(const CRtfDocument&) = delete;

    // Opens the body spool in `workFolder`; false when it cannot be made. The job's `jobSignals`
    // stop the save and note its failed writes.
    bool Open(const std::string& outputPath, const std::string& workFolder,
              const JobSignals& jobSignals);

    // 0-based number of the font; a new name gets a table entry.
    int FindOrAddFont(const std::wstring& name);
    // 0-based index into the colours (the RTF colour number is index + 1). With `scale` the
    // components are fractions 0..1 and are multiplied by 255.
    int FindOrAddColor(bool scale, double red, double green, double blue);

    void AppendBody(const std::string& text);
    void AppendDocSettings(const std::string& text);

    // Writes the whole document to the output path. False when it could not be written whole;
    // then no output file is left.
    bool Save(bool withStyleSheet);

    const std::string& fontTable() const { return fontTable_; }
    const std::string& colorTable() const { return colorTable_; }
    bool colorTableUsed() const { return colorTableUsed_; }

private:
    void CloseSpool();

    std::vector<RtfColor> colors_;
    std::vector<std::wstring> fontNames_;
    std::string outputPath_;
    JobSignals signals_;
    std::string fontTable_ = "{\\fonttbl }";
    std::string colorTable_ = "{\\colortbl ;}";
    std::string docSettings_ = "\\jexpand\\dntblnsbdb\\viewkind1";
    bool colorTableUsed_ = false;
    std::string spoolPath_;
    std::FILE* spool_ = nullptr;
    bool spoolFailed_ = false;
};

// Inserts `text` right before the last "}" of `target`.
void InsertBeforeLastBrace(std::string& target, const std::string& text);
