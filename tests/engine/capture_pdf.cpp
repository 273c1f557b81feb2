/*
 * Builds one-page PDFs as text and opens them, or files from disk, in an engine context for
 * recording. BuildPdf turns a spec into bytes, OpenBytes parses them, and Record then runs a page
 * of the open document. OpenFile reads the whole file and goes through OpenBytes too, so every
 * document is read from memory the Engine owns.
 */
#include "capture_pdf.h"

#include <cstdio>

#include "engine/document/context_locks.h"
#include "support/pdf_assembly.h"

namespace capture_test {

std::string BuildPdf(const PdfSpec& spec) {
    std::vector<std::string> bodies;
    bodies.push_back("<< /Type /Catalog /Pages 2 0 R " + spec.catalogEntries + ">>");
    bodies.push_back("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    char page[256];
    // The last argument puts a literal %s back into the text, so resources of any length are
    // inserted afterwards and cannot be cut off by the 256-byte buffer.
    std::snprintf(page, sizeof page,
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %g %g] /Contents 4 0 R "
                  "/Resources %s >>",
                  spec.width, spec.height, "%s");
    std::string pageText = page;
    pageText.replace(pageText.find("%s"), 2, spec.resources);
    bodies.push_back(pageText);
    bodies.push_back("stream:<< >>\n" + spec.content);
    bodies.push_back(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    bodies.push_back(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
    for (const std::string& object : spec.objects) bodies.push_back(object);
    for (std::string& body : bodies) {
        if (body.rfind("stream:", 0) != 0) continue;
        // For "stream:<< >>\nBT" the newline is at 12, so the dictionary is the 5 characters from
        // 7; PdfStream gets "<< ", without the closing brackets, and "BT".
        const size_t newline = body.find('\n');
        const std::string dict = body.substr(7, newline - 7);
        body = testkit::PdfStream(dict.substr(0, dict.size() - 2), body.substr(newline + 1));
    }
    return testkit::AssemblePdf(bodies);
}

namespace {

pdf_document* OpenFromBuffer(fz_context* ctx, const std::string* bytes) {
    pdf_document* doc = nullptr;
    fz_stream* stream = nullptr;
    // fz_try is built on setjmp: without fz_var, values assigned inside it could be lost after an
    // error.
    fz_var(doc);
    fz_var(stream);
    fz_try(ctx) {
        stream = fz_open_memory(ctx, reinterpret_cast<const unsigned char*>(bytes->data()),
                                bytes->size());
        doc = pdf_open_document_with_stream(ctx, stream);
    }
    fz_always(ctx) {
        // The document holds its own reference to the stream, so this one is dropped on success as
        // well.
        fz_drop_stream(ctx, stream);
    }
    fz_catch(ctx) {
        doc = nullptr;
    }
    return doc;
}

}  // namespace

Engine::Engine(const fz_alloc_context* allocator) {
    ctx = fz_new_context(allocator, EngineLocks(), FZ_STORE_DEFAULT);
}

Engine::~Engine() {
    Close();
    fz_drop_context(ctx);
}

void Engine::Close() {
    if (doc) fz_drop_document(ctx, &doc->super);
    doc = nullptr;
}

bool Engine::OpenBytes(const std::string& bytes) {
    // The old document goes first, because its stream reads bytes_ in place.
    Close();
    state.ResetForDocument();
    bytes_ = bytes;
    doc = OpenFromBuffer(ctx, &bytes_);
    return doc != nullptr;
}

bool Engine::OpenFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string bytes;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    std::fclose(file);
    return OpenBytes(bytes);
}

std::unique_ptr<CPageCapture> Engine::Record(int index) {
    auto capture = std::make_unique<CPageCapture>(ctx, doc, state);
    if (capture->Record(index) != PageRecordResult::kRecorded) return nullptr;
    return capture;
}

std::string SpanTexts(const CStructuredText& text) {
    std::string out;
    for (const TextBlock& block : text.blocks) {
        for (const TextLine& line : block.lines) {
            for (const TextSpan& span : line.spans) {
                out += '[';
                // Spans "Ab" and "é" on one line give "[Ab][?]".
                for (const TextChar& ch : span.text) out += ch.c < 128 ? char(ch.c) : '?';
                out += ']';
            }
            out += '\n';
        }
    }
    return out;
}

}  // namespace capture_test
