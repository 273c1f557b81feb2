// What the choices made in the window do to a conversion: each option dialog's values, the
// OCR choice and the page range reach the writer of the next job (seen by recording writers),
// and with this build's writers every offered format gets its extension or folder.

#include <filesystem>

#include "commands_fixture.h"
#include "worker/worker_fakes.h"

using namespace apptest;

namespace {

using OptionJobsTest = CommandsFixture;

// One round of the first test: a format to pick, the answers to queue, the buttons to press, an
// optional page range, and the check run on the options the writer received. A null range leaves
// the page-range edit untouched.
struct Choice {
    const char* name;
    int entry;                               // of the format combo
    std::vector<testkit::UiAnswer> dialogs;  // answers to Option, then OCR Option
    std::vector<int> buttons;                // pressed in this order
    const char* range;                       // typed into the page-range edit, or null
    std::function<void(const WriterOptions&)> check;
};

TEST_F(OptionJobsTest, TheDialogsChoicesReachTheNextJob) {
    // Builds an accepted dialog answer whose map pairs a control id with the value to put in it.
    auto ok = [](std::map<std::string, std::string> fill) {
        return CommandsFixture::Dialog(QDialog::Accepted, std::move(fill));
    };
    const Choice choices[] = {
        {"xlsx",
         4,
         {ok({{"id1149", "1"}, {"id1052", "1"}, {"id1056", "1"}, {"id1152", "1"}})},
         {1016},
         nullptr,
         [](const WriterOptions& o) {
             EXPECT_EQ(o.format, kFormatXlsx);
             EXPECT_EQ(o.tableMethod, 1);
             // Three of the four slots are switched on by the answers; the fourth must stay 0.
             EXPECT_EQ(o.sheetOptions, (std::array<uint8_t, 4>{1, 1, 1, 0}));
         }},
        {"csv",
         5,
         {ok({{"id1150", "1"}, {"id1053", "1"}})},
         {1016},
         "2-3",
         [](const WriterOptions& o) {
             EXPECT_EQ(o.format, kFormatCsv);
             EXPECT_EQ(o.tableMethod, 2);
             EXPECT_EQ(o.sheetOptions[0], 0);
             // The typed "2-3" arrives expanded into single page numbers, not as a range.
             EXPECT_EQ(o.pages, (std::vector<int32_t>{2, 3}));
         }},
        {"txt",
         7,
         {ok({{"id1115", "1"}})},
         {1016},
         nullptr,
         [](const WriterOptions& o) {
             EXPECT_EQ(o.format, kFormatText);
             EXPECT_TRUE(o.showPageNumber);
         }},
        {"epub",
         6,
         {ok({{"id1178", "0"}, {"id1179", "1"}, {"id1180", "0"}})},
         {1016},
         nullptr,
         [](const WriterOptions& o) {
             EXPECT_EQ(o.format, kFormatEpub);
             EXPECT_FALSE(o.epubBlankLines);
             EXPECT_TRUE(o.epubKeepImages);
             EXPECT_FALSE(o.epubTableAsImage);
         }},
        {"jpeg",
         8,
         {ok({{"id1097", "150"}})},
         {1016},
         "1,5",
         [](const WriterOptions& o) {
             EXPECT_EQ(o.format, kFormatPageImages);
             // The writer is expected to get 144 for the answer 150, so the value does not pass
             // through unchanged.
             EXPECT_EQ(o.imageSize, 144);
             EXPECT_EQ(o.pages, (std::vector<int32_t>{1, 5}));
         }},
        {"rtf with OCR",
         2,
         {ok({{"id1101", "1"}, {"id1103", "2"}})},
         {1063},
         "1",
         [](const WriterOptions& o) {
             EXPECT_EQ(o.format, kFormatRtf);
             EXPECT_TRUE(o.ocr);
             // The answer "2" for id1103 must arrive as a language code, not as the number.
             EXPECT_EQ(o.ocrLanguage, "fra");
         }},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        // A fresh log for each round, so the count checked below covers this round's job alone.
        auto log = std::make_shared<workertest::WriterLog>();
        Open(workertest::RecordingWriters(log));
        AddByDialog({Input("converter_base.pdf", "a.pdf")});
        ChooseFormat(c.entry);
        // Answers are queued before the clicks, because the dialogs those clicks open take them
        // from the queue.
        for (const testkit::UiAnswer& answer : c.dialogs) ui_.Script(answer);
        for (int id : c.buttons) Click(id);
        if (c.range) {
            RangeEdit().setText(c.range);
            // Setting the text does not move the focus, so the handler for leaving the edit is
            // called directly.
            dialog_->OnPageRangeKillFocus();
        }
        Click(1003);
        ASSERT_TRUE(WaitUntilIdle());
        // An answer left over would mean that an expected dialog never opened.
        EXPECT_EQ(ui_.Unused(), 0u);
        std::lock_guard<std::mutex> lock(log->mutex);
        // This must stop the test on failure, since the next line reads the first entry.
        ASSERT_EQ(log->options.size(), 1u);
        c.check(log->options[0]);
        dialog_.reset();
    }
}

TEST_F(OptionJobsTest, EachOfferedFormatGetsItsExtensionOrFolder) {
    // A trailing slash marks a folder. The order matters: entry 5 creates the folder "a", so entry
    // 8, writing to the same place, gets "a(1)".
    const std::pair<int, const char*> outputs[] = {
        {0, "a.docx"}, {1, "a.doc"},  {2, "a.rtf"}, {3, "a.pptx"}, {4, "a.xlsx"},
        {5, "a/"},     {6, "a.epub"}, {7, "a.txt"}, {8, "a(1)/"},
    };
    Open(MakeJobWriterSet());
    // The file is added once and converted again in every round, so row 0 and item 1 stay the same
    // file throughout.
    AddByDialog({Input("converter_base.pdf", "a.pdf")});
    dialog_->ShowFaqOnOpen = 0;
    for (const auto& [entry, output] : outputs) {
        SCOPED_TRACE(output);
        ChooseFormat(entry);
        Click(1003);
        ASSERT_TRUE(WaitUntilIdle());
        std::string name = output;
        const bool folder = name.back() == '/';
        // The slash is only this table's marker: "a(1)/" is looked up as "a(1)" in the list and on
        // disk.
        if (folder) name.pop_back();
        EXPECT_EQ(List().CellText(0, kColOutput).toStdString(), name);
        EXPECT_EQ(Item(1).Status, kFileConverted);
        const std::filesystem::path path = std::filesystem::path(out_) / name;
        EXPECT_EQ(Item(1).OutputPath, path.string());
        if (folder) {
            EXPECT_TRUE(std::filesystem::is_directory(path));
            // The folder alone is not enough; the conversion must have put something in it.
            EXPECT_FALSE(std::filesystem::is_empty(path));
        } else {
            EXPECT_TRUE(std::filesystem::is_regular_file(path));
            EXPECT_GT(std::filesystem::file_size(path), 0u);
        }
    }
}

}  // namespace
