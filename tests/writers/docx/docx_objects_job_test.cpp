/*
 * Drives CDocxWriter through Begin, WritePage and Finish on small hand-built pages, then judges
 * the file it leaves on disk. Settings and Page supply the inputs, and the fixture's two temporary
 * folders hold the job's workings and its results. One test hands the package to an external
 * checker, looks into its zip entries and reads the table back with python-docx. The other
 * compares a document written alone with one written while a second job is open.
 */
#include <gtest/gtest.h>

#include <memory>

#include "docx_test_files.h"
#include "model/output_format.h"
#include "support/checkout_paths.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "writers/docx/docx_writer.h"

namespace {

using namespace testkit;
using docxtest::TempFolder;

// Whole jobs with tables, drawings, pictures and text boxes, in both variants: the package
// checker accepts them and python-docx reads the tables' grids.
class DocxObjectsJob : public ::testing::TestWithParam<DocxVariant> {
protected:
    DocxJobSettings Settings() {
        DocxJobSettings s;
        s.format = kFormatDocx;
        s.outputPath = out / "out.docx";
        s.workFolder = work.path();
        s.programFolder = docxtest::SourceFolder();
        s.pages = {1, 2};
        s.measureText = FakeMeasure;
        return s;
    }

    static std::unique_ptr<CTextPage> Page(bool withTable) {
        PageBuilder b;
        b.AddGraphic(MakeFilledRect(300, 500, 50, 20, {255, 255, 0}, 1));
        b.AddGraphic(MakeLinePath(72, 700, 540, 700, 1, {}, 2));
        b.AddImage(MakeJpegImage(72, 600, 40, 30, 3));
        b.AddTextBox(MakeTextBox(MakeTextLine(L"boxed words", 400, 60), 0));
        b.AddItem(MakeContainer(kKindBlock,
                                {MakeContainer(kKindParagraph, {MakeTextLine(L"intro", 72, 72)})}));
        if (withTable) {
            // Four row edges and three column edges give three rows by two columns. The ready-made
            // cells are deleted and the list emptied, so that no dangling pointer stays beside the
            // merged layout built below.
            CLogicTable* t = MakeGridTable({100, 120, 140, 160}, {72, 172, 272}, true);
            for (auto* c : t->cells) delete c;
            t->cells.clear();
            // Rows 1 to 2 of column 1, as first row, first column, last row, last column.
            LogicTableCell* merged = AddCell(*t, 1, 1, 2, 1);
            merged->content = MakeTextLine(L"merged", 74, 102);
            merged->fillValue = 255;
            merged->fillRed = 240;
            for (int r = 1; r <= 3; ++r) {
                AddCell(*t, r, 2, r, 2)->content =
                    MakeTextLine(L"cell" + std::to_wstring(r), 174, 82 + 20 * r);
                for (int s = 0; s < 4; ++s) t->cells.back()->borders.sides[s].lineValue = 255;
                for (int s = 0; s < 4; ++s) t->cells.back()->borders.widths[s] = 0.5f;
            }
            // A cell without content completes the grid; it reads back as the empty text between
            // "cell2" and "cell3".
            AddCell(*t, 3, 1, 3, 1);
            b.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {t})}));
        }
        return b.Release();
    }

    TempFolder work;
    TempFolder out;
};

TEST_P(DocxObjectsJob, PackageHoldsTablesDrawingsAndPictures) {
    CDocxWriter writer(GetParam());
    ASSERT_TRUE(writer.Begin(Settings()));
    auto first = Page(true);
    writer.WritePage(*first, 1);
    // Without a table, so the whole document must count exactly one.
    auto second = Page(false);
    writer.WritePage(*second, 2);
    ASSERT_TRUE(writer.Finish());
    const std::string path = out / "out.docx";
    std::string report;
    // Error output is folded into the report, so a script that crashes also breaks the check for
    // an empty report.
    const int rc = docxtest::Run(
        std::string("/usr/bin/python3 ") + CHECK_PACKAGE + " --kind docx '" + path + "' 2>&1",
        &report);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(report, "");
    const std::string document = docxtest::ZipEntry(path, "word/document.xml");
    // Each page brings one picture, hence two references.
    EXPECT_NE(document.find("<v:imagedata r:id=\"rId7\""), std::string::npos);
    EXPECT_NE(document.find("<v:imagedata r:id=\"rId8\""), std::string::npos);
    EXPECT_NE(docxtest::ZipEntry(path, "word/media/image/8.jpeg"), "");
    EXPECT_NE(document.find("fillcolor=\"#ffff00\""), std::string::npos);
    std::string grid;
    // The script sits inside double quotes on the shell's command line, so it may use only single
    // quotes itself.
    const std::string script =
        "import docx,sys\n"
        "t=docx.Document(sys.argv[1]).tables\n"
        "print(len(t),len(t[0].rows),len(t[0].columns))\n"
        "print('|'.join(c.text.strip() for r in t[0].rows for c in r.cells))\n";
    ASSERT_EQ(docxtest::Run("/usr/bin/python3 -c \"" + script + "\" '" + path + "' 2>&1", &grid), 0)
        << grid;
    // One table, 3 rows, 2 columns. python-docx gives a merged cell again at each grid position it
    // covers, so "merged" opens both the first and second rows.
    EXPECT_EQ(grid, "1 3 2\nmerged|cell1|merged|cell2||cell3\n");
}

// A job reads its own text measure: a second job begun with another one while the first is
// still writing changes nothing in the first's document.
TEST_P(DocxObjectsJob, AJobWritesTheSameDocumentAloneAndBesideAnother) {
    const auto line = [] {
        PageBuilder b;
        b.AddItem(MakeContainer(
            kKindBlock, {MakeContainer(kKindParagraph,
                                       {MakeTextLine(L"several words measured here", 72, 72)})}));
        return b.Release();
    };
    TempFolder otherWork;
    const auto document = [&](const std::string& name, bool measured) {
        DocxJobSettings s = Settings();
        s.outputPath = out / name;
        s.pages = {1};
        if (!measured) {
            s.measureText = nullptr;
            s.workFolder = otherWork.path();  // each job packs in a folder of its own
        }
        return s;
    };
    CDocxWriter alone(GetParam());
    ASSERT_TRUE(alone.Begin(document("alone.docx", true)));
    // The page is a temporary that dies with this statement, before Finish runs.
    alone.WritePage(*line(), 1);
    // Finished before the next job begins, as both use the same work folder.
    ASSERT_TRUE(alone.Finish());

    CDocxWriter job(GetParam());
    CDocxWriter other(GetParam());
    ASSERT_TRUE(job.Begin(document("job.docx", true)));
    // Begun last and written first, so a measure shared between writers would be this job's by the
    // time the first writes its page.
    ASSERT_TRUE(other.Begin(document("other.docx", false)));
    other.WritePage(*line(), 1);
    job.WritePage(*line(), 1);
    ASSERT_TRUE(other.Finish());
    ASSERT_TRUE(job.Finish());
    const std::string expected = docxtest::ZipEntry(out / "alone.docx", "word/document.xml");
    // Two empty entries would compare equal and prove nothing.
    ASSERT_NE(expected, "");
    EXPECT_EQ(docxtest::ZipEntry(out / "job.docx", "word/document.xml"), expected);
    if (GetParam() == DocxVariant::kOcrPages) {
        // The measure shapes this variant's runs, so the other job's document differs.
        EXPECT_NE(docxtest::ZipEntry(out / "other.docx", "word/document.xml"), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(BothVariants, DocxObjectsJob,
                         ::testing::Values(DocxVariant::kTextPages, DocxVariant::kOcrPages));

}  // namespace
