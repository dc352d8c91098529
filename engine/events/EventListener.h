#pragma once
// Base of the listeners the dispatcher calls. A listener is registered once,
// either with a node (scene-graph priority: front-most node first) or with a
// fixed priority; the dispatcher holds it from then on.
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type type() const { return type_; }
    // A switch of the listener's owner; a disabled listener is skipped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // True from registration until removal.
    bool isRegistered() const { return registered_; }
    Node* sceneGraphNode() const { return node_; }  // not owned; none for fixed priority
    int fixedPriority() const { return fixedPriority_; }
    // Whether the callbacks needed to register are set.
    virtual bool hasCallbacks() const = 0;

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t order_ = 0;  // registration order, breaks ties
};

}  // namespace engine
