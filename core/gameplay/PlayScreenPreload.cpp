#include "core/gameplay/PlayScreenPreload.h"

#include "engine/base/Log.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "toolkit/ResolutionSuffix.h"

namespace {
constexpr const char* kKeyboardBase = "app assets/images/playScreen/keyboard";
}

std::string playScreenKeyboardAtlas() { return std::string(kKeyboardBase) + toolkit::resolutionSuffix() + ".plist"; }

void preloadPlayScreen() {
    const std::string atlas = playScreenKeyboardAtlas();
    if (engine::SpriteFrameCache::instance().isSpriteFramesWithFileLoaded(atlas)) return;
    const std::string texture = std::string(kKeyboardBase) + toolkit::resolutionSuffix() + ".png";
    engine::TextureCache::instance().addImageAsync(texture, [atlas, texture](engine::Texture2D* decoded) {
        if (!decoded) return;  // logged by the cache; the play screen shows keys as text then
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(atlas, texture);
    });
}
