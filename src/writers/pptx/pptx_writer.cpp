/*
 * Builds a presentation as a folder tree and packs it into one file. Begin copies the templates
 * into a fresh working folder, WritePage adds one slide with its relationships and pictures, and
 * Finish adds the parts that depend on the whole job before zipping. Slide 1 has to come before
 * the others, because it restarts the record of the largest page. The ok_ flag ties the steps
 * together: after a failure, a stop or the end of a job, WritePage does nothing until the next
 * Begin.
 */
#include "writers/pptx/pptx_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "util/file_helpers.h"
#include "util/paths.h"
#include "util/write_fault.h"
#include "writers/common/template_folder.h"
#include "writers/pptx/presentation_parts.h"
#include "writers/pptx/slide_context.h"
#include "writers/pptx/slide_part.h"
#include "writers/pptx/slide_relationships.h"
#include "writers/pptx/slide_size.h"
#include "zip/package_assembly.h"

namespace fs = std::filesystem;

namespace {

// Template parts the package cannot do without; slide layouts 1 to 11 come on top.
const char* const kTemplateParts[] = {"_rels/.rels",
                                      "docProps/app.xml",
                                      "docProps/core.xml",
                                      "docProps/thumbnail.jpeg",
                                      "ppt/slideMasters/slideMaster1.xml",
                                      "ppt/slideMasters/_rels/slideMaster1.xml.rels",
                                      "ppt/theme/theme1.xml",
                                      "ppt/tableStyles.xml",
                                      "ppt/presProps.xml",
                                      "ppt/viewProps.xml",
                                      "ppt/printerSettings/printerSettings1.bin"};

// Folders that slides and pictures are written into, made in case the template tree does not bring
// them.
const char* const kWorkFolders[] = {"docProps", "ppt/_rels", "ppt/slides/_rels", "ppt/media"};

// Parts the package gets when it is finished: [Content_Types].xml and the presentation with
// its relations.
constexpr size_t kPartsWrittenLast = 3;

// Files and folders of the tree below `folder`, each a part of the package packed from it
// (links are not packed).
size_t PackedEntries(const std::string& folder) {
    // The error_code overloads keep the walk from throwing; an error ends it with the count
    // reached so far.
    std::error_code ec;
    size_t count = 0;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // symlink_status looks at the entry itself, so a link is not counted as the file or folder
        // it points to.
        const fs::file_status status = it->symlink_status(ec);
        if (fs::is_regular_file(status) || fs::is_directory(status)) ++count;
    }
    return count;
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Gives the first absent part as a path relative to the folder, or an empty string when all are
// there.
std::string MissingTemplatePart(const std::string& folder) {
    for (const char* part : kTemplateParts) {
        if (!IsFile(JoinPath(folder, part))) return part;
    }
    for (int layout = 1; layout <= 11; ++layout) {
        const std::string name = "ppt/slideLayouts/slideLayout" + std::to_string(layout) + ".xml";
        if (!IsFile(JoinPath(folder, name))) return name;
        const std::string rels =
            "ppt/slideLayouts/_rels/slideLayout" + std::to_string(layout) + ".xml.rels";
        if (!IsFile(JoinPath(folder, rels))) return rels;
    }
    return {};
}

}  // namespace

// Covers a job that was begun but neither finished nor aborted.
CPptxWriter::~CPptxWriter() {
    if (!folder_.empty()) DeleteFolderTree(folder_);
}

// Keeps the first message, since later failures are often just its consequences. Returning false
// lets a caller write `return Fail(...)`.
bool CPptxWriter::Fail(const std::string& message) {
    if (ok_) error_ = message;
    ok_ = false;
    return false;
}

