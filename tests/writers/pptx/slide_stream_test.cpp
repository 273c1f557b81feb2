// A slide's part streamed piece by piece holds the very text of the slide put together whole.

#include <gtest/gtest.h>

#include <string>

#include "writers/common/part_output.h"
#include "writers/pptx/slide_part.h"
#include "writers/pptx/text_pieces.h"

namespace {

TEST(SlideStream, StreamedPartIsTheSlideMadeWhole) {
    const std::wstring shapeSets[][3] = {{L"", L"", L""},
                                         {L"<p:sp>one</p:sp>", L"", L""},
                                         {L"<p:sp>a</p:sp>", L"<p:pic>\u00e9</p:pic>", L"<x/>"}};
    for (const auto& set : shapeSets) {
        CTextPieces pieces;
        std::wstring joined;
        for (const std::wstring& shape : set) {
            pieces.Add(shape);
            joined += shape;
        }
        const std::wstring streamed =
            PartText([&pieces](CPartOutput& out) { WriteSlideXml(out, pieces); });
        EXPECT_EQ(streamed, SlideXml(joined));
    }
}

}  // namespace
