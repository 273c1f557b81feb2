#pragma once

// The PowerPoint writer: one PPTX file per job, one slide per page. The package is built in
// TempCreateDir under the job's work folder from the templates in Resource/PptxRes, then
// packed and the folder removed.

#include <cstdint>
#include <string>
#include <vector>

#include "model/measure_text.h"
#include "model/text_items.h"
#include "writers/pptx/slide_context.h"
#include "writers/pptx/text_pieces.h"

class CPptxWriter {
public:
    CPptxWriter() = default;
    CPptxWriter(const CPptxWriter&) = delete;
    CPptxWriter& operator=(const CPptxWriter&) = delete;
    ~CPptxWriter();

    // Prepares a job writing `outputPath` for the job's page numbers in order. False (with
    // Error() saying why) when there are no pages or the working folder cannot be made from
    // the templates.
    bool Begin(const std::string& outputPath, const std::vector<int32_t>& pages,
               const std::string& workFolder, const std::string& programFolder,
               MeasureTextFn measure, const JobSignals& jobSignals);
    // Slide n (1-based position in the job's page list). The page is only read. A slide whose
    // pictures take the deck past the parts a package can count fails the job there (noted as
    // kTooManyPackageParts).
    void WritePage(const nsPDFData::CTextPage& page, int32_t n);
    // Writes the presentation parts and packs the file. False, leaving no output file, when a
    // part could not be written or the file could not be packed.
    bool Finish();
    // Drops the job: the working folder goes, no output is made.
    void Abort();

    const std::string& Error() const { return error_; }
    // The package folder of the running job.
    const std::string& PackageFolder() const { return folder_; }

private:
    bool Fail(const std::string& message);
    bool WriteSlidePart(const CTextPieces& shapes,
                        const std::vector<SlideRelationship>& relationships, int32_t n);
    bool WritePresentationParts();
    // Whether the deck's parts, with the pictures written so far, fit in a package.
    bool PartsFit() const;

    std::string folder_;
    std::string outputPath_;
    std::vector<int32_t> pages_;
    std::vector<bool> slideWritten_;
    MeasureTextFn measure_ = nullptr;
    JobSignals signals_;  // the job's stop request and fault record
    int32_t pictureCounter_ = 0;
    size_t fixedParts_ = 0;  // parts besides each slide's two and the pictures
    int32_t shapeCounter_ = 2;
    double largestWidth_ = 0;
    double largestHeight_ = 0;
    bool ok_ = false;
    std::string error_;
};
