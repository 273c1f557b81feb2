// The page tree loaded once when a converter opens a document: page N is then found without a
// walk from the root, and every page is the page the walk finds, for flat and nested trees; a
// tree whose counts are wrong keeps the walk.

#include <gtest/gtest.h>

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/document/engine_document.h"
#include "engine/document/pdf_converter.h"

namespace {

// A PDF whose page tree is written as a spec: "[" opens a tree node, "]" closes it, "P" is a
// page, "D" the page before it once more; "!" right after "[" makes the node's /Count one too
// many, "?" leaves its /Type out.
// Page n (from 0) is 100 + n points wide, so a page found tells which it is.
class TreePdf {
public:
    explicit TreePdf(const std::string& spec) : spec_(spec) {
        objects_.push_back("<< /Type /Catalog /Pages 2 0 R >>");
        size_t at = 0;
        Node(at, 0);
    }

    std::string Bytes() const {
        std::string pdf = "%PDF-1.4\n";
        std::vector<size_t> offsets;
        for (size_t i = 0; i < objects_.size(); ++i) {
            offsets.push_back(pdf.size());
            pdf += std::to_string(i + 1) + " 0 obj\n" + objects_[i] + "\nendobj\n";
        }
        const size_t xref = pdf.size();
        pdf += "xref\n0 " + std::to_string(objects_.size() + 1) + "\n0000000000 65535 f \n";
        for (size_t offset : offsets) {
            char line[32];
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
            pdf += line;
        }
        pdf += "trailer\n<< /Size " + std::to_string(objects_.size() + 1) +
               " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return pdf;
    }

    int pages() const { return pages_; }

private:
    // Writes the node opened at spec_[at] with the given parent (0: none); returns its number
    // and leaves `at` after its closing bracket.
    int Node(size_t& at, int parent) {
        const int number = static_cast<int>(objects_.size()) + 1;
        objects_.emplace_back();
        ++at;  // "["
        bool countOff = false;
        bool untyped = false;
        for (; at < spec_.size() && (spec_[at] == '!' || spec_[at] == '?'); ++at)
            (spec_[at] == '!' ? countOff : untyped) = true;
        std::string kids;
        const int first = pages_;
        while (at < spec_.size() && spec_[at] != ']') {
            if (spec_[at] == '[') {
                kids += std::to_string(Node(at, number)) + " 0 R ";
            } else if (spec_[at] == 'D') {
                kids += std::to_string(lastPage_) + " 0 R ";
                ++pages_;
                ++at;
            } else {
                objects_.push_back("<< /Type /Page /Parent " + std::to_string(number) +
                                   " 0 R /MediaBox [0 0 " + std::to_string(100 + pages_) +
                                   " 50] >>");
                lastPage_ = static_cast<int>(objects_.size());
                kids += std::to_string(lastPage_) + " 0 R ";
                ++pages_;
                ++at;
            }
        }
        ++at;  // "]"
        const int count = pages_ - first + (countOff ? 1 : 0);
        objects_[number - 1] = std::string("<< ") + (untyped ? "" : "/Type /Pages ") + "/Kids [" +
                               kids + "] /Count " + std::to_string(count) +
                               (parent ? " /Parent " + std::to_string(parent) + " 0 R" : "") +
                               " >>";
        return number;
    }

