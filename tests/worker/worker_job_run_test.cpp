// The job run: progress, page numbering, cancel tests, per-page areas and rotation, failures.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/document/opened_pdf.h"
#include "engine/text/text_measure.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "util/owned_entries.h"
#include "util/paths.h"
#include "worker/convert_worker.h"
#include "worker/job_output.h"
#include "worker/worker_fakes.h"

namespace fs = std::filesystem;
using namespace workertest;
using nsPDFData::CMarkedArea;
using nsPDFData::CTextPage;

namespace {

// A marked area by its page and kind: the job gets copies, never the host's own areas.
using AreaId = std::pair<int, int>;

// Runs single conversion jobs with recording writers and a fake host, and checks what a run hands
// on: progress, page numbers, areas, rotation, stop requests and failure reasons. SetUp builds the
// worker around the logs, RunJob drives one job and returns its end state, and the test then reads
// the logs. A test that needs the converter's inputs calls RecordPageCalls before the run; areas
// are kept as page and kind pairs so they can be compared afterwards. Recorded calls pile up, so
// tests with several runs clear what they compare. The last test needs no worker and checks
// failure messages in a child process.
std::vector<AreaId> Ids(const std::vector<CMarkedArea*>& areas) {
    std::vector<AreaId> ids;
    for (const CMarkedArea* area : areas) ids.emplace_back(area->page, area->kind);
    return ids;
}

// What the job run gave page conversion for a page.
struct PageCall {
    int page = 0;
    bool tableFlag = false;
    int rotation = 0;
    bool useUserTableAreas = false;
    // The inverse of the converter's keepPages option, read at the moment the page is converted.
    bool dropPreviousPage = false;
    std::vector<AreaId> tableAreas;
    std::vector<AreaId> imageAreas;
    std::wstring userFont;
};

// Gives each test its own worker and a program folder that holds OCR data for "eng" and nothing
// else. Tests for missing templates and missing languages rely on the rest being absent.
class JobRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallMeasureText(testkit::FakeMeasure);
        // OCR jobs need their language's data in the program folder's tessdata/. A case of a
        // parameterised test ("Name/1") gets one folder, not a folder inside a shared one.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& ch : name) ch = ch == '/' ? '_' : ch;
        programFolder_ = fs::path(::testing::TempDir()) / ("job_run_" + name);
        fs::remove_all(programFolder_);
        fs::create_directories(programFolder_ / "tessdata");
        // The content is filler. The OCR jobs in these tests run with page conversion replaced, so
        // the file has to exist but is not used to recognise text.
        std::ofstream(programFolder_ / "tessdata" / "eng.traineddata") << "data";
        // The writers are tied to the log that log_ points to now. A test that puts a new log
        // there must build a new worker too, or the pages go on to the old one.
        worker_ = std::make_unique<CConvertWorker>(status_.Callback(), RecordingWriters(log_));
        worker_->Prepare(&host_, programFolder_.string());
    }
    void TearDown() override { fs::remove_all(programFolder_); }

    // Pages are numbered from 1. The file id 3 is what status messages must carry, and the host
    // sees it less one. The output keeps its .docx name for other formats too, and the expected
    // failure reasons contain that name.
    CConvertJob Job(OutputFormat format, std::vector<int32_t> pages) {
        CConvertJob job;
        job.inputPath = DataFile("converter_base.pdf");
        job.outputPath = (programFolder_ / "job_run_output.docx").string();
        job.format = format;
        job.pages = std::move(pages);
        job.fileId = 3;
        job.ocrLanguage = "eng";
        return job;
    }

    // Replaces page conversion with one that records the converter's settings and makes a
    // page with one line of text when `withText`.
    void RecordPageCalls(bool withText = false) {
        // The replacement stays in place for later jobs of the same worker, and it writes into
        // calls_ of this fixture.
        worker_->SetPageConverter([this, withText](CPdfConverter& c, int page,
                                                   const PageInputs& in) -> CTextPage* {
            // The values are matched to PageCall's fields by order alone. Swapping two
            // neighbouring bool fields in the struct would still compile and mix up the results.
            calls_.push_back({page, c.options.tableDetection, in.rotation, in.useUserTableAreas,
                              !c.options.keepPages, Ids(in.tableAreas), Ids(in.imageAreas),
                              c.options.userFont});
            CTextPage* made = c.StartNewPage(in.imageAreas);
            if (withText) {
                // A line inside a paragraph inside a block is what makes a file count as having
                // editable text; without it the page has no items and the file may be listed as
                // scanned.
                auto* line = testkit::MakeTextLine(L"some text", 10, 10);
                auto* paragraph = testkit::MakeContainer(nsPDFData::kKindParagraph, {line});
                made->items.push_back(testkit::MakeContainer(nsPDFData::kKindBlock, {paragraph}));
            }
            return made;
        });
    }

    // Runs the given job directly instead of taking it from the queue, so jobs a test has enqueued
    // stay pending and can be counted.
    int RunJob(const CConvertJob& job) { return WorkerTestPeer::RunJob(*worker_, job); }

    // Gives the numbers in the order the writer received the pages, so a comparison checks order
    // and gaps together.
    std::vector<int> WrittenNumbers() {
        std::vector<int> numbers;
        for (const WrittenPage& page : log_->pages) numbers.push_back(page.n);
        return numbers;
    }

    std::shared_ptr<WriterLog> log_ = std::make_shared<WriterLog>();
    StatusLog status_;
    FakeHost host_;
    // Declared after the log, the status log and the host, so it is destroyed before them; it
    // holds a pointer to the host and a callback from the status log.
    std::unique_ptr<CConvertWorker> worker_;
    std::vector<PageCall> calls_;
    fs::path programFolder_;
};

