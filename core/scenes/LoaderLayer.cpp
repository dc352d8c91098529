/*
 * Loads textures strictly one at a time and moves a progress bar along with them. create fills the
 * queue from a plain list, addPlists appends atlas images to it, and an outside call to
 * loadCurrentTexture starts the chain. Each completion arrives in progress, which registers the
 * matching atlases, counts the texture and either requests the next one or calls the finish
 * function. loaded_ is both the count of answered requests and the index of the next texture.
 */
#include "core/scenes/LoaderLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

// The suffix goes between base and extension: "a/b" with the suffix "-lowres" and ".png" becomes
// "a/b-lowres.png".
std::string withSuffix(const std::string& base, const char* extension) {
    return base + toolkit::resolutionSuffix() + extension;
}

}  // namespace

engine::Ptr<LoaderLayer> LoaderLayer::create(const std::vector<std::string>& list, FinishFunction finish) {
    auto layer = engine::make<LoaderLayer>();
    if (!layer->initWith(list, std::move(finish))) {
        engine::log("LoaderLayer: the progress bar cannot be made; no loading layer");
        return nullptr;
    }
    return layer;
}

LoaderLayer::LoaderLayer() : alive_(std::make_shared<LoaderLayer*>(this)) { setName("LoaderLayer"); }

LoaderLayer::~LoaderLayer() = default;

bool LoaderLayer::initWith(const std::vector<std::string>& list, FinishFunction finish) {
    if (!engine::Layer::init()) return false;
    // A plain image uses its path as its name too, so the two kinds of entry share one queue.
    for (const std::string& s : list) textures_.emplace_back(s, s);
    finish_ = std::move(finish);

    // This is a static setting, so it is not confined to the textures of this layer.
    engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::RGBA8888);

    auto& director = engine::Director::instance();
    const engine::Size design = director.winSize();
    setPosition(design.width * 0.5f, design.height / 3.f);

    auto frame = engine::Sprite::create(withSuffix(kFrameImage, ".png"));
    auto fill = engine::Sprite::create(withSuffix(kFillImage, ".png"));
    if (!frame || !fill) return false;  // the sprite factory has logged the file

    auto container = engine::Node::create();
    frame->setScale(0.5f);
    container->addChild(frame);

    // Anchored at the left edge, so that a wider texture rect grows the bar to the right only.
    fill->setAnchorPoint({0.f, 0.5f});
    if (toolkit::resolutionSuffix() == "-lowres")
        fill->setPosition(-33.25f, 0.47f);
    else
        fill->setPosition(-32.5f, 0.55f);
    fill->setTextureRect(engine::Rect(0, 0, 1, kFillHeight));
    fill->setScale(0.5f);
    container->addChild(fill, 1);

    frame_ = frame.get();
    fill_ = fill.get();
    // The bar sits on the layer's own point, a third of the way up the design
    // area: centred, under the logo and inside the visible frame at every shape
    // (moved by the visible frame's origin it ran off-centre at 4:3 and across
    // the logo at 20:9).
    addChild(container);
    return true;
}

void LoaderLayer::addPlists(const std::vector<NamedPath>& pairs) {
    for (const auto& [path, name] : pairs) {
        atlases_.emplace_back(path, name);
        textures_.emplace_back(name.empty() ? path : name, withSuffix(path, ".png"));
    }
}

void LoaderLayer::loadCurrentTexture() {
    if (loaded_ >= static_cast<int>(textures_.size())) return;
    const NamedPath& next = textures_[static_cast<size_t>(loaded_)];
    std::weak_ptr<LoaderLayer*> weak = alive_;
    // Copied into the completion, because the reference `next` does not outlast this call.
    const std::string name = next.first;
    engine::TextureCache::instance().addImageAsync(next.second, [weak, name](engine::Texture2D* texture) {
        if (auto layer = weak.lock()) (*layer)->progress(texture, name);
    });
}

void LoaderLayer::progress(engine::Texture2D* texture, const std::string& name) {
    // Without this reference, a finish function that removes the layer could destroy it before the
    // fill is updated below.
    engine::Ptr<LoaderLayer> keep(this);  // the finish function may remove this layer
    if (texture)
        checkLoadedPlist(name);
    else
        engine::log("LoaderLayer: the texture of '%s' cannot be loaded; its atlas is skipped", name.c_str());

    // A failed texture counts as well, so one bad file cannot stop the chain. The atlas was
    // handled before this, so the finish function runs after the last one has been dealt with.
    ++loaded_;
    const int count = static_cast<int>(textures_.size());
    if (loaded_ < count)
        loadCurrentTexture();
    else if (finish_)
        finish_();

    // With 4 textures and the first just in, the width is 150 * 2 / 4 = 75. The count check keeps
    // zero out of the division.
    if (fill_ && count > 0)
        fill_->setTextureRect(
            engine::Rect(0, 0, kFillStep * static_cast<float>(loaded_ + 1) / static_cast<float>(count), kFillHeight));
}

void LoaderLayer::checkLoadedPlist(const std::string& name) {
    // The search goes on after a match, since several atlases may share a name. A plain image
    // whose name matches no atlas loads nothing here.
    for (const auto& [path, atlasName] : atlases_) {
        if (atlasName != name) continue;
        toolkit::ImageManager::instance().loadAtlas(withSuffix(path, ".plist"), atlasName, withSuffix(path, ".png"));
    }
}
