// Times our capture and text collection of a 100-page text PDF against the engine's own
// structured-text extraction of the same file (mutool draw -F stext), in one run, and prints
// the ratio. Build with -DPAGINOR_BUILD_BENCH=ON, best in a release build.

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/capture/page_capture.h"
#include "engine/document/context_locks.h"
#include "engine/text/text_collection.h"
#include "text_pdf_corpus.h"

namespace {

// MuPDF reports errors by a long jump out of the fz_try block, so a file that can't be opened ends
// in the catch and comes back as null. The caller then skips its page loop and reports 0 words.
pdf_document* Open(fz_context* ctx, const char* path) {
    pdf_document* doc = nullptr;
    // Without this, the compiler may keep the pointer in a register, and its value would be
    // undefined after the jump into fz_catch.
    fz_var(doc);
    fz_try(ctx) {
        doc = pdf_open_document(ctx, path);
    }
    fz_catch(ctx) {
        doc = nullptr;
    }
    return doc;
}

// A fixed metric in place of real font measuring: four characters at size 10 give a width of 20
// and a height of 11.5, whatever the font or style. It can't fail, and no font lookup enters the
// timing.
bool Measure(const std::wstring& text, const std::wstring&, float size, bool, bool, float& width,
             float& height) {
    width = size * 0.5f * static_cast<float>(text.size());
    height = size * 1.15f;
    return true;
}

// Our side: open, then per page record, extract and collect. Returns the words found.
size_t CaptureAndCollect(const std::string& path) {
    // Creating the context and opening the document happen inside the timed call, just as the
    // command line has to do both for its own run.
    fz_context* ctx = fz_new_context(nullptr, EngineLocks(), FZ_STORE_DEFAULT);
    pdf_document* doc = Open(ctx, path.c_str());
    size_t words = 0;
    // The state and the font table live across the whole loop, while the capture, the page and the
    // collection context are made anew for each page.
    CaptureState state;
    FontSubstitutionTable table;
    for (int p = 0; doc && p < kTextPdfPages; ++p) {
        CPageCapture capture(ctx, doc, state);
        // A page that isn't recorded is left out and adds nothing to the word count; the loop goes
        // on with the next one.
        if (capture.Record(p) != PageRecordResult::kRecorded) continue;
        capture.ExtractText();
        nsPDFData::CTextPage page;
        page.w = capture.bounds().x1;
        page.h = capture.bounds().y1;
        TextCollectionContext context;
        context.capture = &state;
        context.fonts = &capture.fonts;
        context.fontTable = &table;
        context.measureText = Measure;
        std::vector<nsPDFData::PageGraphicGroup*> candidates;
        CollectPageText(capture.text, candidates, context, page);
        // The words sit three levels below the page: items are blocks, their members paragraphs,
        // and the members of those are lines, whose children are counted. Each level is stored
        // under a more general type, hence the casts.
        for (const auto* item : page.items) {
            const auto* block = static_cast<const nsPDFData::CTextLine*>(item);
            for (const auto* para : block->members)
                for (const auto* line : static_cast<const nsPDFData::CTextLine*>(para)->members)
                    words += static_cast<const nsPDFData::CTextLine*>(line)->children.size();
        }
    }
    // The document goes first, because dropping it still needs a live context.
    if (doc) fz_drop_document(ctx, &doc->super);
    fz_drop_context(ctx);
    return words;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    // The process id keeps two runs at the same time from sharing, and then deleting, one folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("paginor-capture-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string pdf = (dir / "text100.pdf").string();
    WriteTextPdf(pdf);

    auto start = std::chrono::steady_clock::now();
    const size_t words = CaptureAndCollect(pdf);
    const double ours = Seconds(start);

    // The quotes keep a temporary path with spaces in one argument. The measured time includes
    // starting the shell and the mutool process.
    const std::string command = "mutool draw -q -F stext -o /dev/null '" + pdf + "' 2>/dev/null";
    start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double theirs = Seconds(start);
    std::filesystem::remove_all(dir);

    std::printf("pages: %d, words collected: %zu\n", kTextPdfPages, words);
    std::printf("capture + text collection: %.3f s\n", ours);
    // A missing program also ends here, since the shell then returns a non-zero status, and a time
    // from a failed run would make the ratio meaningless.
    if (status != 0) {
        std::printf("mutool draw -F stext failed (status %d): no ratio\n", status);
        return 1;
    }
    std::printf("mutool draw -F stext:      %.3f s\n", theirs);
    std::printf("ratio (ours / stext):      %.2f\n", ours / theirs);
    return 0;
}
