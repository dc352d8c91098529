#pragma once
// Base of everything the dispatcher delivers. Events live on the stack for
// the length of one dispatch; listeners get a pointer and must not keep it.
namespace engine {

class Node;

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Type type() const { return type_; }
    // Listeners later in the order do not see this event (or, for touches, this touch).
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (none for fixed-priority listeners).
    Node* currentTarget() const { return currentTarget_; }

private:
    friend class EventDispatcher;
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace engine
