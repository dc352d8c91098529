#include "toolkit/SceneImages.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/labels/BitmapFontCache.h"
#include "toolkit/ImageManager.h"
#include "toolkit/Macros.h"
#include "toolkit/SceneFile.h"
#include "toolkit/SceneLoader.h"
#include "toolkit/TextHook.h"

namespace toolkit {

namespace {

// The attributes that name a sprite's image: "atlas::frame" or a file.
bool namesAnImage(std::string_view attribute) {
    return attribute == "image" || attribute == "normal" || attribute == "selected" || attribute == "disabled";
}

void add(std::vector<std::string>& names, std::string name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

// An attribute's value as the loader reads it: through the text hook when it
// holds "#", macros expanded when it holds "$(".
std::string valueOf(std::string_view value) {
    std::string text(value);
    if (text.find('#') != std::string::npos) text = applyTextHook(text);
    if (text.find("$(") != std::string::npos) text = expandMacros(text);
    return text;
}

void collect(const std::string& path, int depth, std::vector<std::string>& names) {
    std::shared_ptr<SceneFile> file = SceneFile::open(path);
    if (!file) return;
    const SceneTemplate& compiled = file->compiled();
    for (const SceneTemplate::Attribute& a : compiled.attributes()) {
        if (namesAnImage(a.name)) {
            // Atlas frames are the loading scene's: skipped before anything is copied.
            if (a.value.find(ImageManager::kSeparator) != std::string_view::npos) continue;
            std::string image = valueOf(a.value);
            if (image.find(ImageManager::kSeparator) == std::string::npos) add(names, std::move(image));
        } else if (a.name == "bmfont") {
            if (auto font = engine::BitmapFontCache::instance().font(valueOf(a.value)))
                for (const auto& [page, image] : font->pages()) add(names, image);
        }
    }
    if (depth >= SceneLoader::kMaxIncludeDepth) return;
    for (uint32_t i = 0; i < compiled.elements().size(); ++i) {
        const SceneElement e = compiled.element(i);
        if (e.nameView() != "include") continue;
        if (const SceneAttribute file = e.attribute("file")) collect(valueOf(file.valueView()), depth + 1, names);
    }
}

}  // namespace

std::vector<std::string> sceneImages(const std::string& sceneFile) {
    // The last answer for each file stands while its compiled text (the same
    // cached parse) and what the macros expand to are unchanged.
    struct Known {
        std::weak_ptr<SceneFile> file;
        std::string macros;
        std::vector<std::string> names;
    };
    static std::unordered_map<std::string, Known> known;
    std::shared_ptr<SceneFile> file = SceneFile::open(sceneFile);
    if (!file) return {};
    const std::string macros = expandMacros("$(res)|$(lang)");
    Known& k = known[sceneFile];
    if (k.file.lock() != file || k.macros != macros) {
        k.names.clear();
        collect(sceneFile, 0, k.names);
        k.file = file;
        k.macros = macros;
    }
    return k.names;
}

}  // namespace toolkit
