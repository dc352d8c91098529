#pragma once
// One scene file read whole through the engine's file access and parsed from
// memory. Knows how to turn an element's byte offset into a line number, so
// every complaint about the file reads "file:line: message".
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace toolkit {

class SceneFile {
public:
    // The parsed file, or null after logging why (missing, malformed, or a
    // root element other than <scene>).
    static std::shared_ptr<SceneFile> open(const std::string& path);

    const std::string& path() const { return path_; }
    pugi::xml_node root() const { return doc_.document_element(); }

    // 1-based line of a byte offset / of an element of this file.
    int lineAt(ptrdiff_t offset) const;
    int lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }

    // Logs "path:line: message".
    void report(const pugi::xml_node& node, const std::string& message) const;

    // True the first time `tag` is passed for this file.
    bool firstTimeUnknown(const std::string& tag) { return unknownTags_.insert(tag).second; }

private:
    SceneFile() = default;

    std::string path_;
    std::string text_;                 // parsed in place: the document points into it
    std::vector<size_t> lineStarts_;   // byte offset of each line's first character
    pugi::xml_document doc_;
    std::set<std::string> unknownTags_;
};

}  // namespace toolkit
