#pragma once

// A small reader of the update description over pugixml. Elements are found by their local
// name whatever their prefix; every failure gives false, an empty node or an empty text. No DTD
// is read and no external entity is resolved.

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace Vexml {

class CXmlNode {
public:
    CXmlNode() = default;
    explicit CXmlNode(pugi::xml_node node) : node_(node) {}
    bool IsEmpty() const { return !node_; }
    pugi::xml_node Node() const { return node_; }

private:
    pugi::xml_node node_;
};

using XmlNodePtr = std::shared_ptr<CXmlNode>;

class CXmlDocument {
public:
    // Larger files are refused: the description is small.
    static constexpr long long kMaxFileBytes = 1 << 20;

    bool Create();
    // True when the file was parsed into a new document; a failure keeps the current one.
    bool Load(const std::string& path);
    void Close();

    XmlNodePtr GetRoot() const;
    // The first child element with that local name; with create, a missing one is appended.
    XmlNodePtr GetChild(const XmlNodePtr& node, const std::wstring& name, bool create);
    // The text of the element and its descendants, surrounding white space removed.
    bool GetText(const XmlNodePtr& node, std::wstring& text) const;
    bool SetText(const XmlNodePtr& node, const std::wstring& text);
    std::wstring GetTextOr(const XmlNodePtr& node, const std::wstring& fallback);

    const std::string& Path() const { return path_; }

private:
    std::unique_ptr<pugi::xml_document> doc_;
    std::string path_;
};

}  // namespace Vexml
