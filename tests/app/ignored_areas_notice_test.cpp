// Marked table areas that a batch would leave unused are told before it starts: an area drawn
// while DOCX was chosen, then Excel (tables from the data's structure) chosen and Convert
// pressed, brings the notice the area editor shows, once for the whole batch, and its choice
// goes into the jobs (seen by recording writers).

#include <QLabel>

#include <map>
#include <memory>

#include "app/user_settings.h"
#include "commands_fixture.h"
#include "model/text_items.h"
#include "preview_mouse.h"
#include "worker/worker_fakes.h"

using namespace apptest;

namespace {

class IgnoredAreasNotice : public CommandsFixture {
protected:
    void SettlePreview() {
        for (int round = 0; round < 3; ++round) {
            dialog_->Core()->Rendering().thread.WaitIdle(60);
            QApplication::processEvents();
        }
    }
    int Notices() const {
        int count = 0;
        for (const std::string& asked : Asked()) count += asked == "box:Notice:";
        return count;
    }
    // The table method each job's writer was given, by the input's name.
    std::map<std::wstring, int> Methods(workertest::WriterLog& log) {
        std::lock_guard<std::mutex> lock(log.mutex);
        std::map<std::wstring, int> methods;
        for (const WriterOptions& options : log.options)
            methods[options.title] = options.tableMethod;
        log.options.clear();
        return methods;
    }
};

TEST_F(IgnoredAreasNotice, ComesOnceABatchAndItsChoiceGoesIntoTheJobs) {
    struct Case {
        const char* name;
        int answer;
        int method;         // of the files with areas, after the answer
        int secondNotices;  // a second batch asks again unless the areas are now read
    };
    const Case cases[] = {
        {"OK: tables by their borders", kUiOk, 1, 0},
        {"Cancel: tables by structure", kUiCancel, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The user's choice so far: tables by structure, as a fresh user has it.
        WriteTableDetectMethod(2);
        auto log = std::make_shared<workertest::WriterLog>();
        Open(workertest::RecordingWriters(log));
        AddByDialog({Input("tables/structure_invoice.pdf", "invoice.pdf"),
                     Input("converter_base.pdf", "b.pdf"), Input("converter_base.pdf", "c.pdf")});
        SettlePreview();

        // The invoice's table drawn while DOCX is chosen: no notice then.
        PreviewMouse mouse(*dialog_);
        mouse.Drag(mouse.At(44.3f, 75.0f), mouse.At(462.9f, 188.3f));
        ASSERT_EQ(Item(1).PageAreas[0].size(), 1u);
        // b has an area too, as table detection leaves one; c has none.
        auto* area = new nsPDFData::CMarkedArea;
        area->page = 2;
        area->x = area->y = 50;
        area->w = area->h = 100;
        Item(2).AddAreaToPage(area);
        ChooseFormat(4);  // Excel, for every file
        SetFormat(2, kFormatCsv);
        EXPECT_EQ(Notices(), 0);

        ui_.Script(Box(c.answer));
        Click(1003);
        ASSERT_TRUE(WaitUntilIdle());
        EXPECT_EQ(Notices(), 1) << "once for the batch of two such files";
        EXPECT_EQ(Methods(*log), (std::map<std::wstring, int>{
                                     {L"invoice", c.method}, {L"b", c.method}, {L"c", 2}}));
        EXPECT_EQ(dialog_->ReadTableDetectMethod(), c.method) << "the stored choice";

        if (c.secondNotices) ui_.Script(Box(c.answer));
        Click(1003);
        ASSERT_TRUE(WaitUntilIdle());
        EXPECT_EQ(Notices(), 1 + c.secondNotices);
        EXPECT_EQ(Methods(*log).size(), 3u);
        EXPECT_EQ(ui_.Unused(), 0u);
        dialog_.reset();
        ui_ = testkit::RecordingUi();
    }
}

}  // namespace
