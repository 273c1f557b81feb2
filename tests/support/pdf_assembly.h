#pragma once

// Plain PDF files put together in memory, for the tests and the benchmarks. Objects are
// numbered from 1 in the order given; object 1 must be the catalog.

#include <string>
#include <vector>

namespace testkit {

// A stream object: `dictOpening` is its dictionary without the closing ">>"; the length entry
// is added.
std::string PdfStream(const std::string& dictOpening, const std::string& data);

// The whole file: header, the objects, the cross-reference table and the trailer.
std::string AssemblePdf(const std::vector<std::string>& objects);

}  // namespace testkit
