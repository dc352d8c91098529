/*
 * Maps atlas names to sets of sprite frames, loaded through the engine's frame cache. loadAtlas
 * fills the cache from a plist and keeps its own references to the frames in an Atlas entry; frame
 * and frameSprite then read that entry without going back to the cache. unloadAtlas undoes both
 * sides, and the reservation list and purge go through it. Two names may share one plist, so the
 * cached data goes only with the last of them.
 */
#include "toolkit/ImageManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace toolkit {

ImageManager& ImageManager::instance() {
    static ImageManager manager;
    return manager;
}

bool ImageManager::loadAtlas(const std::string& plistPath, const std::string& name) {
    return loadAtlas(plistPath, name, "");
}

bool ImageManager::loadAtlas(const std::string& plistPath, const std::string& name, const std::string& texturePath) {
    auto existing = atlases_.find(name);
    if (existing != atlases_.end()) {
        if (existing->second.plistPath == plistPath) return true;
        // The old atlas goes before the new plist is read, so if that load fails the name is left
        // unknown. This also invalidates `existing`.
        unloadAtlas(name);
    }

    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    const bool ok = texturePath.empty() ? cache.addSpriteFramesWithFile(plistPath)
                                        : cache.addSpriteFramesWithFile(plistPath, texturePath);
    if (!ok) {
        engine::log("ImageManager: cannot load atlas '%s' from '%s'", name.c_str(), plistPath.c_str());
        return false;
    }

    Atlas atlas;
    atlas.plistPath = plistPath;
    for (const std::string& frameName : cache.frameNamesFromFile(plistPath)) {
        engine::Ptr<engine::SpriteFrame> f = cache.spriteFrameByName(frameName);
        // A frame the cache cannot return is left out of both order and frames, which keeps the
        // two in step.
        if (!f) continue;
        atlas.order.push_back(frameName);
        atlas.frames.emplace(frameName, std::move(f));
    }
    // Only logged: an atlas without frames is still stored and counts as loaded.
    if (atlas.order.empty()) engine::log("ImageManager: atlas '%s' (%s) has no frames", name.c_str(), plistPath.c_str());
    atlases_.emplace(name, std::move(atlas));
    return true;
}

// exceptName skips the atlas being unloaded, which is still in the map when unloadAtlas asks.
bool ImageManager::plistInUse(const std::string& plistPath, const std::string& exceptName) const {
    for (const auto& [otherName, atlas] : atlases_) {
        if (otherName != exceptName && atlas.plistPath == plistPath) return true;
    }
    return false;
}

void ImageManager::unloadAtlas(const std::string& name) {
    auto it = atlases_.find(name);
    if (it == atlases_.end()) return;
    const Atlas& atlas = it->second;
    if (!plistInUse(atlas.plistPath, name)) {
        // Collected before the cache lets its frames go, and once per texture, since frames can
        // share one.
        std::vector<const engine::Texture2D*> textures;
        for (const auto& [frameName, f] : atlas.frames) {
            if (f->texture() && std::find(textures.begin(), textures.end(), f->texture()) == textures.end())
                textures.push_back(f->texture());
        }
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(atlas.plistPath);
        // Sprites still showing the texture keep it alive; the cache lets it go.
        for (const engine::Texture2D* t : textures) engine::TextureCache::instance().removeTexture(t);
    }
    // Comes last because `atlas` refers into this entry.
    atlases_.erase(it);
}

bool ImageManager::isLoaded(const std::string& name) const { return atlases_.count(name) != 0; }

std::string ImageManager::atlasPath(const std::string& name) const {
    auto it = atlases_.find(name);
    return it == atlases_.end() ? std::string() : it->second.plistPath;
}

std::vector<std::string> ImageManager::frameNames(const std::string& name) const {
    auto it = atlases_.find(name);
    return it == atlases_.end() ? std::vector<std::string>() : it->second.order;
}

void ImageManager::reserveForUnloading(const std::string& name) {
    if (std::find(reserved_.begin(), reserved_.end(), name) == reserved_.end()) reserved_.push_back(name);
}

void ImageManager::unloadAllReserved() {
    std::vector<std::string> names;
    // Swapping empties reserved_ before the unloading starts. A reserved name that was already
    // unloaded is ignored by unloadAtlas.
    names.swap(reserved_);
    for (const std::string& name : names) unloadAtlas(name);
}

engine::Ptr<engine::SpriteFrame> ImageManager::frame(const std::string& atlasAndFrame) const {
    // The first separator splits the name: in "common-images::square.png" it is at 13, so the
    // frame name starts at 15, past the two colons. "a::b::c" means frame "b::c" of atlas "a".
    const size_t sep = atlasAndFrame.find(kSeparator);
    if (sep == std::string::npos) {
        engine::log("ImageManager: '%s' is not an atlas frame name (atlas::frame)", atlasAndFrame.c_str());
        return nullptr;
    }
    const std::string_view atlasName = std::string_view(atlasAndFrame).substr(0, sep);
    const std::string_view frameName = std::string_view(atlasAndFrame).substr(sep + 2);
    auto it = atlases_.find(atlasName);
    if (it == atlases_.end()) {
        engine::log("ImageManager: unknown atlas '%s' for frame '%s'", std::string(atlasName).c_str(),
                    atlasAndFrame.c_str());
        return nullptr;
    }
    auto f = it->second.frames.find(frameName);
    if (f == it->second.frames.end()) {
        engine::log("ImageManager: atlas '%s' (%s) has no frame '%s'", std::string(atlasName).c_str(),
                    it->second.plistPath.c_str(), std::string(frameName).c_str());
        return nullptr;
    }
    return f->second;
}

engine::Ptr<engine::Sprite> ImageManager::frameSprite(const std::string& name) const {
    if (name.find(kSeparator) == std::string::npos) {
        engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(name);
        if (!sprite) engine::log("ImageManager: cannot make a sprite of image '%s'", name.c_str());
        return sprite;
    }
    engine::Ptr<engine::SpriteFrame> f = frame(name);
    // frame has already logged the reason.
    if (!f) return nullptr;
    return engine::Sprite::createWithSpriteFrame(f);
}

void ImageManager::purge() {
    reserved_.clear();
    std::vector<std::string> names;
    // Names are copied first because unloadAtlas erases from atlases_, which would break a loop
    // running over it.
    for (const auto& entry : atlases_) names.push_back(entry.first);
    for (const std::string& name : names) unloadAtlas(name);
}

}  // namespace toolkit
