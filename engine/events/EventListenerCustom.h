/*
 * Pairs an event name with one callback, both set at construction. The callback has no public
 * accessor; the dispatcher reaches it as a friend.
 */
#pragma once
// Called with every custom event of one name.
#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace engine {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static Ptr<EventListenerCustom> create(const std::string& eventName, Callback callback) {
        return make<EventListenerCustom>(eventName, std::move(callback));
    }
    EventListenerCustom(std::string eventName, Callback callback)
        : EventListener(Type::Custom), name_(std::move(eventName)), callback_(std::move(callback)) {}

    const std::string& eventName() const { return name_; }
    // An empty std::function converts to false, so a listener created without a callback is
    // refused at registration.
    bool hasCallbacks() const override { return static_cast<bool>(callback_); }

private:
    friend class EventDispatcher;
    std::string name_;
    Callback callback_;
};

}  // namespace engine
