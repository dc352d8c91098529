// Sprite-frame atlases (property lists of frames) read from any bytes onto a
// small texture, then every frame asked for by name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    auto root = engine::PropertyList::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    if (!root) return 0;
    auto texture = engine::Texture2D::createWithRGBA(std::vector<uint8_t>(64 * 32 * 4, 255), 64, 32,
                                                     engine::Texture2D::defaultPixelFormat(), 1.f);
    auto& cache = engine::SpriteFrameCache::instance();
    if (texture && cache.addSpriteFramesWithDictionary(*root, texture, "fuzz.plist")) {
        for (const std::string& name : cache.frameNamesFromFile("fuzz.plist")) cache.spriteFrameByName(name);
    }
    cache.removeAll();
    return 0;
}
