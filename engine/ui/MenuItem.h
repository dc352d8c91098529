#pragma once
// Something a Menu can hit and activate. Anchored at its centre; its touch
// area is its content rectangle. Subclasses show the selected and disabled
// looks by overriding selected(), unselected() and setEnabled().
#include <functional>

#include "engine/nodes/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static Ptr<MenuItem> create(Callback callback = nullptr);
    bool init() override;

    // Calls the callback with this item, unless the item is disabled.
    virtual void activate();
    // The finger is over the item / has left it.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(callback_); }

    // The content rectangle in the parent's space.
    Rect rect() const { return boundingBox(); }
    // Whether a world point lies on the content rectangle (edges included).
    bool containsWorldPoint(Vec2 world) const;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
