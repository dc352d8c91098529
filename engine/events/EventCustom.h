#pragma once
#include <string>

#include "engine/events/Event.h"

namespace engine {

// A named event with an optional pointer the sender and listeners agree on.
class EventCustom : public Event {
public:
    EventCustom(std::string name, void* userData) : Event(Type::Custom), name_(std::move(name)), userData_(userData) {}

    const std::string& eventName() const { return name_; }
    void* userData() const { return userData_; }

private:
    std::string name_;
    void* userData_;  // not owned
};

}  // namespace engine