    std::string spec_;
    std::vector<std::string> objects_;
    int pages_ = 0;
    int lastPage_ = 0;
};

std::string Flat(int pages) {
    return "[" + std::string(static_cast<size_t>(pages), 'P') + "]";
}

// Width of page `index` as the engine finds it in the document, -1 when it cannot load it.
int PageWidth(fz_context* ctx, pdf_document* document, int index) {
    int width = -1;
    fz_var(width);
    fz_try(ctx) {
        pdf_page* page = LoadEnginePage(ctx, document, index);
        width = static_cast<int>(pdf_bound_page(ctx, page).x1);
        fz_drop_page(ctx, &page->super);
    }
    fz_catch(ctx) width = -1;
    return width;
}

pdf_page* LoadPageOrNull(fz_context* ctx, pdf_document* document, int index) {
    pdf_page* page = nullptr;
    fz_var(page);
    fz_try(ctx) page = LoadEnginePage(ctx, document, index);
    fz_catch(ctx) page = nullptr;
    return page;
}

std::vector<int> PageWidths(fz_context* ctx, pdf_document* document, int pages) {
    std::vector<int> widths;
    for (int i = 0; i < pages; ++i) widths.push_back(PageWidth(ctx, document, i));
    return widths;
}

struct TreeCase {
    const char* name;
    std::string spec;
    bool mapped;  // the page map is used
};

class PageTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(PageTree, FindsEveryPageTheWalkFinds) {
    const TreeCase& c = GetParam();
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("paginor-page-tree-" + std::string(c.name) + ".pdf"))
                                 .string();
    const TreePdf tree(c.spec);
    {
        std::ofstream out(path, std::ios::binary);
        out << tree.Bytes();
    }
    const int count = tree.pages() + (c.spec.rfind("[!", 0) == 0 ? 1 : 0);

    // The engine alone, walking the tree from its root for every page.
    fz_context* ctx = NewEngineContext();
    ASSERT_NE(ctx, nullptr);
    pdf_document* walked = nullptr;
    ASSERT_EQ(OpenPdfDocument(ctx, path, "", StopToken(), &walked), count);
    EXPECT_EQ(walked->fwd_page_map, nullptr);
    const std::vector<int> expected = PageWidths(ctx, walked, count);
    DropEngineDocument(ctx, walked);
    fz_drop_context(ctx);

    CPdfConverter converter;
    ASSERT_EQ(OpenDocument(converter, path, "", ""), count);
    EXPECT_EQ(converter.document->fwd_page_map != nullptr, c.mapped);
    EXPECT_EQ(PageWidths(converter.context, converter.document, count), expected);
    if (c.mapped) {
        for (int i = 0; i < count; ++i) EXPECT_EQ(expected[size_t(i)], 100 + i);
    }
    // Pages loaded again, and with one still open, give back what they take (the leak checker
    // of the sanitizer build would see a reference kept).
    fz_context* cctx = converter.context;
    pdf_page* held = LoadPageOrNull(cctx, converter.document, 0);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(PageWidths(cctx, converter.document, count), expected);
    fz_drop_page(cctx, &held->super);
    converter.CloseDocument();
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Trees, PageTree,
                         ::testing::Values(TreeCase{"flat", Flat(1200), true},
                                           TreeCase{"nested", "[P[PP[P]]P[[PP]P]]", true},
                                           TreeCase{"emptynode", "[P[]P]", true},
                                           TreeCase{"rootcountoff", "[!PPP]", false},
                                           TreeCase{"innercountoff", "[P[!PP]P]", false},
                                           TreeCase{"untypednode", "[P[?PP]P]", false},
                                           TreeCase{"pagetwice", "[PP[PD]P]", false}),
                         [](const ::testing::TestParamInfo<TreeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PageTreeLoad, IsLoadedOnceAndDroppedWithTheDocument) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "paginor-page-tree-once.pdf").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << TreePdf(Flat(3)).Bytes();
    }
    CPdfConverter converter;
    ASSERT_EQ(OpenDocument(converter, path, "", ""), 3);
    EXPECT_EQ(converter.document->page_map_nesting, 1);
    // A second load leaves the one map as it is.
    EXPECT_FALSE(LoadPageTree(converter.context, converter.document));
    EXPECT_EQ(converter.document->page_map_nesting, 1);
    // Opening again drops the first document with its map (the leak checker would see it).
    ASSERT_EQ(OpenDocument(converter, path, "", ""), 3);
    EXPECT_EQ(converter.document->page_map_nesting, 1);
    converter.CloseDocument();
    std::filesystem::remove(path);
}

}  // namespace
