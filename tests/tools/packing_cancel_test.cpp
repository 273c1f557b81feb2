// A job cancelled while its package is being written ends as cancelled and says nothing of a
// write: the stop cut the packing short, no write failed. Decks, workbooks, documents and books
// alike.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/pdf_assembly.h"
#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;

namespace {

// Pages of fifty lines each: the deck or workbook of a few hundred of them takes a good part of a
// second to write.
std::string TextPages(const fs::path& root, int count) {
    std::string content = "BT /F1 10 Tf 72 760 Td 12 TL";
    for (int line = 0; line < 50; ++line)
        content += " (Line " + std::to_string(line) + " of the page, with words to pack) '";
    content += " ET";
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                                        testkit::PdfStream("<<", content)};
    std::string kids;
    for (int i = 0; i < count; ++i) {
        kids += std::to_string(objects.size() + 1) + " 0 R ";
        objects.push_back(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 "
            "0 R >> >> /Contents 4 0 R >>");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>";
    const fs::path path = root / "text_pages.pdf";
    std::ofstream(path, std::ios::binary) << testkit::AssemblePdf(objects);
    return path.string();
}

// Pages that each show one picture of noise, a million pixels: the document or book of a dozen
// of them holds megabytes of pictures that no packing makes smaller, and takes a good part of a
// second to pack, where one of text pages packs in a few milliseconds.
std::string PicturePages(const fs::path& root, int count) {
    constexpr int kSide = 1000;
    std::string noise(size_t{kSide} * kSide * 3, '\0');
    uint32_t x = 2463534242u;
    for (char& byte : noise) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        byte = static_cast<char>(x);
    }
    const std::string content =
        "q 500 0 0 500 56 200 cm /Im1 Do Q BT /F1 12 Tf 72 740 Td (A page with a picture) Tj ET";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", testkit::PdfStream("<<", content),
        testkit::PdfStream("<< /Type /XObject /Subtype /Image /Width 1000 /Height 1000 "
                           "/ColorSpace /DeviceRGB /BitsPerComponent 8",
                           noise)};
    std::string kids;
    for (int i = 0; i < count; ++i) {
        kids += std::to_string(objects.size() + 1) + " 0 R ";
        objects.push_back(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 "
            "0 R >> /XObject << /Im1 5 0 R >> >> /Contents 4 0 R >>");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>";
    const fs::path path = root / "picture_pages.pdf";
    std::ofstream(path, std::ios::binary) << testkit::AssemblePdf(objects);
    return path.string();
}

// Whether the package is being written: the job's one staging file in `out` has bytes and no
// output has its final name yet. Every package, a DOCX too, is packed into that file itself.
bool PackageUnderWay(const fs::path& out) {
    std::error_code error;
    const std::vector<std::string> names = pgrun::Names(out);
    if (names.size() != 1 || names.front().rfind(".paginor-part-", 0) != 0) return false;
    const fs::path staging = out / names.front();
    return fs::is_regular_file(staging, error) && fs::file_size(staging, error) > 0 && !error;
}

// Whether the writer's folder of parts in the job's temporary folder still holds files: the
// package is not yet whole.
bool PartsStillThere(const fs::path& tmp) {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(tmp, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error)) return true;
    }
    return false;
}

// Holds the child (stopped) once every page is converted and its package is being written;
// false when the job ended first.
bool HoldWhilePacking(pgrun::Child& child, const fs::path& out, const fs::path& tmp) {
    if (!child.WaitForLine("progress 100.0%")) return false;
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    for (;;) {
        if (PackageUnderWay(out)) {
            child.Stop();
            if (child.Ended()) return false;
            if (PackageUnderWay(out) && PartsStillThere(tmp)) return true;
            child.Signal(SIGCONT);
        }
        if (child.Ended() || std::chrono::steady_clock::now() > guard) return false;
        // Looks again soon: the package takes many times this to write.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A deck and a workbook of text pages, and a document and a book of pictures, whose packages
// are written long after the last page: the cancel, which pgconvert passes on within a tenth of
// a second, comes while the package is written. A job whose package was whole before the cancel
// came keeps its output, as any job that finished does; it is run again.
TEST(CancelWhilePacking, EndsCancelledWithoutAWriteError) {
    const fs::path root = pgrun::FreshFolder("packing_cancel");
    const std::string text = TextPages(root, 400);
    const std::string pictures = PicturePages(root, 16);
    const std::pair<std::string, std::string> jobs[] = {
        {"pptx", text}, {"xlsx", text}, {"docx", pictures}, {"epub", pictures}};
    for (const auto& [format, pdf] : jobs) {
        const fs::path out = root / format;
        const fs::path tmp = root / (format + "_tmp");
        fs::create_directories(out);
        bool cancelled = false;
        for (int attempt = 0; attempt < 5 && !cancelled; ++attempt) {
            pgrun::Child child({"--format", format, pdf, out.string()}, tmp);
            const bool held = HoldWhilePacking(child, out, tmp);
            if (held) {
                child.Signal(SIGTERM);
                child.Signal(SIGCONT);
            }
            const int code = child.Finish();
            const std::string& said = child.Output();
            cancelled = held && code == 128 + SIGTERM;
            EXPECT_EQ(said.find("cannot write"), std::string::npos) << format << "\n" << said;
            EXPECT_EQ(said.find("failed"), std::string::npos) << format << "\n" << said;
            EXPECT_EQ(pgrun::Names(tmp), std::vector<std::string>{}) << format;
            if (cancelled) {
                EXPECT_EQ(pgrun::Names(out), std::vector<std::string>{}) << format << "\n" << said;
            } else {
                EXPECT_EQ(code, 0) << format << "\n" << said;
                for (const std::string& name : pgrun::Names(out)) fs::remove_all(out / name);
            }
        }
        EXPECT_TRUE(cancelled) << format << ": no cancel came while the package was written";
    }
    fs::remove_all(root);
}

}  // namespace
