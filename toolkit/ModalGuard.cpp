/*
 * Gives a popup one child node whose touch listener swallows touches for as long as that child
 * counts as visible. applyModal reads the attribute and calls guard, which returns the guard
 * already among the children or adds a new one.
 */
#include "toolkit/ModalGuard.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "toolkit/PropertyReader.h"

namespace toolkit {

engine::Ptr<ModalGuard> ModalGuard::create() {
    auto guard = engine::make<ModalGuard>();
    guard->setName(kName);
    return guard;
}

ModalGuard::ModalGuard() {
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // Visibility is asked at each touch, so showing or hiding the popup needs no change to the
    // listener.
    listener_->onTouchBegan = [this](engine::Touch*, engine::Event*) { return isBlocking(); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

ModalGuard* ModalGuard::guard(engine::Node& popup) {
    for (const auto& child : popup.children())
        if (auto* existing = dynamic_cast<ModalGuard*>(child.get())) return existing;
    auto made = create();
    popup.addChild(made, kZ);
    // The raw pointer outlives `made` because the popup's child list now holds the node.
    return made.get();
}

void applyModal(const PropertyReader& props, engine::Node& node) {
    const SceneAttribute modal = props.attribute("modal");
    if (modal && props.boolean(modal, false)) ModalGuard::guard(node);
}

}  // namespace toolkit
