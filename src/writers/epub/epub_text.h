#pragma once

// Text as the book's parts hold it: escaped for XML, without the characters XML forbids, and
// link targets a URI can carry.

#include <cstdint>
#include <string>

// UTF-8 for XHTML text and attribute values: & < > " become entities; characters XML 1.0
// forbids (controls other than tab, LF and CR, surrogates, U+FFFE, U+FFFF) are dropped.
std::string EscapeXhtmlText(const std::wstring& text);

// The title for the package parts: escaped and filtered as above, still wide.
std::wstring EscapeEpubTitle(const std::wstring& title);

// The escaped href of a web (kind 1) or mail (kind 2) link: a mail address gets "mailto:" in
// front; blanks, controls, characters beyond ASCII and the others a URI cannot hold are
// percent-encoded. Empty when nothing is left.
std::string ExternalLinkHref(int32_t kind, const std::wstring& target);