bool CPptxWriter::Begin(const std::string& outputPath, const std::vector<int32_t>& pages,
                        const std::string& workFolder, const std::string& programFolder,
                        MeasureTextFn measure, const JobSignals& jobSignals) {
    outputPath_ = outputPath;
    signals_ = jobSignals;
    pages_ = pages;
    slideWritten_.assign(pages.size(), false);
    measure_ = measure;
    pictureCounter_ = 0;
    shapeCounter_ = 2;
    largestWidth_ = 0;
    largestHeight_ = 0;
    error_.clear();
    // Set before the checks below, because Fail stores its message only while ok_ is true.
    ok_ = true;
    // A job begun earlier on this object and never finished still has its folder.
    if (!folder_.empty()) DeleteFolderTree(folder_);
    folder_.clear();
    if (pages.empty()) return Fail("the job has no pages to write");
    if (workFolder.empty()) return Fail("there is no working folder");

    folder_ = JoinPath(workFolder, kTempCreateDirName);
    // Needed for the test below: create_directories returns false for a folder that already
    // exists, so leftovers would look like a failure.
    DeleteFolderTree(folder_);
    std::error_code ec;
    if (!fs::create_directories(folder_, ec)) {
        signals_.NoteWriteFault(folder_, ec.value());
        return Fail("cannot create the working folder " + folder_);
    }
    const std::string templates = TemplateFolder(programFolder, kFormatPptx);
    if (!fs::is_directory(templates, ec)) {
        return Fail("the PowerPoint templates are missing: " + templates);
    }
    CopyTemplateTree(templates, folder_, signals_);
    // The copy's outcome is judged by its result: each required part must now be a regular file in
    // the working folder.
    const std::string missing = MissingTemplatePart(folder_);
    if (!missing.empty()) return Fail("the PowerPoint template part " + missing + " is missing");
    for (const char* sub : kWorkFolders) {
        fs::create_directories(JoinPath(folder_, sub), ec);
        if (ec) signals_.NoteWriteFault(JoinPath(folder_, sub), ec.value());
        // The folder's presence decides, not the return value of create_directories, which is
        // false too when the template already brought the folder.
        if (!fs::is_directory(JoinPath(folder_, sub), ec)) {
            return Fail("cannot create the working folder " + JoinPath(folder_, sub));
        }
    }
    // Counted once the templates and work folders are in place and before any slide exists, so
    // slides and pictures are not counted twice.
    fixedParts_ = PackedEntries(folder_) + kPartsWrittenLast;
    return true;
}

// Each slide takes two parts, its XML and its relationships. With 60 fixed parts, 100 slides and
// 30 pictures the sum is 60 + 200 + 30 = 290.
bool CPptxWriter::PartsFit() const {
    // Every slide of the job is listed and written, also one never converted.
    return fixedParts_ + 2 * pages_.size() + static_cast<size_t>(pictureCounter_) <=
           static_cast<size_t>(kMostPackageParts);
}

void CPptxWriter::WritePage(const nsPDFData::CTextPage& page, int32_t n) {
    // Also ignores a position outside the job's page list, which would otherwise index past
    // slideWritten_.
    if (!ok_ || n < 1 || static_cast<std::size_t>(n) > pages_.size()) return;
    const double scale = PageScale(page.w, page.h);
    const double width = std::max(static_cast<double>(page.w) * scale, 0.0);
    const double height = std::max(static_cast<double>(page.h) * scale, 0.0);
    // Assigns instead of taking the maximum, so sizes recorded before slide 1 are dropped.
    if (n == 1) {
        largestWidth_ = width;
        largestHeight_ = height;
        // The page's rendered image, when there is one, shows the presentation in file lists.
        if (!page.imagePath.empty() && IsFile(page.imagePath)) {
            const std::string thumbnail = JoinPath(folder_, "docProps/thumbnail.jpeg");
            // Replaces the template's thumbnail. A failed copy is noted but does not call Fail, as
            // the deck is complete without the page's image.
            if (!CopyFileBytes(page.imagePath, thumbnail))
                signals_.NoteWriteFault(thumbnail, errno);
        }
    } else {
        largestWidth_ = std::max(largestWidth_, width);
        largestHeight_ = std::max(largestHeight_, height);
    }
    SlideContext slide(shapeCounter_, pages_, measure_, scale);
    slide.jobSignals = signals_;
    bool written = true;
    // Has to run before WriteSlidePart, which writes the relationships gathered in the slide
    // context while the shapes are built.
    const CTextPieces shapes =
        SlideShapePieces(slide, page, pictureCounter_, JoinPath(folder_, "ppt/media"), written);
    if (!written) Fail("cannot write a picture of slide " + std::to_string(n));
    if (!PartsFit()) {
        // Known at the slide whose pictures pass the limit, not when the deck is packed.
        signals_.NoteWriteFault(JoinPath(folder_, "ppt/media"), kTooManyPackageParts);
        Fail("slide " + std::to_string(n) + "'s pictures take the deck past its most parts");
        return;
    }
    if (!WriteSlidePart(shapes, slide.relationships, n)) {
        Fail("cannot write slide " + std::to_string(n));
    }
    // Keeps Finish from writing an empty slide over this one.
    slideWritten_[static_cast<std::size_t>(n - 1)] = true;
}

