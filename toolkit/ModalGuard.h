#pragma once
// What makes a popup modal: a node placed as the popup's first child that,
// while the popup is shown, claims and swallows every touch that reaches it.
// The popup's own menus are drawn after it and hear touches first; whatever
// is drawn before the popup (the screen under it) hears none. A hidden popup
// claims nothing, so the screen works as before once it is closed.
//
// In a scene file: modal="true" on the popup's node.
#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Node.h"

namespace toolkit {

class PropertyReader;

class ModalGuard : public engine::Node {
public:
    static constexpr const char* kName = "modalGuard";
    // Local z among the popup's children: below every other.
    static constexpr int kZ = -10000;

    static engine::Ptr<ModalGuard> create();
    // Adds a guard to `popup` (once; a second call finds the first).
    static ModalGuard* guard(engine::Node& popup);

    ModalGuard();  // the node's listener goes when the node does

    // Whether it is taking touches now (its popup and the popup's ancestors visible).
    bool isBlocking() const { return isVisibleWithAncestors(); }

private:
    engine::Ptr<engine::EventListenerTouchOneByOne> listener_;
};

// Reads "modal" of an element; true gives the node a guard. Bad values are logged.
void applyModal(const PropertyReader& props, engine::Node& node);

}  // namespace toolkit
