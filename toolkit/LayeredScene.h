#pragma once
// A scene with a main layer and a stack of layers pushed over it (popups,
// reports). Each pushed layer sits above a shadow: the frame
// "common-images::square.png" tinted black and dimmed, stretched over the
// whole visible area. While a layer is pushed with touch blocking, the shadow
// claims and swallows every touch that reaches it, so nothing below the layer
// is hit; the layer's own menus are in front of the shadow and still work.
//
// Without that frame (atlas not loaded, frame missing) the shadow is a plain
// colour layer of the same colour and opacity, after one log line per push.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"

namespace toolkit {

class LayeredScene : public engine::Scene {
public:
    static constexpr const char* kShadowFrame = "common-images::square.png";
    static constexpr uint8_t kShadowOpacity = 160;
    // Local z of the first pushed layer's holder; each later push goes one above.
    static constexpr int kFirstLayerZ = 100;
    // Node names, so scene code and tests can find the parts.
    static constexpr const char* kHolderName = "layeredSceneHolder";
    static constexpr const char* kShadowName = "layeredSceneShadow";

    // An empty scene; set a main layer later or push layers only.
    static engine::Ptr<LayeredScene> create();
    // A scene showing `mainLayer` at z 0. Null (logged) without a layer.
    static engine::Ptr<LayeredScene> create(engine::Ptr<engine::Node> mainLayer);

    // Replaces the main layer (null removes it).
    void setMainLayer(engine::Ptr<engine::Node> layer);
    engine::Node* mainLayer() const { return main_.get(); }

    // Shows `layer` above everything pushed before. `withShadow` puts the
    // dimmed shadow under it; `blockTouches` keeps touches from reaching what
    // lies under it (with or without a visible shadow). A null layer is logged
    // and ignored; a layer already pushed is not pushed twice.
    void pushLayer(engine::Ptr<engine::Node> layer, bool withShadow = true, bool blockTouches = true);
    // Removes the top layer and its shadow; nothing when no layer is pushed.
    // The layer keeps its menus' listeners and its actions (paused while off
    // screen), so it may be pushed again. Safe from inside the layer's own
    // touch handlers: the removed nodes are kept alive until the next frame.
    void popLayer();
    // Removes `layer` (and its shadow) wherever it is in the stack.
    void popLayer(engine::Node* layer);
    void popAllLayers();

    size_t layerCount() const { return pushed_.size(); }
    engine::Node* topLayer() const;
    // The shadow under a pushed layer (a sprite, a colour layer, or a plain
    // node when pushed without shadow), or null.
    engine::Node* shadowOf(const engine::Node* layer) const;

private:
    struct Pushed {
        engine::Ptr<engine::Node> holder;  // child of the scene: shadow, then the layer
        engine::Ptr<engine::Node> layer;
        engine::Node* shadow = nullptr;    // child of holder
        engine::Ptr<engine::EventListenerTouchOneByOne> blocker;  // null when touches pass
    };

    engine::Ptr<engine::Node> makeShadow(bool visible) const;
    void remove(size_t index);
    void releaseRetiredLater();

    engine::Ptr<engine::Node> main_;
    std::vector<Pushed> pushed_;                   // bottom first
    std::vector<engine::Ptr<engine::Node>> retired_;  // popped, freed on the next frame
};

}  // namespace toolkit
