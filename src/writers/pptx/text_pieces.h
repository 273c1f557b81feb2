#pragma once

// A slide's text gathered piece by piece and joined once. Appended to one growing string, each
// piece made it copy all that came before at every growth: a slide is a megabyte of text.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class CTextPieces {
public:
    void Add(std::wstring piece) {
        size_ += piece.size();
        pieces_.push_back(std::move(piece));
    }
    bool empty() const { return size_ == 0; }
    // The pieces in order, for a writer that streams them without joining them.
    const std::vector<std::wstring>& Pieces() const { return pieces_; }
    // The pieces in order, one string; the gathering starts afresh.
    std::wstring Join() {
        std::wstring joined;
        joined.reserve(size_);
        for (const std::wstring& piece : pieces_) joined += piece;
        pieces_.clear();
        size_ = 0;
        return joined;
    }

private:
    std::vector<std::wstring> pieces_;
    size_t size_ = 0;
};

// `body` between `head` and `tail`, copied once into room made for the whole.
inline std::wstring Enclosed(const std::wstring& head, const std::wstring& body,
                             const std::wstring& tail) {
    std::wstring whole;
    whole.reserve(head.size() + body.size() + tail.size());
    whole += head;
    whole += body;
    whole += tail;
    return whole;
}
