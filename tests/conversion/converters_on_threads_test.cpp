// Converters of their own on several threads at once, as the preview runs beside a batch: the
// engine's contexts take no allocation lock, so each must give the same words as when it runs
// alone.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "conversion/page_conversion.h"
#include "engine/document/engine_document.h"
#include "page_walk.h"
#include "support/checkout_paths.h"
#include "support/fake_measure.h"

namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 3;

// Real documents with embedded fonts, pictures and tables.
const char* const kDocuments[] = {"realdocs/manual_pages.pdf", "realdocs/guide_tables.pdf",
                                  "capture/office_styles.pdf"};

using DocumentWords = std::vector<std::vector<std::wstring>>;  // per page

// Every page's words, or nothing when the document does not open.
DocumentWords ConvertDocument(const std::string& name) {
    CPdfConverter converter;
    converter.options.format = kFormatDocx;
    converter.options.layoutMode = 1;
    converter.options.measureText = testkit::FakeMeasure;
    const int pages = OpenDocument(converter, std::string(PAGINOR_TEST_DATA) + "/" + name, "", "");
    DocumentWords words;
    for (int number = 1; number <= pages; ++number) {
        const nsPDFData::CTextPage* page = ConvertPage(converter, number);
        words.push_back(page ? page_walk::Texts(page_walk::ReadingOrderWords(*page))
                             : std::vector<std::wstring>{L"(no page)"});
    }
    return words;
}

TEST(ConvertersOnThreads, GiveTheWordsTheyGiveAlone) {
    std::vector<DocumentWords> alone;
    for (const char* name : kDocuments) {
        alone.push_back(ConvertDocument(name));
        ASSERT_FALSE(alone.back().empty()) << name;
    }
    std::vector<std::vector<DocumentWords>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &seen] {
            for (int round = 0; round < kRounds; ++round) {
                // Each thread starts with another document, so that different documents
                // overlap.
                for (size_t k = 0; k < std::size(kDocuments); ++k) {
                    const size_t d = (k + static_cast<size_t>(t)) % std::size(kDocuments);
                    seen[t].push_back(ConvertDocument(kDocuments[d]));
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), kRounds * std::size(kDocuments));
        for (size_t i = 0; i < seen[t].size(); ++i) {
            const size_t d =
                (i % std::size(kDocuments) + static_cast<size_t>(t)) % std::size(kDocuments);
            EXPECT_EQ(seen[t][i], alone[d]) << "thread " << t << ", " << kDocuments[d];
        }
    }
}

}  // namespace
