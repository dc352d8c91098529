#pragma once
// Sprite-frame atlases by name, and sprites made from "atlas::frame" names.
//
// An atlas (a plist and its texture) is loaded under a name chosen by the
// caller; its frames go into the engine's SpriteFrameCache as well, so plain
// frame names keep working. Frames are looked up through the atlas they were
// loaded with, so two atlases may hold frames of the same name.
//
// A loading screen reloads its atlases and reserves their names; the next
// loading screen unloads everything reserved before it loads again.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"

namespace toolkit {

class ImageManager {
public:
    // Separates the atlas name from the frame name: "common-images::square.png".
    static constexpr const char* kSeparator = "::";

    static ImageManager& instance();
    ImageManager(const ImageManager&) = delete;
    ImageManager& operator=(const ImageManager&) = delete;

    // Loads the atlas at `plistPath` under `name`. The texture is the one the
    // plist names, or the plist's path with ".png". Loading a name again with
    // another plist replaces the first atlas; with the same plist it does
    // nothing. False (logged) when the atlas cannot be read.
    bool loadAtlas(const std::string& plistPath, const std::string& name);
    bool loadAtlas(const std::string& plistPath, const std::string& name, const std::string& texturePath);
    // Releases the frames (and the cached texture) of the atlas. An unknown name does nothing.
    void unloadAtlas(const std::string& name);
    bool isLoaded(const std::string& name) const;
    // The plist an atlas was loaded from, or "".
    std::string atlasPath(const std::string& name) const;
    // Frame names of an atlas, in file order (empty when unknown).
    std::vector<std::string> frameNames(const std::string& name) const;

    // Remembers `name` for unloadAllReserved (once, however often it is reserved).
    void reserveForUnloading(const std::string& name);
    // Unloads every reserved atlas and empties the reservation list.
    void unloadAllReserved();
    const std::vector<std::string>& reservedNames() const { return reserved_; }

    // The frame for "atlas::frame"; null (logged) for an unknown atlas or
    // frame, or a name without the separator.
    engine::Ptr<engine::SpriteFrame> frame(const std::string& atlasAndFrame) const;
    // A sprite of the frame "atlas::frame"; a name without "::" is an image
    // file. Null (logged) when the atlas, frame or file is unknown.
    engine::Ptr<engine::Sprite> frameSprite(const std::string& name) const;

    // Unloads every atlas and forgets the reservations (tests start clean).
    void purge();

private:
    ImageManager() = default;

    // Names are looked up by a view into "atlas::frame" without copying either part.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    template <typename T>
    using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

    struct Atlas {
        std::string plistPath;
        std::vector<std::string> order;  // frame names in file order
        ByName<engine::Ptr<engine::SpriteFrame>> frames;
    };
    bool plistInUse(const std::string& plistPath, const std::string& exceptName) const;

    ByName<Atlas> atlases_;
    std::vector<std::string> reserved_;
};

}  // namespace toolkit
