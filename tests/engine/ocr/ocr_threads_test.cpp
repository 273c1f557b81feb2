// The OCR engine's parallel work runs on the thread that reads the page alone, whatever the
// user's own OMP_NUM_THREADS and OMP_THREAD_LIMIT say: this test runs with both at 8. On a busy
// machine the engine's extra threads spin waiting for each other and make a page many times
// slower.

#include <dirent.h>
#include <gtest/gtest.h>
#include <omp.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "engine/document/pdf_converter.h"
#include "engine/images/page_image_render.h"
#include "engine/ocr/ocr_engine.h"
#include "engine/ocr/page_recognition.h"
#include "ocr/ocr_truth.h"
#include "util/paths.h"

namespace {

// Threads of this process now.
int ProcessThreads() {
    DIR* folder = ::opendir("/proc/self/task");
    if (!folder) return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.') ++count;
    }
    ::closedir(folder);
    return count;
}

// The number of threads the runtime gives a parallel region that asks for `wanted`, on the
// calling thread.
int TeamAskingFor(int wanted) {
    int team = 0;
#pragma omp parallel num_threads(wanted)
    {
#pragma omp single
        team = omp_get_num_threads();
    }
    return team;
}

// Runs `work` on a fresh thread, as the worker does.
template <typename Work>
void OnFreshThread(Work work) {
    std::thread thread(work);
    thread.join();
}

TEST(OcrEngineThreads, TheUsersSettingsWouldAllowEight) {
    ASSERT_STREQ(std::getenv("OMP_NUM_THREADS"), "8");
    EXPECT_EQ(omp_get_thread_limit(), 8);
    // A thread that never held the engine gets what it asks for.
    OnFreshThread([] { EXPECT_EQ(TeamAskingFor(8), 8); });
}

// The thread limit recognition runs with, read as the team a region asking for eight gets on
// the thread that holds the engine, during the lease and after it.
TEST(OcrEngineThreads, TheEngineHoldersRegionsRunOnOneThread) {
    OnFreshThread([] {
        {
            const OcrEngineLease lease = AcquireOcrEngine();
            EXPECT_EQ(TeamAskingFor(8), 1);
        }
        EXPECT_EQ(TeamAskingFor(8), 1);
    });
}

// A whole page read: the engine's own parallel regions start no thread (the runtime keeps the
// threads of a team alive after its region, so any would still be counted).
TEST(OcrEngineThreads, ReadingAPageStartsNoThread) {
    CPdfConverter converter;
    converter.options.ocr = true;
    ASSERT_EQ(OpenDocument(converter, ocrtest::FixturePath("eng_scan.pdf"), "", ""), 1);
    converter.capture.renderFlag = kRenderPlain;
    int width = 0, height = 0;
    const std::string image =
        RenderPageImages(RenderSettings{}, 1, 288, converter.context, converter.document,
                         converter.capture, width, height, nullptr, nullptr, {});
    ASSERT_FALSE(image.empty());
    OnFreshThread([&image] {
        const int before = ProcessThreads();
        nsPDFData::CTextPage page;
        page.imagePath = image;  // removed with the page
        OcrPageRequest request;
        request.imagePath = image;
        request.dataPath = ProgramFolder();
        request.language = "eng";
        ASSERT_EQ(RecognizePageImage(request, page), OcrResult::kRecognised);
        EXPECT_FALSE(ocrtest::PageWords(page).empty());
        EXPECT_LE(ProcessThreads(), before);
    });
}

}  // namespace
