/*
 * Translates one job into two sets of options, one for converting its pages and one for its
 * writer. BuildJobOptions first settles the image folder, then passes the same path to both
 * helpers, so that the conversion and the writer agree on where the EPUB pictures are. The helpers
 * only copy and derive values, and the job itself is left unchanged.
 */
#include "worker/job_options.h"

#include "engine/text/text_measure.h"
#include "util/paths.h"
#include "worker/job_builder.h"

namespace {

ConvertOptions MakeConvertOptions(const CConvertJob& job, const std::string& programFolder,
                                  const std::string& imageFolder) {
    ConvertOptions options;
    options.format = job.format;
    options.layoutMode = job.layoutMode;
    options.ocr = job.ocr;
    // An OCR job takes a language and its own text measure; the user's font is passed on only
    // without OCR.
    if (job.ocr) {
        options.ocrLanguage = job.ocrLanguage;
        options.measureText = MeasureTextForOcr;
    } else {
        options.measureText = InstalledMeasureText();
        options.userFont = job.userFont;
    }
    options.ocrDataPath = programFolder;
    // The data path ends in a slash unless the program folder is empty, in which case it stays
    // empty.
    if (!programFolder.empty() && programFolder.back() != '/') options.ocrDataPath += '/';
    // A size below 1 means none was set, and the default of ConvertOptions stays.
    if (job.imageSize >= 1) options.imageSize = job.imageSize;
    const bool epub = job.format == kFormatEpub;
    options.imageFolder = imageFolder;
    // Both picture options are forced off outside EPUB, whatever the job carries.
    options.keepImages = epub && job.epubKeepImages;
    options.tableAsImage = epub && job.epubTableAsImage;
    // The border-mode writers take what they need from each page as it comes: keeping every
    // page to the end of the job would grow memory with the page count.
    options.keepPages =
        (job.format == kFormatXlsx || job.format == kFormatCsv) && job.tableMethod != 1;
    options.tableDetection = JobRunsTableDetection(job);
    options.detectOption1 = job.detectOption1;
    options.detectOption2 = job.detectOption2;
    return options;
}

WriterOptions MakeWriterOptions(const CConvertJob& job, const std::string& programFolder,
                                const std::string& workFolder, const std::string& imageFolder) {
    WriterOptions options;
    options.format = job.format;
    options.layoutMode = job.layoutMode;
    options.outputPath = job.outputPath;
    options.title = job.title;
    options.sheetName = job.sheetName;
    options.pages = job.pages;
    options.tableMethod = job.tableMethod;
    options.sheetOptions = job.sheetOptions;
    options.showPageNumber = job.showPageNumber;
    options.epubBlankLines = job.epubBlankLines;
    options.epubKeepImages = job.epubKeepImages;
    options.epubTableAsImage = job.epubTableAsImage;
    options.imageSize = job.imageSize;
    options.ocr = job.ocr;
    options.ocrLanguage = job.ocrLanguage;
    options.workFolder = workFolder;
    options.programFolder = programFolder;
    // The writer gets the installed measure for OCR jobs too, unlike the page conversion above.
    options.measureText = InstalledMeasureText();
    options.imageFolder = imageFolder;
    return options;
}

}  // namespace

JobOptions BuildJobOptions(const CConvertJob& job, const std::string& programFolder,
                           const std::string& workFolder) {
    // The EPUB writer builds its book in the work folder; the pictures go to its image folder.
    std::string imageFolder;
    // Without a work folder the path stays empty instead of becoming a relative one.
    if (job.format == kFormatEpub && !workFolder.empty())
        imageFolder = JoinPath(JoinPath(workFolder, kEPubDirName), "OEBPS/Images");
    // The order must match the fields of JobOptions: convert first, then writer.
    return {MakeConvertOptions(job, programFolder, imageFolder),
            MakeWriterOptions(job, programFolder, workFolder, imageFolder)};
}
