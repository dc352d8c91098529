#pragma once
// The process-wide cache of the last player record the host sent in answer to
// reloadNative. Readers take a full copy each time (getUser) and read fields
// from the copy; only getUserCallback writes the cache.
#include <functional>

#include "core/bridge/Callbacks.h"

class MyUser {
public:
    using ReloadFunction = std::function<void(Callbacks::User)>;

    static MyUser* getInstance();
    virtual ~MyUser() = default;

    // Replaces the pending reload with fn (the previous one is dropped, never
    // called) and asks the host for the player; the reply lands in getUserCallback.
    void reloadNative(ReloadFunction fn);

    // Stores user as the cached player, then calls the pending reload (which stays) with a copy.
    void getUserCallback(Callbacks::User user);

    // A copy of the cached player (the empty record before the first reply).
    Callbacks::User getUser() const { return user_; }

    // Empties the cache and the pending reload (tests).
    void resetForTesting();

private:
    MyUser() = default;

    Callbacks::User user_;
    ReloadFunction pendingReload_;
};
