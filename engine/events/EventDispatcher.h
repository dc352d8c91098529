#pragma once
// Delivers touch, keyboard and custom events to listeners, in this order:
// fixed negative priorities (lowest first), then listeners attached to nodes
// (the front-most node first: the reverse of drawing order over the running
// scene), then fixed positive priorities (lowest first).
//
// A node's listeners get events only while the node is running and not
// paused. While the dispatcher is disabled (a scene fade runs) no touch or
// key event is delivered; custom events still are.
//
// Listeners added or removed during a dispatch take effect when the outermost
// dispatch is over, but a removed listener is never called again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventTouch.h"

namespace engine {

class EventCustom;
class EventListenerCustom;
class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // --- registration ---
    void addEventListenerWithSceneGraphPriority(Ptr<EventListener> listener, Node* node);
    // Priority 0 belongs to the scene graph and is refused.
    void addEventListenerWithFixedPriority(Ptr<EventListener> listener, int priority);
    // Registers a custom listener with fixed priority 1 and returns it (for removal).
    Ptr<EventListenerCustom> addCustomEventListener(const std::string& eventName,
                                                    std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // --- delivery ---
    void dispatchTouches(EventTouch::Phase phase, const std::vector<Touch*>& touches);
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Disabling first cancels every claimed touch, so no listener is left
    // waiting for the end of a touch it will never see.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Registered listeners (pending additions included), for tests and tools.
    size_t listenerCount() const;
    bool isDispatching() const { return depth_ > 0; }

private:
    class DispatchScope;

    // False (logged) for a listener already registered or without callbacks.
    static bool canRegister(const EventListener& listener);
    void add(Ptr<EventListener> listener);
    void unregister(EventListener* listener);
    bool isAvailable(const EventListener& l) const;
    // Registered listeners of a type (and, for custom ones, a name), in delivery order.
    std::vector<Ptr<EventListener>> orderedListeners(EventListener::Type type, const std::string* name);
    void dispatchKey(int keyCode, bool pressed);
    void cancelClaimedTouches();
    void endDispatch();

    std::vector<Ptr<EventListener>> listeners_;  // in registration order
    std::vector<Ptr<EventListener>> pending_;    // added during a dispatch
    uint64_t nextOrder_ = 0;
    int depth_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
