/*
 * Keeps the registered listeners and calls those that match a touch, key or custom event. A
 * delivery opens a DispatchScope, takes an ordered snapshot from orderedListeners and walks it,
 * checking isAvailable just before a callback runs. The shared depth_ counter tells the
 * registration methods that a delivery is running: additions then wait in pending_, and removals
 * only clear registered_. When the outermost scope closes, endDispatch brings listeners_ up to
 * date. Touches also leave state behind in the claimed_ lists of their listeners, which decides
 * who gets the later phases.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Node.h"
#include "engine/scene/Director.h"

namespace engine {

// Marks a dispatch; the outermost one applies deferred changes when it ends.
class EventDispatcher::DispatchScope {
public:
    explicit DispatchScope(EventDispatcher& d) : d_(d) { ++d_.depth_; }
    ~DispatchScope() {
        // A dispatch started inside a callback takes depth_ from 1 to 2 and back to 1, which
        // sweeps nothing; only the return to 0 does.
        if (--d_.depth_ == 0) d_.endDispatch();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    EventDispatcher& d_;
};

namespace {

// Visit order of every node under `n`, as Node::visit draws them.
void collectDrawOrder(Node* n, std::unordered_map<const Node*, size_t>& order, size_t& next) {
    const auto& kids = n->children();
    size_t i = 0;
    // Relies on the children being sorted by local z: the loop stops at the first one that is not
    // negative. For a parent with leaf children at z -1, 0 and 2, the child at -1 gets index 0,
    // the parent 1 and the others 2 and 3.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collectDrawOrder(kids[i].get(), order, next);
    order[n] = next++;
    for (; i < kids.size(); ++i) collectDrawOrder(kids[i].get(), order, next);
}

// Runs f on the node first and reads its children afterwards, so changes f makes to that node's
// child list are seen by the walk.
template <class F>
void forSubtree(Node* n, bool recursive, F&& f) {
    f(n);
    if (!recursive) return;
    auto kids = n->children();  // a copy: f may change the tree
    for (auto& c : kids) forSubtree(c.get(), true, f);
}

}  // namespace

// ---------------------------------------------------------------- registration

void EventDispatcher::add(Ptr<EventListener> listener) {
    // Set at once even when the listener has to wait in pending_, so that a second registration is
    // refused and a removal works before the dispatch ends.
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    if (depth_ > 0) pending_.push_back(std::move(listener));
    else listeners_.push_back(std::move(listener));
}

bool EventDispatcher::canRegister(const EventListener& listener) {
    if (listener.registered_) {
        log("EventDispatcher: listener is already registered");
        return false;
    }
    if (!listener.hasCallbacks()) {
        log("EventDispatcher: listener has no callbacks, not registered");
        return false;
    }
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(Ptr<EventListener> listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: a scene-graph listener needs a listener and a node");
        return;
    }
    // Checked before any field is touched, so a refused listener keeps the node and priority it
    // already has.
    if (!canRegister(*listener)) return;
    listener->node_ = node;
    // This count lets removeEventListenersForTarget pass over nodes without listeners instead of
    // searching both lists. It must match the decrement in unregister.
    ++node->sceneListeners_;
    listener->fixedPriority_ = 0;
    add(std::move(listener));
}

void EventDispatcher::addEventListenerWithFixedPriority(Ptr<EventListener> listener, int priority) {
    if (!listener) {
        log("EventDispatcher: no listener to add");
        return;
    }
    if (priority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    if (!canRegister(*listener)) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    add(std::move(listener));
}

Ptr<EventListenerCustom> EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                                 std::function<void(EventCustom*)> callback) {
    auto l = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(l, 1);
    // Registration returns nothing, so a refusal shows only in registered_ still being false; the
    // caller then gets null.
    return l->registered_ ? l : nullptr;
}

// Ends the registration but leaves the listener in its list, for the caller or endDispatch to
// drop. The node's count must go down before node_ is cleared. Claimed touches are forgotten
// without a call to onTouchCancelled.
void EventDispatcher::unregister(EventListener* l) {
    l->registered_ = false;
    if (l->node_) --l->node_->sceneListeners_;
    l->node_ = nullptr;  // the node may be going away
    if (l->type_ == EventListener::Type::TouchOneByOne) static_cast<EventListenerTouchOneByOne*>(l)->claimed_.clear();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    Ptr<EventListener> keep(listener);  // the lists may hold the last reference
    unregister(listener);
    if (depth_ > 0) return;  // swept when the dispatch ends
    auto drop = [&](std::vector<Ptr<EventListener>>& v) {
        v.erase(std::remove(v.begin(), v.end(), keep), v.end());
    };
    drop(listeners_);
    drop(pending_);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    // Matches are collected first, because outside a dispatch removeEventListener erases from the
    // very vectors being searched.
    std::vector<Ptr<EventListener>> doomed;
    forSubtree(target, recursive, [&](Node* n) {
        // The pause flag belongs to the node and would otherwise silence listeners attached to it
        // later. It is cleared even when the node has no listeners.
        n->listenersPaused_ = false;
        if (n->sceneListeners_ == 0) return;
        for (auto* v : {&listeners_, &pending_})
            for (auto& l : *v)
                if (l->registered_ && l->node_ == n) doomed.push_back(l);
    });
    for (auto& l : doomed) removeEventListener(l.get());
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    // Both lists are searched, since a listener added during a dispatch still sits in pending_.
    // The type test must come before the cast to reach name_.
    std::vector<Ptr<EventListener>> doomed;
    for (auto* v : {&listeners_, &pending_})
        for (auto& l : *v)
            if (l->registered_ && l->type_ == EventListener::Type::Custom &&
                static_cast<EventListenerCustom*>(l.get())->name_ == eventName)
                doomed.push_back(l);
    for (auto& l : doomed) removeEventListener(l.get());
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<Ptr<EventListener>> doomed;
    for (auto* v : {&listeners_, &pending_})
        for (auto& l : *v)
            if (l->registered_ && l->type_ == type) doomed.push_back(l);
    for (auto& l : doomed) removeEventListener(l.get());
}

void EventDispatcher::removeAllEventListeners() {
    // The copy may include listeners already removed in the running dispatch; removeEventListener
    // ignores them because registered_ is false.
    std::vector<Ptr<EventListener>> doomed = listeners_;
    doomed.insert(doomed.end(), pending_.begin(), pending_.end());
    for (auto& l : doomed) removeEventListener(l.get());
}

// The flag is set on nodes, not listeners, so it also covers listeners attached to them later, but
// not children added after a recursive pause. Pauses are not counted: one resume undoes several.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    forSubtree(target, recursive, [&](Node* n) {
        n->listenersPaused_ = true;
    });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    forSubtree(target, recursive, [](Node* n) { n->listenersPaused_ = false; });
}

// Only registered_ entries count, as removed ones stay listed until the dispatch ends. With three
// listeners, removing one and adding another mid-dispatch gives 2 + 1 = 3.
size_t EventDispatcher::listenerCount() const {
    auto count = [](const std::vector<Ptr<EventListener>>& v) {
        return static_cast<size_t>(std::count_if(v.begin(), v.end(), [](auto& l) { return l->registered_; }));
    };
    return count(listeners_) + count(pending_);
}

void EventDispatcher::endDispatch() {
    // Removed entries go first and the pending ones are appended after the survivors, which keeps
    // listeners_ in registration order. A listener both added and removed within the dispatch is
    // never moved over.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](auto& l) { return !l->registered_; }),
                     listeners_.end());
    for (auto& l : pending_)
        if (l->registered_) listeners_.push_back(std::move(l));
    pending_.clear();
}

// ---------------------------------------------------------------- ordering

bool EventDispatcher::isAvailable(const EventListener& l) const {
    // registered_ has to be tested before node_: unregister clears node_, so a removed scene-graph
    // listener would otherwise pass for a fixed-priority one.
    if (!l.registered_ || !l.enabled_) return false;
    if (!l.node_) return true;
    return l.node_->isRunning() && !l.node_->listenersPaused_;
}

// Reads listeners_ only, so a listener added during a dispatch is not reached by nested dispatches
// either. The returned vector holds references, which keeps a listener alive when its own callback
// removes it.
std::vector<Ptr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type, const std::string* name) {
    std::vector<Ptr<EventListener>> before, graph, after;
    for (auto& l : listeners_) {
        if (!l->registered_ || l->type_ != type) continue;
        if (name && static_cast<EventListenerCustom*>(l.get())->name_ != *name) continue;
        if (l->node_) graph.push_back(l);
        else if (l->fixedPriority_ < 0) before.push_back(l);
        else after.push_back(l);
    }
    auto byPriority = [](const Ptr<EventListener>& a, const Ptr<EventListener>& b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    // Stability matters: equal priorities keep the registration order of listeners_. Priorities 5,
    // 1, 1 come out as the two 1s in the order they were added, then 5.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    // Numbering the scene walks the whole tree, so it is skipped when no listener of this type is
    // attached to a node.
    if (!graph.empty()) {
        std::unordered_map<const Node*, size_t> drawOrder;
        size_t next = 0;
        if (Scene* s = Director::instance().runningScene()) collectDrawOrder(s, drawOrder, next);
        // Front-most first: higher global z, then later in drawing order. Nodes
        // outside the running scene come last, in registration order.
        struct Key {
            bool inScene;
            float globalZ;
            size_t drawIndex;
        };
        std::unordered_map<const EventListener*, Key> keys;
        for (auto& l : graph) {
            auto it = drawOrder.find(l->node_);
            keys[l.get()] = {it != drawOrder.end(), l->node_->globalZOrder(), it != drawOrder.end() ? it->second : 0};
        }
        // With nodes A (global z 0, index 7), B (0, 3) and C (1, 1), the order is C, A, B.
        // Listeners on the same node compare equal and stay in registration order, as do those
        // outside the scene.
        std::stable_sort(graph.begin(), graph.end(), [&](const Ptr<EventListener>& a, const Ptr<EventListener>& b) {
            const Key& ka = keys[a.get()];
            const Key& kb = keys[b.get()];
            if (ka.inScene != kb.inScene) return ka.inScene;
            if (!ka.inScene) return false;
            if (ka.globalZ != kb.globalZ) return ka.globalZ > kb.globalZ;
            return ka.drawIndex > kb.drawIndex;
        });
    }

    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

// ---------------------------------------------------------------- delivery

void EventDispatcher::dispatchTouches(EventTouch::Phase phase, const std::vector<Touch*>& touches) {
    using Phase = EventTouch::Phase;
    bool finishing = phase == Phase::Ended || phase == Phase::Cancelled;
    if (!enabled_) {
        // Nothing is delivered, but a finished touch is no longer anybody's.
        if (finishing)
            for (auto& l : listeners_)
                if (l->type_ == EventListener::Type::TouchOneByOne) {
                    auto& claimed = static_cast<EventListenerTouchOneByOne*>(l.get())->claimed_;
                    for (Touch* t : touches)
                        claimed.erase(std::remove(claimed.begin(), claimed.end(), Ptr<Touch>(t)), claimed.end());
                }
        return;
    }
    DispatchScope scope(*this);
    // One order serves all touches of this call; z changes made by a callback count from the next
    // dispatch on.
    auto ordered = orderedListeners(EventListener::Type::TouchOneByOne, nullptr);
    EventTouch event(phase, touches);

    for (Touch* t : touches) {
        if (!t) continue;
        Ptr<Touch> keepTouch(t);
        // All touches share one event, so a stop requested for the previous touch must not carry
        // over to this one.
        event.stopped_ = false;
        for (auto& lp : ordered) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(lp.get());
            event.currentTarget_ = l->node_;
            if (phase == Phase::Began) {
                if (!isAvailable(*l) || !l->onTouchBegan) continue;
                bool claimed = l->onTouchBegan(t, &event);
                // The callback may have removed its own listener. unregister has then already
                // emptied claimed_, and adding the touch would leave a claim behind.
                if (claimed && l->registered_) {
                    l->claimed_.push_back(keepTouch);
                    // Later listeners never see this touch begin, so they hold no claim and are
                    // skipped in its later phases too.
                    if (l->swallow_) break;
                }
            } else {
                auto it = std::find(l->claimed_.begin(), l->claimed_.end(), keepTouch);
                if (it == l->claimed_.end()) continue;
                // The claim goes before the callback runs: a callback that removes the listener
                // empties claimed_, which would invalidate the iterator. Inside onTouchEnded,
                // isClaiming is therefore already false. A paused or disabled listener loses its
                // claim here without being called.
                if (finishing) l->claimed_.erase(it);
                if (isAvailable(*l)) {
                    if (phase == Phase::Moved && l->onTouchMoved) l->onTouchMoved(t, &event);
                    else if (phase == Phase::Ended && l->onTouchEnded) l->onTouchEnded(t, &event);
                    else if (phase == Phase::Cancelled && l->onTouchCancelled) l->onTouchCancelled(t, &event);
                }
                // Applies even when the listener was unavailable and its handler was skipped.
                if (l->swallow_) break;
            }
            if (event.stopped_) break;
        }
    }
}

void EventDispatcher::setEnabled(bool enabled) {
    // Must run while enabled_ is still true, because a disabled dispatchTouches drops claims
    // without calling onTouchCancelled.
    if (enabled_ && !enabled) cancelClaimedTouches();
    enabled_ = enabled;
}

void EventDispatcher::cancelClaimedTouches() {
    // Collected up front, since the cancelling dispatches change the claimed_ lists. A touch
    // claimed by two listeners is entered once: a single dispatch reaches both, and neither hears
    // of it twice.
    std::vector<Ptr<Touch>> touches;
    for (auto& l : listeners_) {
        if (l->type_ != EventListener::Type::TouchOneByOne) continue;
        for (auto& t : static_cast<EventListenerTouchOneByOne*>(l.get())->claimed_)
            if (std::find(touches.begin(), touches.end(), t) == touches.end()) touches.push_back(t);
    }
    for (auto& t : touches) dispatchTouches(EventTouch::Phase::Cancelled, {t.get()});
}

// Keys are not claimed as touches are: a release goes to the listeners available at that moment,
// whether or not they heard the press.
void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    if (!enabled_) return;
    DispatchScope scope(*this);
    auto ordered = orderedListeners(EventListener::Type::Keyboard, nullptr);
    EventKeyboard event(keyCode, pressed);
    for (auto& lp : ordered) {
        auto* l = static_cast<EventListenerKeyboard*>(lp.get());
        if (!isAvailable(*l)) continue;
        event.currentTarget_ = l->node_;
        // A listener may have set only one of the two callbacks; the other direction then passes
        // it by.
        auto& cb = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (cb) cb(keyCode, &event);
        if (event.stopped_) break;
    }
}

void EventDispatcher::dispatchKeyPressed(int keyCode) { dispatchKey(keyCode, true); }

void EventDispatcher::dispatchKeyReleased(int keyCode) { dispatchKey(keyCode, false); }

// A callback may send another custom event from here; that one is delivered completely before the
// next listener of this one is called.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    DispatchScope scope(*this);
    auto ordered = orderedListeners(EventListener::Type::Custom, &eventName);
    EventCustom event(eventName, userData);
    for (auto& lp : ordered) {
        auto* l = static_cast<EventListenerCustom*>(lp.get());
        if (!isAvailable(*l)) continue;
        event.currentTarget_ = l->node_;
        l->callback_(&event);
        if (event.stopped_) break;
    }
}

}  // namespace engine
