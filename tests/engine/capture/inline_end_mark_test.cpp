// An inline picture left out is read past in its packed form: its data ends at the first "EI"
// standing alone, whatever bytes the data holds before it, and wherever the content's reads cut
// it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <mupdf/fitz.h>

#include "engine/capture/inline_end_mark.h"

namespace {

const unsigned char* Bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// Where the mark's "E" is when `data` is read in the pieces `cuts` make of it (offsets); npos
// for no mark. At the data's end, "EI" is the mark.
size_t FoundIn(const std::string& data, const std::vector<size_t>& cuts) {
    CInlineEndMarkScan scan;
    size_t from = 0;
    std::vector<size_t> ends = cuts;
    ends.push_back(data.size());
    for (const size_t to : ends) {
        size_t end = 0;
        if (scan.Next(Bytes(data) + from, to - from, end)) return from + end - 2;
        from = to;
    }
    return scan.Held() == 2 ? data.size() - 2 : std::string::npos;
}

struct MarkCase {
    const char* name;
    std::string data;  // read after ID's white space
    size_t expected;   // std::string::npos: no mark
};

// Each case read whole and cut in two at every place, and byte by byte: the reads never change
// where the mark is found.
TEST(InlineEndMark, FoundWhereItStandsAloneOnly) {
    const MarkCase cases[] = {
        {"after a line end", "x\x01\xff\nEI Q", 4},
        {"at the very start after ID's space", "EI Q", 0},
        {"after the end of hexadecimal data", "0a1b>EI\nQ", 5},
        {"followed by a name", "\x80 EI/Im1 Do", 2},
        {"followed by a dictionary", "\x80\rEI<<>>", 2},
        {"glued to the bytes before",
         "\x80\x81"
         "EI Q",
         std::string::npos},
        {"glued to the keyword after", "\x80 EIQ\n", std::string::npos},
        {"E without I", "\x80 EX \x80 E1 ", std::string::npos},
        {"the second of two", "aEI \x80\tEI Q", 6},
        {"a glued one between",
         "\x80 EX\x80\x81"
         "EI \x80\nEI Q",
         11},
        {"no mark at all", std::string("\0\x01\x02\xfe", 4), std::string::npos},
        {"E at the data's end", "\x80 E", std::string::npos},
        {"EI at the data's end", "\x80 EI", 2},
    };
    for (const MarkCase& c : cases) {
        EXPECT_EQ(FoundIn(c.data, {}), c.expected) << c.name;
        std::vector<size_t> every;
        for (size_t cut = 1; cut < c.data.size(); ++cut) {
            EXPECT_EQ(FoundIn(c.data, {cut}), c.expected) << c.name << " cut at " << cut;
            every.push_back(cut);
        }
        EXPECT_EQ(FoundIn(c.data, every), c.expected) << c.name << " byte by byte";
    }
}

// A content stream that hands out its bytes in the given reads.
struct PieceReads {
    std::vector<std::string> pieces;
    size_t next = 0;
};

int NextPiece(fz_context*, fz_stream* stm, size_t) {
    auto* reads = static_cast<PieceReads*>(stm->state);
    if (reads->next == reads->pieces.size()) return EOF;
    std::string& piece = reads->pieces[reads->next++];
    stm->rp = reinterpret_cast<unsigned char*>(&piece[0]);
    stm->wp = stm->rp + piece.size();
    stm->pos += static_cast<int64_t>(piece.size());
    return *stm->rp++;
}

// What the interpreter does after the picture: it reads on to an "E", an "I" and a keyword end
// (its own, looser test), then the content after them. What followed the mark; "lost" when the
// interpreter found none.
std::string AfterTheMark(fz_context* ctx, fz_stream* stm) {
    int ch = fz_read_byte(ctx, stm);
    for (;;) {
        while (ch != 'E' && ch != EOF) ch = fz_read_byte(ctx, stm);
        if (ch == EOF) return "lost";
        ch = fz_read_byte(ctx, stm);
        if (ch != 'I') continue;
        ch = fz_peek_byte(ctx, stm);
        if (ch <= ' ' || ch == '<' || ch == '/') break;
    }
    std::string rest;
    for (int c = fz_read_byte(ctx, stm); c != EOF; c = fz_read_byte(ctx, stm))
        rest += static_cast<char>(c);
    return rest;
}

struct ReadsCase {
    const char* name;
    std::vector<std::string> pieces;
    std::string after;
};

// The mark cut by the end of a read: the skip sees the next read before it decides, and the
// interpreter then reads the mark, also when its first bytes came in the read before.
TEST(InlineEndMark, ReadsCuttingTheMarkLeaveTheInterpreterAtIt) {
    const ReadsCase cases[] = {
        {"E ends a read, I begins the next", {"\x80\x81 E", "I Q"}, " Q"},
        {"EI ends a read, the keyword end begins the next", {"\x80\x81\nEI", "\nQ"}, "\nQ"},
        {"E, I and the keyword end in three reads", {"\x80 ", "E", "I", " Q"}, " Q"},
        {"an E ending a read is no mark: a glued EI after it neither",
         {"\x80 E",
          "X\x80\x81"
          "EI \x80\nEI Q"},
         " Q"},
        {"an EI ending a read glued to the keyword after",
         {"\x80 EI",
          "Q\x80"
          "EI \x80 EI Q"},
         " Q"},
        {"EI ending the content", {"\x80\x81", " EI"}, ""},
    };
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    ASSERT_NE(ctx, nullptr);
    CaptureState state;
    for (const ReadsCase& c : cases) {
        PieceReads reads{c.pieces};
        fz_stream* stm = nullptr;
        std::string after = "error";
        fz_var(stm);
        fz_try(ctx) {
            stm = fz_new_stream(ctx, &reads, NextPiece, nullptr);
            EXPECT_TRUE(SkipToInlineEndMark(ctx, stm, state)) << c.name;
            after = AfterTheMark(ctx, stm);
        }
        fz_always(ctx) fz_drop_stream(ctx, stm);
        fz_catch(ctx) {}
        EXPECT_EQ(after, c.after) << c.name;
    }
    fz_drop_context(ctx);
}

}  // namespace