// The relationships file must carry the slide's full file name plus .rels, or a reader will not
// connect the two. It is not attempted when the slide itself fails.
bool CPptxWriter::WriteSlidePart(const CTextPieces& shapes,
                                 const std::vector<SlideRelationship>& relationships, int32_t n) {
    const std::string name = "slide" + std::to_string(n) + ".xml";
    return WritePartFile(
               JoinPath(folder_, "ppt/slides/" + name),
               [&shapes](CPartOutput& out) { WriteSlideXml(out, shapes); }, signals_) &&
           WriteUtf8File(JoinPath(folder_, "ppt/slides/_rels/" + name + ".rels"),
                         SlideRelationshipsXml(relationships), signals_);
}

bool CPptxWriter::WritePresentationParts() {
    const auto count = static_cast<int32_t>(pages_.size());
    // A presentation has one slide size, so width and height are the largest of each taken
    // separately: pages of 600 × 800 and 800 × 600 give 800 × 800.
    const int32_t width = SlideSideEmu(largestWidth_);
    const int32_t height = SlideSideEmu(largestHeight_);
    return WritePartFile(
               JoinPath(folder_, "[Content_Types].xml"),
               [count](CPartOutput& out) { WritePresentationContentTypesXml(out, count); },
               signals_) &&
           WritePartFile(
               JoinPath(folder_, "ppt/_rels/presentation.xml.rels"),
               [count](CPartOutput& out) { WritePresentationRelationshipsXml(out, count); },
               signals_) &&
           WritePartFile(
               JoinPath(folder_, "ppt/presentation.xml"),
               [&](CPartOutput& out) { WritePresentationXml(out, count, width, height); },
               signals_);
}

// Returns true only when the package was packed. A stop also gives false, but without setting an
// error text.
bool CPptxWriter::Finish() {
    if (ok_) {
        // A slide the job never wrote is still listed: it is written empty.
        for (std::size_t i = 0; i < slideWritten_.size() && ok_; ++i) {
            // A stopped job writes no more; its output goes.
            if (signals_.StopRequested()) ok_ = false;
            const auto n = static_cast<int32_t>(i + 1);
            if (!ok_) break;
            if (!slideWritten_[i] && !WriteSlidePart(CTextPieces(), {}, n)) {
                Fail("cannot write slide " + std::to_string(n));
            }
        }
    }
    // Comes after the slides, since these parts list each slide of the job and use the final
    // largest size.
    if (ok_ && !WritePresentationParts()) Fail("cannot write the presentation parts");
    // Asked once more, so that a stop during the last parts does not start the packing.
    if (ok_ && signals_.StopRequested()) ok_ = false;
    // A failed packing may leave a partial file behind, so the output is removed.
    if (ok_ && ZipFolder(outputPath_, folder_, signals_) != 0) {
        Fail("cannot write " + outputPath_);
        ::unlink(outputPath_.c_str());
    }
    if (!folder_.empty()) DeleteFolderTree(folder_);
    folder_.clear();
    // Saved before ok_ is cleared; a second Finish without a new Begin then returns false.
    const bool done = ok_;
    ok_ = false;
    return done;
}

// Leaves error_ as it is, so the reason for a failed job can still be read afterwards.
void CPptxWriter::Abort() {
    if (!folder_.empty()) DeleteFolderTree(folder_);
    folder_.clear();
    ok_ = false;
}
