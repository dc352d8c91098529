#pragma once
// One scene file read whole through the engine's file access, parsed from
// memory and kept compiled (SceneTemplate): every build reads the compiled
// elements, which know their line, so every complaint about the file reads
// "file:line: message".
#include <memory>
#include <string>

#include "toolkit/SceneElement.h"
#include "toolkit/SceneTemplate.h"

namespace toolkit {

class SceneFile : public std::enable_shared_from_this<SceneFile> {
public:
    // The compiled file, or null after logging why (missing, malformed, or a
    // root element other than <scene>). The file is read whole each time;
    // an unchanged text reuses the earlier compiled form.
    static std::shared_ptr<SceneFile> open(const std::string& path);

    const std::string& path() const { return path_; }
    SceneElement root() const { return compiled_->root(); }
    const SceneTemplate& compiled() const { return *compiled_; }

    // 1-based line of an element of this file.
    int lineOf(const SceneElement& element) const { return element.line(); }

    // Whether a whole build has checked this file against the scene-file schema
    // already (a file built again, a list item, is not checked again). Told
    // once per path and text: a file parsed again with the same text (the
    // cache dropped, or full) is not checked again either.
    bool schemaChecked() const { return schemaChecked_; }
    void markSchemaChecked() const;

    // Logs "path:line: message".
    void report(const SceneElement& element, const std::string& message) const;

    // Compiled files are kept by path and shared while their text is unchanged,
    // so a file loaded for every list item is parsed once. Tests may drop them.
    static void clearCache();
    static constexpr size_t kCacheSize = 64;

private:
    SceneFile() = default;

    std::string path_;
    std::string text_;  // the file as read: the cache check
    std::unique_ptr<SceneTemplate> compiled_;
    mutable bool schemaChecked_ = false;
};

}  // namespace toolkit
