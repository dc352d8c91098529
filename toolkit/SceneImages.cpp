#include "toolkit/SceneImages.h"

#include <algorithm>
#include <string_view>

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

void collect(const std::string& path, int depth, std::vector<std::string>& names) {
    std::shared_ptr<SceneFile> file = SceneFile::open(path);
    if (!file) return;
    const SceneTemplate& compiled = file->compiled();
    for (uint32_t i = 0; i < compiled.elements().size(); ++i) {
        const SceneElement e = compiled.element(i);
        for (const SceneAttribute& a : e.attributes()) {
            const std::string_view name = a.nameView();
            if (namesAnImage(name)) {
                std::string image = applyTextHook(a.value());
                if (image.find(ImageManager::kSeparator) == std::string::npos) add(names, expandMacros(image));
            } else if (name == "bmfont") {
                if (auto font = engine::BitmapFontCache::instance().font(expandMacros(applyTextHook(a.value()))))
                    for (const auto& [page, image] : font->pages()) add(names, image);
            } else if (name == "file" && e.nameView() == "include" && depth < SceneLoader::kMaxIncludeDepth) {
                collect(expandMacros(applyTextHook(a.value())), depth + 1, names);
            }
        }
    }
}

}  // namespace

std::vector<std::string> sceneImages(const std::string& sceneFile) {
    std::vector<std::string> names;
    collect(sceneFile, 0, names);
    return names;
}

}  // namespace toolkit
