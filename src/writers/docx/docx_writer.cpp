/*
 * Drives one job from Begin through WritePage to Finish or Abort, branching on the output format.
 * For DOCX, Begin opens the main part and streams its head, each page adds its body and its links,
 * and FinishPackage adds the tail, writes the relationships and packs the folder. Plain text
 * gathers in text_, while page images go straight to the output folder. The working folder lasts
 * until Finish or Abort deletes it.
 */
#include "writers/docx/docx_writer.h"

#include "model/output_format.h"
#include "util/file_helpers.h"
#include "util/paths.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/ocr_page_body.h"
#include "writers/docx/page_body.h"
#include "writers/docx/plain_text_output.h"
#include "writers/docx/writer_measure_context.h"

namespace {

constexpr const char kDocumentPart[] = "word/document.xml";
constexpr size_t kKeptBodyRoom = 1 << 20;  // characters

}  // namespace

bool CDocxWriter::Begin(const DocxJobSettings& settings) {
    document_.Close();
    settings_ = settings;
    text_.Start(settings.outputPath, settings.jobSignals);
    links_ = DocxLinks{};
    links_.jobPages = settings.pages;
    links_.jobSignals = settings.jobSignals;
    pageFailed_ = false;
    measure_.layoutMode = settings.layoutMode;
    measure_.measureText = settings.measureText;
    tempFolder_ = JoinPath(settings.workFolder, kTempCreateDirName);
    DeleteFolderTree(tempFolder_);
    const int32_t format = settings.format;
    if (format != kFormatDocx && format != kFormatText && format != kFormatPageImages) return false;
    if (settings.workFolder.empty() || !CreateDocxTempFolders(tempFolder_, settings.jobSignals))
        return false;
    // Text and page images need neither templates nor a main part, though their package folders
    // were made above.
    if (format != kFormatDocx) return true;
    if (!CopyDocxTemplates(settings.programFolder, tempFolder_, settings.jobSignals)) return false;
    // Deflated as the pages come: the package takes the part as it is.
    if (!document_.OpenDeflated(JoinPath(tempFolder_, kDocumentPart), settings.jobSignals))
        return false;
    document_ << DocumentHead();
    return true;
}

void CDocxWriter::WritePage(nsPDFData::CTextPage& page, int n) {
    const ScopedWriterMeasureContext lent(measure_);
    switch (settings_.format) {
        case kFormatDocx: {
            if (n == 1) CopyThumbnail(page.imagePath, tempFolder_, settings_.jobSignals);
            // The second value marks the job's last page: with five pages it is true at n = 5.
            const DocxPageCall call{tempFolder_, n == static_cast<int>(settings_.pages.size()), n,
                                    settings_.layoutMode};
            if (variant_ == DocxVariant::kOcrPages) {
                document_ << WriteOcrDocxPageBody(links_, page, call, n == 1);
            } else {
                // clear() empties the string but keeps its room, so the next page seldom has to
                // allocate; the swap below is what gives the room back.
                body_.clear();
                WriteDocxPageBody(body_, links_, page, call);
                document_ << body_;
                // The room of an ordinary page is kept; that of an outsized one goes with it.
                if (body_.capacity() > kKeptBodyRoom) std::wstring().swap(body_);
            }
            break;
        }
        case kFormatText: {
            std::vector<JoinedHyphen> hyphens;
            const bool header = settings_.showPageNumber;
            const std::wstring text = WriteOcrTextPage(page, n, header, &hyphens);
            text_.Append(text, hyphens, header ? PageNumberLine(n).size() : 0);
            break;
        }
        case kFormatPageImages:
            // A failed image does not stop the pages after it; the flag makes Finish return false.
            if (!WritePageImage(settings_.outputPath, n, page, settings_.jobSignals))
                pageFailed_ = true;
            break;
        default:
            break;
    }
}

bool CDocxWriter::FinishPackage() {
    document_ << DocumentTail();
    const bool ocr = variant_ == DocxVariant::kOcrPages;
    // A stopped job packs nothing (the packing itself stops too).
    const JobSignals& jobSignals = settings_.jobSignals;
    // The order matters: the main part is closed before it is packed, and deflated() is read only
    // once Close has succeeded. The relationships wait until now because pages add to the list
    // while they are written.
    return document_.Close() && !jobSignals.StopRequested() &&
           WriteUtf8File(JoinPath(tempFolder_, "word/_rels/document.xml.rels"),
                         DocumentRelationshipsText(links_.relationships, ocr), jobSignals) &&
           PackDocxPackage(tempFolder_, settings_.outputPath, jobSignals,
                           {{kDocumentPart, document_.deflated()}});
}

bool CDocxWriter::Finish() {
    bool written = !pageFailed_;
    // FinishPackage stands first so that it runs whatever written holds.
    if (settings_.format == kFormatDocx) written = FinishPackage() && written;
    if (settings_.format == kFormatText) written = text_.Finish() && written;
    // Deleted after packing, which reads from this folder, and on failure as well.
    DeleteFolderTree(tempFolder_);
    return written;
}

void CDocxWriter::Abort() {
    document_.Close();
    text_.Abort();
    DeleteFolderTree(tempFolder_);
}
