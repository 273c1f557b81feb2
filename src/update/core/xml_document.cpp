/*
 * Reads a size-limited file into a pugixml tree, then finds, reads and changes elements in it. A
 * Load must succeed before GetRoot gives a node worth walking; GetChild, GetText and SetText then
 * work from that node. The nodes are handles into the tree that doc_ owns, so none may be used
 * after Close, Create, another successful Load or the end of the document. Changes stay in memory
 * and are not written back to the file.
 */
#include "update/core/xml_document.h"

#include <cstring>
#include <fstream>

#include "util/text_convert.h"

namespace Vexml {
namespace {

// "u:Version" gives "Version". The result points into the argument, so it lives no longer than
// that string.
const char* LocalName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// Element names a caller may create: no markup or quote characters, not empty.
bool IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    // Unsigned, because the bytes of a non-ASCII UTF-8 name would be negative as a signed char and
    // fail the test against the space.
    for (unsigned char c : name) {
        if (c <= ' ' || std::strchr("<>&'\"=/", c)) return false;
    }
    return true;
}

void AppendText(pugi::xml_node node, std::string& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendText(child, out);
        }
    }
}

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    // Text of white space alone ends here; substr would throw on npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

bool CXmlDocument::Create() {
    Close();
    doc_ = std::make_unique<pugi::xml_document>();
    return true;
}

bool CXmlDocument::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::string bytes;
    bytes.reserve(4096);
    char chunk[4096];
    // The last, partial read fails but still delivers bytes: a file of 5000 bytes comes as 4096
    // and then 904, the latter only through gcount.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        bytes.append(chunk, static_cast<size_t>(file.gcount()));
        if (static_cast<long long>(bytes.size()) > kMaxFileBytes) return false;
    }
    auto doc = std::make_unique<pugi::xml_document>();
    // The default options leave the DOCTYPE unread and expand only the predefined entities.
    const pugi::xml_parse_result result =
        doc->load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result || !doc->document_element()) return false;
    doc_ = std::move(doc);
    path_ = path;
    return true;
}

void CXmlDocument::Close() {
    doc_.reset();
    path_.clear();
}

XmlNodePtr CXmlDocument::GetRoot() const {
    if (!doc_) return std::make_shared<CXmlNode>();
    return std::make_shared<CXmlNode>(doc_->document_element());
}

XmlNodePtr CXmlDocument::GetChild(const XmlNodePtr& node, const std::wstring& name, bool create) {
    if (!node || node->IsEmpty()) return std::make_shared<CXmlNode>();
    const std::string wanted = WideToUtf8(name);
    for (pugi::xml_node child : node->Node().children()) {
        if (child.type() == pugi::node_element && wanted == LocalName(child.name())) {
            return std::make_shared<CXmlNode>(child);
        }
    }
    if (!create || !IsPlainName(wanted)) return std::make_shared<CXmlNode>();
    return std::make_shared<CXmlNode>(node->Node().append_child(wanted.c_str()));
}

bool CXmlDocument::GetText(const XmlNodePtr& node, std::wstring& text) const {
    if (!node || node->IsEmpty()) return false;
    std::string bytes;
    AppendText(node->Node(), bytes);
    text = Utf8ToWide(Trim(bytes));
    return true;
}

bool CXmlDocument::SetText(const XmlNodePtr& node, const std::wstring& text) {
    if (!node || node->IsEmpty() || node->Node().type() != pugi::node_element) return false;
    pugi::xml_node element = node->Node();
    while (element.first_child()) element.remove_child(element.first_child());
    return element.text().set(WideToUtf8(text).c_str());
}

std::wstring CXmlDocument::GetTextOr(const XmlNodePtr& node, const std::wstring& fallback) {
    std::wstring text;
    // The result can be ignored: on an empty node text stays empty, SetText refuses, and the
    // caller still gets the fallback.
    GetText(node, text);
    if (text.empty() && !fallback.empty()) {
        SetText(node, fallback);
        return fallback;
    }
    return text;
}

}  // namespace Vexml
