#pragma once

// A written XML part read back by a parser of its own, for tests that check what a writer
// streamed without the writer's own code. Header-only: the test links pugixml.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

namespace testkit {

// Parses `text` into `document`; false, with a test failure naming the error, when it is not
// well-formed.
inline bool ParseXml(const std::string& text, pugi::xml_document& document) {
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result)
        ADD_FAILURE() << "not well-formed at " << result.offset << ": " << result.description();
    return bool(result);
}

// Every element named `name` (with its prefix, as written) in document order.
inline std::vector<pugi::xml_node> ElementsNamed(const pugi::xml_node& root, const char* name) {
    std::vector<pugi::xml_node> found;
    for (const pugi::xpath_node& node : root.select_nodes(("//" + std::string(name)).c_str()))
        found.push_back(node.node());
    return found;
}

}  // namespace testkit
