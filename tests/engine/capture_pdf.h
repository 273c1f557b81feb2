#pragma once

// Small PDFs made in memory for the capture and text tests, and an engine context to open
// them with.

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/capture/capture_state.h"
#include "engine/capture/page_capture.h"

namespace capture_test {

// One page: object 1 catalog, 2 pages, 3 page, 4 content, 5 font F1 (Helvetica), 6 font F2
// (Helvetica-Bold), then `objects` as objects 7, 8, ... Resources default to the two fonts.
struct PdfSpec {
    std::string content;
    std::string resources = "<< /Font << /F1 5 0 R /F2 6 0 R >> >>";
    std::vector<std::string> objects;  // dictionaries; "stream:<dict>\n<data>" for streams
    std::string catalogEntries;        // added to the catalog's dictionary
    float width = 612;
    float height = 792;
};

std::string BuildPdf(const PdfSpec& spec);

// An engine context and one open document, released together.
class Engine {
public:
    // With `allocator`, the context allocates through it (the program's own, for one).
    explicit Engine(const fz_alloc_context* allocator = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool OpenBytes(const std::string& bytes);
    bool OpenFile(const std::string& path);
    // Loads and records page `index`; null when it cannot be loaded or run.
    std::unique_ptr<CPageCapture> Record(int index = 0);

    fz_context* ctx = nullptr;
    pdf_document* doc = nullptr;
    CaptureState state;

private:
    void Close();
    std::string bytes_;
};

// The visible text of a structured page: spans joined in order, one line per engine line.
std::string SpanTexts(const CStructuredText& text);

}  // namespace capture_test