TEST_F(JobRunTest, FourPagesReportProgressTwicePerPage) {
    EXPECT_EQ(RunJob(Job(kFormatDocx, {1, 2, 3, 4})), kStateDone);
    // Message m of the page at 0-based place i reports (2i + m) / (2 x pages). With four pages the
    // step is 1/8: the third page gives 5/8 = 0.625 and 6/8 = 0.75. Eighths are exact in a float,
    // so comparing for equality works.
    EXPECT_EQ(status_.Progress(),
              (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}));
    for (const ConvertStatus& status : status_.All()) EXPECT_EQ(status.fileId, 3);
    EXPECT_EQ(log_->begins, std::vector<WriterSlot>{kSlotWordText});
    EXPECT_EQ(WrittenNumbers(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(log_->finishes, 1);
}

TEST_F(JobRunTest, PagesReachTheWriterByTheirPlaceInTheJob) {
    EXPECT_EQ(RunJob(Job(kFormatDocx, {3, 5})), kStateDone);
    // Source pages 3 and 5 become 1 and 2: the writer counts places in the job, not pages of the
    // document.
    EXPECT_EQ(WrittenNumbers(), (std::vector<int>{1, 2}));
    for (const WrittenPage& page : log_->pages) {
        EXPECT_FLOAT_EQ(page.width, 595);
        EXPECT_FLOAT_EQ(page.height, 842);
    }
}

TEST_F(JobRunTest, PagesTheDocumentLacksReachTheWriterEmpty) {
    // Pages 9 and 0 do not exist, yet each takes its place with a width of 0. Leaving them out
    // would shift the numbers of the pages after them, and the job still ends as done.
    EXPECT_EQ(RunJob(Job(kFormatDocx, {2, 9, 0})), kStateDone);
    ASSERT_EQ(log_->pages.size(), 3u);
    EXPECT_FLOAT_EQ(log_->pages[0].width, 595);
    EXPECT_FLOAT_EQ(log_->pages[1].width, 0);
    EXPECT_FLOAT_EQ(log_->pages[2].width, 0);
}

TEST_F(JobRunTest, APageConversionWithoutResultGivesTheWriterAnEmptyPage) {
    int call = 0;
    // The return type is spelled out because one branch returns nullptr, which would not deduce to
    // the same type as the page pointer.
    worker_->SetPageConverter([&call](CPdfConverter& c, int, const PageInputs&) -> CTextPage* {
        ++call;
        if (call == 1) return nullptr;
        return c.StartNewPage();
    });
    EXPECT_EQ(RunJob(Job(kFormatDocx, {1, 2, 3})), kStateDone);
    // Page 1, whose conversion gave null, still reaches the writer, so pages 2 and 3 keep their
    // numbers.
    EXPECT_EQ(WrittenNumbers(), (std::vector<int>{1, 2, 3}));
}

// What page 2's conversion throws is never an empty page: the job fails with its reason (memory
// named when memory ran out), the writer drops what it has and nothing is published.
TEST_F(JobRunTest, WhatAPageConversionThrowsFailsTheJob) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*raise)();
        const char* reason;  // the start of the job's reason; null: any reason
    };
    const Case cases[] = {
        {"memory", [] { throw std::bad_alloc(); }, "out of memory while converting"},
        {"length", [] { throw std::length_error("vector"); }, nullptr},
        {"other", [] { throw std::runtime_error("broken pass"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh log, and with it a fresh worker, since the writers of the
        // previous worker still record into the old log.
        log_ = std::make_shared<WriterLog>();
        worker_ = std::make_unique<CConvertWorker>(status_.Callback(), RecordingWriters(log_));
        worker_->Prepare(&host_, programFolder_.string());
        int call = 0;
        worker_->SetPageConverter([&](CPdfConverter& converter, int, const PageInputs&) {
            // Page 1 is converted and written before the throw on page 2, which is why exactly one
            // page is expected below; page 3 must not be reached.
            if (++call == 2) c.raise();
            return converter.StartNewPage();
        });
        const CConvertJob job = Job(kFormatDocx, {1, 2, 3});
        EXPECT_EQ(RunJob(job), kStateFailed);
        EXPECT_EQ(WrittenNumbers(), (std::vector<int>{1}));
        EXPECT_EQ(log_->finishes, 0);
        EXPECT_FALSE(fs::exists(job.outputPath));
        const std::string reason = WorkerTestPeer::TakeReason(*worker_);
        EXPECT_FALSE(reason.empty());
        // A search with rfind from position 0 matches only at the start, so this tests the
        // beginning of the reason and leaves the rest of its text open.
        if (c.reason) EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << reason;
    }
}

// A job none of whose pages could be read names memory when memory kept them unread.
TEST_F(JobRunTest, AJobOfUnreadPagesNamesMemoryWhenItRanOut) {
    for (const bool memory : {false, true}) {
        SCOPED_TRACE(memory);
        worker_->SetPageConverter([memory](CPdfConverter& c, int, const PageInputs&) {
            CTextPage* page = c.StartNewPage();
            // The conversion returns a page here, so only these flags tell the job that nothing
            // was read. The first makes the job fail; the second changes the reason given.
            c.capture.pageUnread = true;
            c.capture.outOfMemory = memory;
            return page;
        });
        EXPECT_EQ(RunJob(Job(kFormatDocx, {1, 2})), kStateFailed);
        EXPECT_EQ(WorkerTestPeer::TakeReason(*worker_),
                  memory ? "out of memory while converting job_run_output.docx"
                         : "none of the pages could be read");
    }
}

// Cancel after the first or the second message of page k (0-based) of three.
struct CancelCase {
    int page;
    int message;  // 1 or 2
    std::vector<int> written;
};

class CancelDuringPages : public JobRunTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelDuringPages, StopsBeforeTheNextWriterCallAndEmptiesTheQueue) {
    const CancelCase c = GetParam();
    // Rebuilds the progress value the job reports at the wanted moment: for three pages the first
    // message of page 1 is (2 x 1 + 1) / 6 = 0.5. The callback compares with ==, so this must stay
    // the same float arithmetic as in the run.
    const float at = static_cast<float>(2 * c.page + c.message) / 6.0f;
    status_.onStatus = [this, at](const ConvertStatus& s) {
        if (s.state == kStateProgress && s.progress == at) worker_->Cancel();
    };
    // These two jobs are there only to be dropped. The running job is passed to RunJob directly,
    // so a pending count of 0 afterwards comes from the cancel and not from jobs having run.
    worker_->Enqueue({Job(kFormatDocx, {1}), Job(kFormatDocx, {2})});
    ASSERT_EQ(worker_->PendingJobCount(), 2u);

    EXPECT_EQ(RunJob(Job(kFormatDocx, {1, 2, 3})), kStateCancelled);
    EXPECT_EQ(WrittenNumbers(), c.written);
    EXPECT_EQ(log_->finishes, 0);
    EXPECT_EQ(worker_->PendingJobCount(), 0u);
    // The message that triggered the cancel must be the last progress reported.
    EXPECT_EQ(status_.Progress().back(), at);
}

// A page's first message comes before its write and its second after it: {1, 1} leaves page 1
// written, and {0, 2} does too. In {2, 2} all three pages are written at progress 1.0, yet the
// finish call must still not happen.
INSTANTIATE_TEST_SUITE_P(Pages, CancelDuringPages,
                         ::testing::Values(CancelCase{0, 1, {}}, CancelCase{1, 1, {1}},
                                           CancelCase{2, 1, {1, 2}}, CancelCase{0, 2, {1}},
                                           CancelCase{2, 2, {1, 2, 3}}));

// The running job answers one stop request: a cancel stays a cancel for it though the owner
// queues new jobs at once, and the new jobs are not stopped by it.
TEST_F(JobRunTest, OneStopRequestEndsTheRunningJobThoughNewJobsAreQueued) {
    status_.onStatus = [this](const ConvertStatus& s) {
        if (s.state != kStateProgress) return;
        // The order matters: Cancel empties the queue, so the new job has to be added after it.
        // The run must remember its own stop request, because Enqueue lets later jobs run again.
        worker_->Cancel();
        worker_->Enqueue({Job(kFormatDocx, {1})});
    };
    EXPECT_EQ(RunJob(Job(kFormatDocx, {1, 2, 3})), kStateCancelled);
    EXPECT_EQ(log_->finishes, 0);
    // Without this the callback would cancel the second run as well.
    status_.onStatus = nullptr;
    EXPECT_EQ(RunJob(Job(kFormatDocx, {1})), kStateDone);
}

// The layers below the worker read the job's stop request and note its write faults only
// through what they are handed: the new page and the writer's options.
TEST_F(JobRunTest, PagesAndWritersAreHandedTheJobsStopRequestAndFaultRecord) {
    // Both flags start at the opposite of the expected value, so the test also fails when the
    // converter is not called at all.
    bool pageStopBefore = true;
    bool pageStopAfter = false;
    worker_->SetPageConverter([&](CPdfConverter& c, int, const PageInputs& in) {
        CTextPage* made = c.StartNewPage(in.imageAreas);
        pageStopBefore = made->stop.Requested();
        worker_->Cancel();
        // The same page is asked again after the cancel: its stop token must follow the request
        // live and not hold the state from when the page was made.
        pageStopAfter = made->stop.Requested();
        return made;
    });
    EXPECT_EQ(RunJob(Job(kFormatDocx, {1})), kStateCancelled);
    EXPECT_FALSE(pageStopBefore);
    EXPECT_TRUE(pageStopAfter);

    // The owner's next batch lets jobs run again.
    worker_->Enqueue({Job(kFormatDocx, {1})});
    // Also replaces the converter above, which cancels on every page and would end this run before
    // the writer's finish call.
    RecordPageCalls(true);
    bool writerStopBefore = true;
    bool writerStopAfter = false;
    log_->onFinish = [&](const WriterOptions& options) {
        writerStopBefore = options.jobSignals.StopRequested();
        worker_->Cancel();
        writerStopAfter = options.jobSignals.StopRequested();
    };
    EXPECT_EQ(RunJob(Job(kFormatDocx, {1})), kStateCancelled);
    EXPECT_FALSE(writerStopBefore);
    EXPECT_TRUE(writerStopAfter);

    // A fault noted by the writer fails the job with its cause; the next job starts clean.
    worker_->Enqueue({Job(kFormatDocx, {1})});
    const std::string folder = programFolder_.string();
    log_->onFinish = [&](const WriterOptions& options) {
        // Noting the fault is enough to fail the job, as the recorder's finish result is left
        // alone. The expected reason names the folder of the path and not the file "part".
        options.jobSignals.NoteWriteFault(folder + "/part", ENOSPC);
    };
    EXPECT_EQ(RunJob(Job(kFormatDocx, {1})), kStateFailed);
    EXPECT_EQ(WorkerTestPeer::TakeReason(*worker_),
              "cannot write job_run_output.docx: no space left on the disk of " + folder);
    log_->onFinish = [](const WriterOptions& options) {
        // Each run gets a clean fault record; one carried over would fail this job for the last
        // one's full disk.
        EXPECT_FALSE(options.jobSignals.WriteFaultNoted());
    };
    EXPECT_EQ(RunJob(Job(kFormatDocx, {1})), kStateDone);
}

// A cancel that arrives during the finish call removes what the writer wrote.
struct OutputCase {
    OutputFormat format;
    bool folder;
};

class CancelAfterFinish : public JobRunTest, public ::testing::WithParamInterface<OutputCase> {
protected:
    void WriteOutputOnFinish(bool cancel) {
        // Writes to the path in the writer's options, since that is the one a writer is told to
        // fill.
        log_->onFinish = [this, cancel](const WriterOptions& job) {
            if (GetParam().folder) {
                // Folder outputs get a file inside, so removing them has to work on a folder that
                // is not empty.
                fs::create_directories(job.outputPath);
                std::ofstream(fs::path(job.outputPath) / "page1.jpg") << "data";
            } else {
                std::ofstream(job.outputPath) << "data";
            }
            // The cancel comes after the write, so there is output to remove when the job notices
            // it.
            if (cancel) worker_->Cancel();
        };
    }

    // Gives a path with nothing at it, so that what exists after the run was made by the run. The
    // path lies outside the program folder, and TearDown does not remove it.
    CConvertJob OutputJob() {
        CConvertJob job = Job(GetParam().format, {1, 2});
        // Each test may run in a process of its own at the same time as the others.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& ch : name) ch = ch == '/' ? '_' : ch;
        job.outputPath =
            (fs::path(::testing::TempDir()) / ("cancel_after_finish_" + name)).string();
        fs::remove_all(job.outputPath);
        return job;
    }
};

TEST_P(CancelAfterFinish, RemovesTheOutput) {
    WriteOutputOnFinish(true);
    const CConvertJob job = OutputJob();
    // A pending job shows that a cancel arriving as late as the finish call still empties the
    // queue.
    worker_->Enqueue({Job(kFormatDocx, {1})});
    EXPECT_EQ(RunJob(job), kStateCancelled);
    EXPECT_FALSE(fs::exists(job.outputPath));
    EXPECT_EQ(worker_->PendingJobCount(), 0u);
    // The finish call had already begun when the cancel came, so it is counted once, unlike a
    // cancel between pages.
    EXPECT_EQ(log_->finishes, 1);
}

TEST_P(CancelAfterFinish, KeepsTheOutputOfAJobThatWasNotCancelled) {
    WriteOutputOnFinish(false);
    const CConvertJob job = OutputJob();
    EXPECT_EQ(RunJob(job), kStateDone);
    EXPECT_TRUE(fs::exists(job.outputPath));
    // The fixture does not clean this path, so the test does it itself.
    fs::remove_all(job.outputPath);
}

INSTANTIATE_TEST_SUITE_P(Formats, CancelAfterFinish,
                         ::testing::Values(OutputCase{kFormatDocx, false},
                                           OutputCase{kFormatCsv, true},
                                           OutputCase{kFormatPageImages, true}));

// A document without pages has nothing to give in any format: the job fails with one message
// and no writer begins.
TEST_F(JobRunTest, AnEmptyPageListFailsAlikeInEveryFormat) {
    // Html is not in the list because this writer set has no writer for it, so such a job fails in
    // any case.
    for (OutputFormat format : {kFormatDocx, kFormatText, kFormatPageImages, kFormatXlsx,
                                kFormatCsv, kFormatPptx, kFormatEpub, kFormatRtf, kFormatDoc}) {
        EXPECT_EQ(RunJob(Job(format, {})), kStateFailed) << format;
        EXPECT_EQ(WorkerTestPeer::TakeReason(*worker_), "the document has no pages") << format;
    }
    // The failure comes before any progress message; callers learn of it from the state and the
    // reason.
    EXPECT_TRUE(status_.All().empty());
    EXPECT_TRUE(log_->begins.empty());
    EXPECT_TRUE(worker_->ScannedFiles().empty());
}

TEST_F(JobRunTest, FilesWithoutEditableTextAreListedExceptForOcrAndPageImages) {
    struct Case {
        OutputFormat format;
        bool ocr;
        bool withText;
        bool listed;
    };
    // A file is listed when its job finds no text, is not an OCR job and does not make page
    // images. The second row differs from the first only in having text.
    const Case cases[] = {{kFormatDocx, false, false, true},
                          {kFormatDocx, false, true, false},
                          {kFormatRtf, false, false, true},
                          {kFormatDocx, true, false, false},
                          {kFormatPageImages, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "format " << c.format << " ocr " << c.ocr);
        // The list outlives a job, so an entry from one case would be counted in the next.
        worker_->ClearScannedFiles();
        RecordPageCalls(c.withText);
        CConvertJob job = Job(c.format, {1, 2});
        job.ocr = c.ocr;
        EXPECT_EQ(RunJob(job), kStateDone);
        // Both pages of the job lack text, but the file is listed once.
        EXPECT_EQ(worker_->ScannedFiles().size(), c.listed ? 1u : 0u);
    }
}

TEST_F(JobRunTest, ADocumentThatDoesNotOpenFailsAndIsNotListedAsWithoutText) {
    // The encrypted file appears twice because a wrong password and an absent one must both fail.
    const struct {
        const char* file;
        const char* password;
    } cases[] = {{"no_such_file.pdf", ""},
                 {"converter_not_a_pdf.pdf", ""},
                 {"converter_rc4.pdf", "wrong"},
                 {"converter_rc4.pdf", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CConvertJob job = Job(kFormatDocx, {1, 2});
        job.inputPath = DataFile(c.file);
        job.userPassword = c.password;
        EXPECT_EQ(RunJob(job), kStateFailed);
    }
    EXPECT_TRUE(worker_->ScannedFiles().empty());
    EXPECT_TRUE(log_->pages.empty());
    EXPECT_EQ(log_->finishes, 0);
    EXPECT_TRUE(status_.All().empty());
}

// A job whose owner opened its file to count the pages converts that very document: the file
// is opened (and a damaged one repaired) once.
TEST_F(JobRunTest, ADocumentItsOwnerOpenedIsTheJobsOwnOpen) {
    std::vector<const pdf_document*> converted;
    worker_->SetPageConverter([&](CPdfConverter& c, int, const PageInputs& in) {
        converted.push_back(c.document);
        return c.StartNewPage(in.imageAreas);
    });
    const struct {
        const char* file;
        const char* user;
        const char* owner;
    } cases[] = {{"converter_base.pdf", "", ""},
                 {"converter_rc4.pdf", "user1", ""},
                 {"converter_rc4.pdf", "", "user1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CConvertJob job = Job(kFormatDocx, {1, 2});
        job.inputPath = DataFile(c.file);
        job.userPassword = c.user;
        job.ownerPassword = c.owner;
        OpenedPdf opened;
        // The job converts pages 1 and 2, so the document must have more than one.
        ASSERT_GT(opened.Open(job.inputPath, c.user, c.owner, StopToken()), 1);
        // The address has to be taken before the move, since opened no longer holds the document
        // afterwards.
        const pdf_document* document = opened.document();
        worker_->HandOver(std::move(opened));
        converted.clear();
        EXPECT_EQ(RunJob(job), kStateDone);
        // Both pages must come from the very document handed over; a second open would show a
        // different address.
        EXPECT_EQ(converted, (std::vector<const pdf_document*>{document, document}));
    }
}

// What was opened for one job is never another's: another file or password opens its own, and
// the next job after it too.
TEST_F(JobRunTest, ADocumentOpenedForAnotherJobIsDropped) {
    std::vector<const pdf_document*> converted;
    worker_->SetPageConverter([&](CPdfConverter& c, int, const PageInputs& in) {
        converted.push_back(c.document);
        return c.StartNewPage(in.imageAreas);
    });
    const struct {
        const char* file;
        const char* password;
        int state;
    } others[] = {{"converter_rc4.pdf", "", kStateFailed},      // needs its password
                  {"converter_rc4.pdf", "owner1", kStateDone},  // another password
                  {"converter_base.pdf", "", kStateDone}};      // another file
    for (const auto& other : others) {
        SCOPED_TRACE(other.file);
        OpenedPdf opened;
        // The handed document is opened with "user1", so each case below differs from it in the
        // password or in the file.
        ASSERT_GT(opened.Open(DataFile("converter_rc4.pdf"), "user1", "", StopToken()), 1);
        const pdf_document* handed = opened.document();
        worker_->HandOver(std::move(opened));
        CConvertJob job = Job(kFormatDocx, {1});
        job.inputPath = DataFile(other.file);
        job.userPassword = other.password;
        converted.clear();
        EXPECT_EQ(RunJob(job), other.state);
        // When the job fails to open its file nothing is converted, and the loop has nothing to
        // compare.
        for (const pdf_document* document : converted) EXPECT_NE(document, handed);
        // Nothing is left for the job after.
        job = Job(kFormatDocx, {1});
        job.inputPath = DataFile("converter_rc4.pdf");
        job.userPassword = "user1";
        converted.clear();
        EXPECT_EQ(RunJob(job), kStateDone);
        ASSERT_EQ(converted.size(), 1u);
        EXPECT_NE(converted[0], nullptr);
    }
}

TEST_F(JobRunTest, AJobWithoutAWriterFails) {
    // An empty writer set leaves this worker without a writer even for docx, which the fixture's
    // own worker can write.
    CConvertWorker bare(status_.Callback(), JobWriterSet{});
    bare.Prepare(&host_, "");
    EXPECT_EQ(WorkerTestPeer::RunJob(bare, Job(kFormatDocx, {1})), kStateFailed);
    EXPECT_EQ(RunJob(Job(kFormatHtml, {1})), kStateFailed);
    // The value 0 selects no writer either and must fail instead of falling through to some
    // default.
    EXPECT_EQ(RunJob(Job(static_cast<OutputFormat>(0), {1})), kStateFailed);
    EXPECT_TRUE(log_->pages.empty());
    EXPECT_TRUE(status_.All().empty());
    EXPECT_FALSE(bare.HasWriterFor(Job(kFormatDocx, {1})));
    EXPECT_TRUE(worker_->HasWriterFor(Job(kFormatDocx, {1})));
}

TEST_F(JobRunTest, AWriterThatCannotBeginOrFinishFailsTheJob) {
    log_->beginResult = false;
    EXPECT_EQ(RunJob(Job(kFormatDocx, {1})), kStateFailed);
    EXPECT_TRUE(log_->pages.empty());
    // The test's program folder has no templates: the reason names the missing folder.
    const std::string templates = (programFolder_ / "Resource" / "DocxRes").string();
    EXPECT_EQ(WorkerTestPeer::TakeReason(*worker_),
              "the program's templates are missing: " + templates);
    // Plain text does not depend on the templates, so the same failed begin is explained by the
    // temporary folder instead.
    EXPECT_EQ(RunJob(Job(kFormatText, {1})), kStateFailed);
    const std::string reason = WorkerTestPeer::TakeReason(*worker_);
    EXPECT_EQ(reason.rfind("cannot set up the output's parts in the temporary folder ", 0), 0u)
        << reason;
    log_->beginResult = true;
    log_->finishResult = false;
    EXPECT_EQ(RunJob(Job(kFormatDocx, {1})), kStateFailed);
    // The page was written before the finish call failed, so this run gets further than the two
    // above.
    EXPECT_EQ(log_->pages.size(), 1u);
    EXPECT_TRUE(worker_->ScannedFiles().empty());
}

TEST_F(JobRunTest, EachFormatGoesToItsWriter) {
    // OCR moves docx, rtf and doc to another slot. Text and page images use kSlotWordOcr even
    // without OCR. For xlsx and csv the table method decides: 1 selects the border sheet, while 0
    // and 2 select the structure sheet.
    const struct {
        OutputFormat format;
        bool ocr;
        int tableMethod;
        WriterSlot slot;
    } cases[] = {
        {kFormatDocx, false, 0, kSlotWordText},      {kFormatDocx, true, 0, kSlotWordOcr},
        {kFormatText, false, 0, kSlotWordOcr},       {kFormatPageImages, false, 0, kSlotWordOcr},
        {kFormatPptx, false, 0, kSlotPptx},          {kFormatXlsx, false, 1, kSlotBorderSheet},
        {kFormatCsv, false, 1, kSlotBorderSheet},    {kFormatXlsx, false, 2, kSlotStructureSheet},
        {kFormatCsv, false, 0, kSlotStructureSheet}, {kFormatEpub, false, 0, kSlotEpub},
        {kFormatRtf, false, 0, kSlotRtfText},        {kFormatDoc, false, 0, kSlotRtfText},
        {kFormatRtf, true, 0, kSlotRtfOcr},          {kFormatDoc, true, 0, kSlotRtfOcr}};
    RecordPageCalls();
    for (const auto& c : cases) {
        CConvertJob job = Job(c.format, {1});
        job.ocr = c.ocr;
        job.tableMethod = c.tableMethod;
        // The choice is checked twice, once as the function's result and once by the writer that
        // actually begins, so the run cannot use a rule of its own.
        EXPECT_EQ(SelectWriterSlot(job), c.slot) << "format " << c.format;
        log_->begins.clear();
        EXPECT_EQ(RunJob(job), kStateDone);
        EXPECT_EQ(log_->begins, std::vector<WriterSlot>{c.slot}) << "format " << c.format;
    }
}

TEST_F(JobRunTest, TableDetectionAndPageKeepingFollowTheFormat) {
    // The structure sheet cases (xlsx with 2, csv with 0) switch table detection off and are the
    // ones that keep earlier pages. Epub detects tables only when they are to become images, but
    // drops earlier pages either way.
    const struct {
        OutputFormat format;
        int tableMethod;
        bool tableAsImage;
        bool tableFlag;
        bool dropPrevious;
    } cases[] = {{kFormatDocx, 0, false, true, true},   {kFormatXlsx, 1, false, true, true},
                 {kFormatXlsx, 2, false, false, false}, {kFormatCsv, 0, false, false, false},
                 {kFormatCsv, 1, false, true, true},    {kFormatEpub, 0, false, false, true},
                 {kFormatEpub, 0, true, true, true},    {kFormatPptx, 0, false, true, true}};
    RecordPageCalls();
    for (const auto& c : cases) {
        calls_.clear();
        CConvertJob job = Job(c.format, {2});
        job.tableMethod = c.tableMethod;
        job.epubTableAsImage = c.tableAsImage;
        EXPECT_EQ(RunJob(job), kStateDone);
        ASSERT_EQ(calls_.size(), 1u);
        EXPECT_EQ(calls_[0].tableFlag, c.tableFlag) << "format " << c.format;
        EXPECT_EQ(calls_[0].dropPreviousPage, c.dropPrevious) << "format " << c.format;
    }
}

TEST_F(JobRunTest, OcrTurnsThePageBackByItsRotation) {
    host_.rotations = {{1, 90}, {2, 270}, {3, 0}, {4, 180}};
    RecordPageCalls();
    CConvertJob job = Job(kFormatDocx, {1, 2, 3, 4});
    job.ocr = true;
    EXPECT_EQ(RunJob(job), kStateDone);
    std::vector<int> rotations;
    for (const PageCall& call : calls_) rotations.push_back(call.rotation);
    // The turn is (360 - rotation) % 360: 90 gives 270, 270 gives 90, and 0 and 180 stay. Only the
    // pages at 90 and 270 can tell turning back from turning the same way again.
    EXPECT_EQ(rotations, (std::vector<int>{270, 90, 0, 180}));

    calls_.clear();
    // The host still reports the same rotations, so the zeros below come from the job not being an
    // OCR job.
    job.ocr = false;
    EXPECT_EQ(RunJob(job), kStateDone);
    // Other jobs do not turn their pages: the rotation is an input of each page, not left over.
    for (const PageCall& call : calls_) EXPECT_EQ(call.rotation, 0);
}

// A language without data fails the job before anything is opened or written; jobs that read
// no page (page images) do not need it.
TEST_F(JobRunTest, AnOcrLanguageWithoutDataFailsTheJob) {
    RecordPageCalls();
    CConvertJob job = Job(kFormatDocx, {1});
    job.ocr = true;
    job.ocrLanguage = "fra";
    EXPECT_EQ(RunJob(job), kStateFailed);
    const std::string message = WorkerTestPeer::TakeReason(*worker_);
    EXPECT_NE(message.find("no OCR language data for \"fra\""), std::string::npos) << message;
    EXPECT_TRUE(calls_.empty());
    EXPECT_TRUE(log_->begins.empty());

    // OCR is still on and the language still "fra"; only the format has changed.
    job.format = kFormatPageImages;
    EXPECT_EQ(RunJob(job), kStateDone);
    job.format = kFormatDocx;
    job.ocrLanguage = "eng";
    EXPECT_EQ(RunJob(job), kStateDone);
}

// Sets up page 2 with one table area and one image area, and adds areas of page 3 to the same
// list, so that tests can see whether a job filters by page.
class PageAreasTest : public JobRunTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, because RecordPageCalls needs the worker it creates.
        JobRunTest::SetUp();
        auto area = [this](int page, int kind) {
            // Each area is allocated on its own, so the plain pointers given to the host stay
            // valid when the vector grows.
            owned_.push_back(std::make_unique<CMarkedArea>());
            owned_.back()->page = page;
            owned_.back()->kind = kind;
            return owned_.back().get();
        };
        table2_ = area(2, nsPDFData::kAreaTable);
        image2_ = area(2, nsPDFData::kAreaImage);
        table3_ = area(3, nsPDFData::kAreaTable);
        image3_ = area(3, nsPDFData::kAreaImage);
        host_.areas[2] = {table2_, image2_, table3_, image3_};
        RecordPageCalls();
    }

    // The returned reference points into calls_, and another run may move its elements. Read it
    // before calling this again.
    const PageCall& RunPageTwo(bool honourAutoDetect, int autoDetect, bool ocr = false) {
        host_.autoDetect[2] = autoDetect;
        CConvertJob job = Job(kFormatDocx, {2});
        job.honourAutoDetect = honourAutoDetect;
        job.ocr = ocr;
        job.userFont = L"Carlito";
        EXPECT_EQ(RunJob(job), kStateDone);
        return calls_.back();
    }

    std::vector<std::unique_ptr<CMarkedArea>> owned_;
    CMarkedArea* table2_ = nullptr;
    CMarkedArea* image2_ = nullptr;
    CMarkedArea* table3_ = nullptr;
    CMarkedArea* image3_ = nullptr;
};

TEST_F(PageAreasTest, AutoDetectPagesDropTableAreasButKeepImageAreas) {
    const PageCall& call = RunPageTwo(true, 1);
    EXPECT_TRUE(call.tableAreas.empty());
    // Auto-detection replaces only the marked tables; the image area of page 2 stays, and that of
    // page 3 is filtered out.
    EXPECT_EQ(call.imageAreas, Ids({image2_}));
    EXPECT_FALSE(call.useUserTableAreas);
    EXPECT_EQ(call.userFont, L"Carlito");
}

TEST_F(PageAreasTest, MarkedPagesUseTheirOwnTableAreas) {
    // Marked tables count in two cases: the page has auto-detection off, or the job does not
    // honour the page's setting.
    for (auto [honour, autoDetect] : {std::pair{true, 0}, std::pair{false, 1}}) {
        const PageCall& call = RunPageTwo(honour, autoDetect);
        EXPECT_EQ(call.tableAreas, Ids({table2_}));
        EXPECT_EQ(call.imageAreas, Ids({image2_}));
        EXPECT_TRUE(call.useUserTableAreas);
    }
    EXPECT_EQ(host_.fileIndexes.back(), 2);  // the job's file id less one
}

TEST_F(PageAreasTest, OcrPagesTakeEveryAreaByItsKind) {
    const PageCall& call = RunPageTwo(true, 1, true);
    // With OCR neither filter applies: page 3's areas are kept, and the auto-detect setting does
    // not drop the tables.
    EXPECT_EQ(call.tableAreas, Ids({table2_, table3_}));
    EXPECT_EQ(call.imageAreas, Ids({image2_, image3_}));
}

// The reasons of a failed job are words only: telling the temporary folder's name makes no
// private folder there and sweeps nothing, even an ended owner's folder. In a child process
// that has no private folder yet (TMPDIR is read when one is made).
TEST(JobOutputMessages, MakeNoTemporaryFolderAndSweepNothing) {
    const fs::path tmp =
        fs::path(::testing::TempDir()) / ("messages_tmp_" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    // Named as the folder of an owner long ended (process 1 never started at tick 1).
    const std::string ended =
        "paginor-1-1-" + OwnerTag().substr(OwnerTag().rfind('-') + 1) + "-abcdef";
    fs::create_directories(tmp / ended);
    // TMPDIR and the private folder belong to the whole process, so trying them in a child leaves
    // the other tests untouched.
    const pid_t child = ::fork();
    if (child == 0) {
        // The child inherits a private folder that an earlier test may have made, and then the new
        // TMPDIR would have no effect; code 2 reports that. Leaving through _exit keeps the child
        // from running the test program's exit handlers.
        if (!CurrentTempRoot().empty()) ::_exit(2);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        // The three reasons are joined, so finding the temporary folder's name in the text shows
        // that at least one of them told it.
        const std::string reasons =
            WriteFaultReason({ENOSPC, tmp.string() + "/x"}, "out.docx", "/nowhere") +
            WorkFolderFailureReason() + WriterStartFailureReason(kFormatDocx, "/nowhere");
        const bool told = reasons.find(tmp.string()) != std::string::npos;
        ::_exit(told && CurrentTempRoot().empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "this process made its private folder already";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tmp)) names.push_back(entry.path().filename());
    // Exactly the ended owner's folder is left: a second name would mean a private folder was
    // made, and an empty list that the old one was swept.
    EXPECT_EQ(names, std::vector<std::string>{ended});
    fs::remove_all(tmp);
}

}  // namespace
