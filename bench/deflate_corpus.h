#pragma once
// The benchmark corpus: what the package writers compress in practice.

#include <cstdint>
#include <string>
#include <vector>

struct CorpusItem {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Plain text, XML parts of the package formats, a JPEG photo and random bytes.
std::vector<CorpusItem> LoadDeflateCorpus();
