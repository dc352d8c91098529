#include "engine/ui/MenuItem.h"

namespace engine {

Ptr<MenuItem> MenuItem::create(Callback callback) {
    auto item = make<MenuItem>();
    if (!item->init()) return nullptr;
    item->setCallback(std::move(callback));
    return item;
}

bool MenuItem::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    Ptr<MenuItem> keep(this);   // the callback may take the item off the screen
    Callback cb = callback_;    // ... or replace its own callback
    cb(this);
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
    Size s = contentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(world));
}

}  // namespace engine
