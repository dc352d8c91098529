#include "toolkit/SceneFile.h"

#include "toolkit/XmlProblem.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace toolkit {

namespace {
std::unordered_map<std::string, std::shared_ptr<SceneFile>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<SceneFile>> files;
    return files;
}
}  // namespace

void SceneFile::clearCache() { cache().clear(); }

std::shared_ptr<SceneFile> SceneFile::open(const std::string& path) {
    auto data = engine::FileUtils::instance().stringFromFile(path);
    if (!data) {
        engine::log("%s: cannot read scene file", path.c_str());
        return nullptr;
    }
    auto& files = cache();
    if (auto it = files.find(path); it != files.end() && it->second->text_ == *data) return it->second;
    std::shared_ptr<SceneFile> file(new SceneFile());
    file->path_ = path;
    file->text_ = std::move(*data);

    // The original text stays untouched for line counting; pugixml parses a copy it owns.
    pugi::xml_parse_result result =
        file->doc_.load_buffer(file->text_.data(), file->text_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        const XmlProblem problem = describeXmlProblem(file->text_, result);
        engine::log("%s:%d: malformed XML: %s", path.c_str(), problem.line, problem.message.c_str());
        return nullptr;
    }
    pugi::xml_node root = file->root();
    if (!root) {
        engine::log("%s:1: no root element", path.c_str());
        return nullptr;
    }
    if (std::strcmp(root.name(), "scene") != 0) {
        file->report(root, std::string("root element is <") + root.name() + ">, expected <scene>");
        return nullptr;
    }
    if (files.size() >= kCacheSize) files.clear();
    files[path] = file;
    return file;
}

int SceneFile::lineAt(ptrdiff_t offset) const {
    if (offset < 0) return 0;
    if (lineStarts_.empty()) {  // counted at the first complaint: a good file never needs them
        lineStarts_.push_back(0);
        for (size_t i = 0; i < text_.size(); ++i)
            if (text_[i] == '\n') lineStarts_.push_back(i + 1);
    }
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<size_t>(offset));
    return static_cast<int>(it - lineStarts_.begin());
}

void SceneFile::report(const pugi::xml_node& node, const std::string& message) const {
    engine::log("%s:%d: %s", path_.c_str(), lineOf(node), message.c_str());
}

}  // namespace toolkit
