#pragma once
// Sprite frames by name, most of them read from atlas property lists:
//   frames:   name -> { frame "{{x,y},{w,h}}", offset "{x,y}", rotated, sourceSize "{w,h}" }
//             (the older keys x, y, width, height, offsetX, offsetY, originalWidth,
//             originalHeight, and the newer textureRect, spriteOffset,
//             spriteSourceSize, textureRotated, aliases are read too)
//   metadata: { textureFileName }
// Without a texture named by the caller or the metadata, the texture is the
// plist's name with ".png", in the plist's folder. Values in the file are
// pixels. A malformed atlas is logged (file and what) and what is readable is kept.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/data/Value.h"
#include "engine/sprites/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // False (logged) when the plist or its texture cannot be read. Loading a
    // file already loaded does nothing and returns true.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath);
    bool addSpriteFramesWithFile(const std::string& plistPath, Ptr<Texture2D> texture);
    // The already parsed root dictionary; `source` names it in logs and for removal.
    bool addSpriteFramesWithDictionary(const Value& root, Ptr<Texture2D> texture, const std::string& source);
    bool isSpriteFramesWithFileLoaded(const std::string& plistPath) const;
    // Frame names a file added, in file order.
    std::vector<std::string> frameNamesFromFile(const std::string& plistPath) const;

    void addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name);
    // Null when unknown (not logged: callers decide).
    Ptr<SpriteFrame> spriteFrameByName(const std::string& name) const;
    size_t frameCount() const { return frames_.size(); }

    void removeSpriteFramesFromFile(const std::string& plistPath);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromTexture(const Texture2D* texture);
    // Frames nobody else holds.
    void removeUnusedSpriteFrames();
    void removeAll();

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, Ptr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::string> aliases_;                 // alias -> frame name
    std::unordered_map<std::string, std::string> owner_;                   // frame name -> plist that added it
    std::unordered_map<std::string, std::vector<std::string>> fileFrames_;  // plist -> frame names
};

}  // namespace engine
