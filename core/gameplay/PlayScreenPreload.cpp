#include "core/gameplay/PlayScreenPreload.h"

#include "engine/base/Log.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneImages.h"

namespace {
constexpr const char* kKeyboardBase = "app assets/images/playScreen/keyboard";
}

std::string playScreenKeyboardAtlas() { return std::string(kKeyboardBase) + toolkit::resolutionSuffix() + ".plist"; }

void preloadPlayScreen() {
    // The screen's own images and font pages, decoded on the loader thread while
    // the player is still on the screen before.
    engine::TextureCache& cache = engine::TextureCache::instance();
    for (const std::string& image :
         toolkit::sceneImages(std::string(kPlayScreenFolder) + "/" + kPlayScreenFile))
        if (!cache.textureForKey(image) && !cache.isLoading(image)) cache.addImageAsync(image, [](engine::Texture2D*) {});

    const std::string atlas = playScreenKeyboardAtlas();
    if (engine::SpriteFrameCache::instance().isSpriteFramesWithFileLoaded(atlas)) return;
    const std::string texture = std::string(kKeyboardBase) + toolkit::resolutionSuffix() + ".png";
    if (cache.isLoading(texture)) return;  // the load under way registers the frames
    cache.addImageAsync(texture, [atlas, texture](engine::Texture2D* decoded) {
        if (!decoded) return;  // logged by the cache; the play screen shows keys as text then
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(atlas, texture);
    });
}
