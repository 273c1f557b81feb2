// Packages packed here open in their real consumers.

#include <gtest/gtest.h>

#include "support/checkout_paths.h"
#include "zip/package_assembly.h"
#include "zip/zip_test_files.h"

using namespace ziptest;

namespace {

const std::string kData = std::string(PAGINOR_SOURCE_DIR) + "/tests/zip/data";

// Needs Java and the epubcheck jar at the path below. TieredStopAtLevel=1 keeps the JVM to its
// quick compiler, which suits a short run.
TEST(PackageConsumers, EpubPassesEpubcheck) {
    ScratchFolder scratch;
    const std::string book = scratch / "book.epub";
    ASSERT_EQ(ZipFolder(book, kData + "/epub_tree", {}), 0);
    CommandResult check =
        RunCommand("java -XX:TieredStopAtLevel=1 -jar /usr/bin/epubcheck " + Quote(book));
    EXPECT_EQ(check.code, 0) << check.output;
    // The report is searched as well, so an error that did not change the exit code would still
    // fail the test.
    EXPECT_EQ(check.output.find("ERROR"), std::string::npos) << check.output;
}

TEST(PackageConsumers, DocxFromTemplateOpensInLibreOffice) {
    ScratchFolder scratch;
    const std::string tree = scratch / "TempCreateDir";
    // WriteFile does not create folders, so word is made here, and the template is then copied
    // into a tree that already exists.
    MakeFolder(tree + "/word");
    CopyTemplateTree(kData + "/docx_template", tree, {});
    WriteFile(tree + "/word/document.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
              "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
              "main\"><w:body><w:p><w:r><w:t>Packed by the archive writer.</w:t></w:r></w:p>"
              "</w:body></w:document>");
    const std::string docx = scratch / "packed.docx";
    ASSERT_EQ(ZipFolder(docx, tree, {}), 0);

    // The profile lies in the scratch folder, so the run shares no settings or lock with another
    // office instance and its files are removed at the end.
    CommandResult convert = RunCommand("soffice --headless -env:UserInstallation=file://" +
                                       scratch.Path() + "/profile --convert-to txt --outdir " +
                                       Quote(scratch / "out") + " " + Quote(docx));
    EXPECT_EQ(convert.code, 0) << convert.output;
    // ReadText gives an empty string for a missing file, so a conversion that exits with 0 but
    // writes nothing fails here.
    EXPECT_NE(ReadText(scratch / "out/packed.txt").find("Packed by the archive writer."),
              std::string::npos)
        << convert.output;
}

}  // namespace
