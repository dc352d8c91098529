/*
 * Loads scene files by path and shares the compiled result between callers. Each open reads the
 * text again and compares it with the cached copy; only new or changed text is compiled, checked
 * for its root and stored. A separate map of text hashes outlives the cached files, so a
 * recompiled file can get its schema mark back.
 */
#include "toolkit/SceneFile.h"

#include "toolkit/XmlProblem.h"

#include <functional>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace toolkit {

namespace {
std::unordered_map<std::string, std::shared_ptr<SceneFile>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<SceneFile>> files;
    return files;
}
// The text (by its hash) each path had when the schema check last ran on it.
std::unordered_map<std::string, size_t>& schemaChecks() {
    static std::unordered_map<std::string, size_t> checked;
    return checked;
}

size_t textHash(const std::string& text) { return std::hash<std::string>{}(text); }

}  // namespace

void SceneFile::clearCache() { cache().clear(); }

void SceneFile::markSchemaChecked() const {
    // Later calls return here, so the text is hashed once per object.
    if (schemaChecked_) return;
    schemaChecked_ = true;
    schemaChecks()[path_] = textHash(text_);
}

std::shared_ptr<SceneFile> SceneFile::open(const std::string& path) {
    auto data = engine::FileUtils::instance().stringFromFile(path);
    if (!data) {
        engine::log("%s: cannot read scene file", path.c_str());
        return nullptr;
    }
    auto& files = cache();
    // Changed text falls through to a fresh compile; if that fails, the earlier entry stays in the
    // map.
    if (auto it = files.find(path); it != files.end() && it->second->text_ == *data) return it->second;
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<SceneFile> file(new SceneFile());
    file->path_ = path;
    file->text_ = std::move(*data);

    XmlProblem problem;
    file->compiled_ = SceneTemplate::compile(file->text_, problem);
    if (!file->compiled_) {
        engine::log("%s:%d: malformed XML: %s", path.c_str(), problem.line, problem.message.c_str());
        return nullptr;
    }
    const SceneElement root = file->root();
    if (!root) {
        engine::log("%s:1: no root element", path.c_str());
        return nullptr;
    }
    if (root.nameView() != "scene") {
        file->report(root, std::string("root element is <") + root.name() + ">, expected <scene>");
        return nullptr;
    }
    if (auto it = schemaChecks().find(path); it != schemaChecks().end() && it->second == textHash(file->text_))
        file->schemaChecked_ = true;
    // With 64 entries the whole map is emptied, even when this path would only replace its own;
    // files still held elsewhere live on.
    if (files.size() >= kCacheSize) files.clear();
    files[path] = file;
    return file;
}

void SceneFile::report(const SceneElement& element, const std::string& message) const {
    engine::log("%s:%d: %s", path_.c_str(), element.line(), message.c_str());
}

}  // namespace toolkit
