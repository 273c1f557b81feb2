#include <gtest/gtest.h>

#include <memory>

#include "docx_test_files.h"
#include "model/output_format.h"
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
            CLogicTable* t = MakeGridTable({100, 120, 140, 160}, {72, 172, 272}, true);
            for (auto* c : t->cells) delete c;
            t->cells.clear();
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
    auto second = Page(false);
    writer.WritePage(*second, 2);
    ASSERT_TRUE(writer.Finish());
    const std::string path = out / "out.docx";
    std::string report;
    const int rc = docxtest::Run(
        std::string("/usr/bin/python3 ") + CHECK_PACKAGE + " --kind docx '" + path + "' 2>&1",
        &report);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(report, "");
    const std::string document = docxtest::ZipEntry(path, "word/document.xml");
    EXPECT_NE(document.find("<v:imagedata r:id=\"rId7\""), std::string::npos);
    EXPECT_NE(document.find("<v:imagedata r:id=\"rId8\""), std::string::npos);
    EXPECT_NE(docxtest::ZipEntry(path, "word/media/image/8.jpeg"), "");
    EXPECT_NE(document.find("fillcolor=\"#ffff00\""), std::string::npos);
    std::string grid;
    const std::string script =
        "import docx,sys\n"
        "t=docx.Document(sys.argv[1]).tables\n"
        "print(len(t),len(t[0].rows),len(t[0].columns))\n"
        "print('|'.join(c.text.strip() for r in t[0].rows for c in r.cells))\n";
    ASSERT_EQ(docxtest::Run("/usr/bin/python3 -c \"" + script + "\" '" + path + "' 2>&1", &grid), 0)
        << grid;
    EXPECT_EQ(grid, "1 3 2\nmerged|cell1|merged|cell2||cell3\n");
}

INSTANTIATE_TEST_SUITE_P(BothVariants, DocxObjectsJob,
                         ::testing::Values(DocxVariant::kTextPages, DocxVariant::kOcrPages));

}  // namespace
