#pragma once
// The loading scene's worker: loads a list of textures one after another
// through the engine's asynchronous texture loading, registers the atlas of
// each once its texture is in, and draws a progress bar (a frame and a fill
// whose width grows with every texture). When the last texture is in it calls
// its finish function once.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"

namespace engine {
class Texture2D;
}

class LoaderLayer : public engine::Layer {
public:
    using FinishFunction = std::function<void()>;
    // (name, texture path) and (atlas path without suffix and extension, atlas name).
    using NamedPath = std::pair<std::string, std::string>;

    static constexpr const char* kFrameImage = "my assets/images/progressBar1";
    static constexpr const char* kFillImage = "my assets/images/progressBar2";
    static constexpr float kFillHeight = 15.f;
    // The fill shows 150 points per texture share: (loaded + 1) / count of them.
    static constexpr float kFillStep = 150.f;

    // A layer loading the images of `list` (each under its own path as name).
    // Null (logged) when the bar's images cannot be made.
    static engine::Ptr<LoaderLayer> create(const std::vector<std::string>& list, FinishFunction finish);

    LoaderLayer();
    ~LoaderLayer() override;

    // Appends atlases (path, name): each adds a texture named after the atlas
    // (its path when the name is empty), path + resolutionSuffix + ".png".
    void addPlists(const std::vector<NamedPath>& pairs);
    // Requests the next texture, if any is left.
    void loadCurrentTexture();
    // The completion of one texture (null when it could not be loaded).
    void progress(engine::Texture2D* texture, const std::string& name);
    // Loads the atlas of every entry registered under `name`.
    void checkLoadedPlist(const std::string& name);

    // --- read by the scene and tests ---
    const std::vector<NamedPath>& textures() const { return textures_; }
    const std::vector<NamedPath>& atlases() const { return atlases_; }
    int loadedCount() const { return loaded_; }
    engine::Sprite* frameSprite() const { return frame_; }
    engine::Sprite* fillSprite() const { return fill_; }

private:
    bool initWith(const std::vector<std::string>& list, FinishFunction finish);

    std::vector<NamedPath> textures_;  // (name, texture path), in loading order
    std::vector<NamedPath> atlases_;   // (path, name)
    int loaded_ = 0;
    engine::Sprite* frame_ = nullptr;  // owned by the node tree
    engine::Sprite* fill_ = nullptr;   // owned by the node tree
    FinishFunction finish_;
    // Texture completions hold a weak reference: a layer gone by then is left alone.
    std::shared_ptr<LoaderLayer*> alive_;
};
