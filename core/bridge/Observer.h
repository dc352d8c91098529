#pragma once
// A keyed list of subscriber functions. Subscribers are called in ascending key
// order; screens use their engine object id as key. A removal asked while a
// delivery runs is deferred to the start of the next push, so the walk never
// loses its place. A push made from inside a delivery of the same observer
// delivers nothing.
//
// Owner only tags the instance (two observers with the same Fn stay distinct
// types); Fn is a function type such as void() or void(int).
#include <functional>
#include <map>
#include <vector>

template <class Owner, class Fn>
class Observer {
public:
    using Function = std::function<Fn>;

    // Sets (or replaces) the subscriber under key; effective at once, also during a delivery.
    void add(int key, Function fn) { subscribers_[key] = std::move(fn); }

    // Erases the subscriber under key now, or after the running delivery.
    void remove(int key) {
        if (delivering_ != 0)
            pendingRemovals_.push_back(key);
        else
            subscribers_.erase(key);
    }

    template <class... Args>
    void pushEvent(Args&&... args) {
        if (delivering_ == 0 && !pendingRemovals_.empty()) {
            for (int key : pendingRemovals_) subscribers_.erase(key);
            pendingRemovals_.clear();
        }
        if (delivering_ != 0) return;

        delivering_ = 1;
        // Map iterators survive insertions, and nothing is erased during the
        // walk, so a subscriber added under a greater key is reached too.
        for (auto it = subscribers_.begin(); it != subscribers_.end(); ++it) {
            // Call a copy: the subscriber may replace itself with add().
            Function fn = it->second;
            if (fn) fn(args...);
        }
        delivering_ = 0;
    }

    bool contains(int key) const { return subscribers_.count(key) != 0; }
    size_t size() const { return subscribers_.size(); }
    bool isDelivering() const { return delivering_ != 0; }
    size_t pendingRemovalCount() const { return pendingRemovals_.size(); }

private:
    int delivering_ = 0;
    std::map<int, Function> subscribers_;
    std::vector<int> pendingRemovals_;
};
