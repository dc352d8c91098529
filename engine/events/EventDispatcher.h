#pragma once
// Delivers touch, keyboard and custom events to listeners.
// (Placeholder interface: the full dispatcher replaces this file.)
namespace engine {

class Node;

class EventDispatcher {
public:
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    bool enabled_ = true;
};

}  // namespace engine
