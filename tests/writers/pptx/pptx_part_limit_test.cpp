// A deck holds a fixed set of parts, two for each slide of the job and one for each picture: the
// slide whose picture would take it past the parts a package can count fails the job at once,
// and one picture fewer fits.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/checkout_paths.h"
#include "support/page_builder.h"
#include "util/write_fault.h"
#include "writers/pptx/pptx_test_util.h"
#include "writers/pptx/pptx_writer.h"
#include "zip/zip_test_files.h"

using namespace testkit;
using namespace pptxtest;

namespace {

std::vector<int32_t> PageNumbers(size_t count) {
    std::vector<int32_t> pages;
    for (size_t k = 1; k <= count; ++k) pages.push_back(static_cast<int32_t>(k));
    return pages;
}

// A deck of `pages` slides of which the first ones hold the given numbers of pictures.
struct Deck {
    ziptest::ScratchFolder scratch;
    CPptxWriter writer;
    WriteFaultRecord faults;
    std::string output = scratch / "out.pptx";

    explicit Deck(size_t pages) {
        EXPECT_TRUE(writer.Begin(output, PageNumbers(pages), scratch.Path(), PAGINOR_SOURCE_DIR,
                                 FakeMeasure, {StopToken(), &faults}));
    }
    void Slide(int32_t n, int pictures) {
        PageBuilder page(612, 792);
        for (int k = 0; k < pictures; ++k) page.AddImage(MakeJpegImage(20 * k, 0, 10, 10, 1));
        writer.WritePage(page.page(), n);
    }
    size_t Entries() const {
        std::istringstream names(ziptest::RunCommand("unzip -Z1 " + ziptest::Quote(output)).output);
        size_t count = 0;
        for (std::string line; std::getline(names, line);) count += !line.empty();
        return count;
    }
};

// The parts of a deck of one slide without pictures, but for that slide's two.
size_t FixedParts() {
    Deck deck(1);
    deck.Slide(1, 0);
    EXPECT_TRUE(deck.writer.Finish());
    return deck.Entries() - 2;
}

TEST(PptxPartLimit, EachPictureIsAPartBesidesEverySlidesTwo) {
    const size_t fixed = FixedParts();
    Deck deck(3);
    deck.Slide(1, 2);
    deck.Slide(2, 0);
    deck.Slide(3, 1);
    ASSERT_TRUE(deck.writer.Finish());
    EXPECT_EQ(deck.Entries(), fixed + 3 * 2 + 3);
}

TEST(PptxPartLimit, TheSlideWhosePicturePassesTheLimitFails) {
    const size_t fixed = FixedParts();
    // The most slides a deck holds, one part short of the limit or on it.
    const size_t slides = (kMostPackageParts - fixed) / 2;
    const int room = static_cast<int>(kMostPackageParts - fixed - 2 * slides);
    Deck deck(slides);
    deck.Slide(1, room);
    EXPECT_FALSE(deck.faults.First().Noted()) << "the pictures that fit";
    deck.Slide(2, 0);
    EXPECT_FALSE(deck.faults.First().Noted()) << "a slide without pictures adds none";
    deck.Slide(3, 1);
    EXPECT_EQ(deck.faults.First().error, kTooManyPackageParts);
    EXPECT_FALSE(deck.writer.Finish());
    EXPECT_NE(ziptest::RunCommand("test -e " + ziptest::Quote(deck.output)).code, 0);
}

}  // namespace
