#pragma once
// One scene file read whole through the engine's file access and parsed from
// memory. Knows how to turn an element's byte offset into a line number, so
// every complaint about the file reads "file:line: message".
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace toolkit {

class SceneFile {
public:
    // The parsed file, or null after logging why (missing, malformed, or a
    // root element other than <scene>). The file is read whole each time;
    // an unchanged text reuses the earlier parse.
    static std::shared_ptr<SceneFile> open(const std::string& path);

    const std::string& path() const { return path_; }
    pugi::xml_node root() const { return doc_.document_element(); }

    // 1-based line of a byte offset / of an element of this file.
    int lineAt(ptrdiff_t offset) const;
    int lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }

    // Whether a whole build of this parse has checked it against the scene-file
    // schema already (a file built again, a list item, is not checked again).
    bool schemaChecked() const { return schemaChecked_; }
    void markSchemaChecked() const { schemaChecked_ = true; }

    // Logs "path:line: message".
    void report(const pugi::xml_node& node, const std::string& message) const;

    // Parsed files are kept by path and shared while their text is unchanged,
    // so a file loaded for every list item is parsed once. Tests may drop them.
    static void clearCache();
    static constexpr size_t kCacheSize = 64;

private:
    SceneFile() = default;

    std::string path_;
    std::string text_;                 // the file as read: line numbers, cache check
    mutable std::vector<size_t> lineStarts_;  // byte offset of each line's first character (made when first needed)
    pugi::xml_document doc_;
    mutable bool schemaChecked_ = false;
};

}  // namespace toolkit
