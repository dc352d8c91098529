/*
 * Runs per-frame updates and interval timers, grouped in one entry per target pointer that carries
 * a shared pause flag and an order number. Each update first runs the functions queued by
 * performInFrameLoop, then the targets' update callbacks, then their timers. Callbacks may
 * schedule, unschedule or pause while this goes on: removal sets a timer's cancelled flag besides
 * erasing it, and update looks each entry up again before use. Only the pending queue is locked,
 * so everything else must stay on the thread that calls update.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Fixed steps of 1/60 s must add up to whole seconds.
constexpr double kEpsilon = 1e-6;
}

// The paused argument counts only when the entry is new; a known target keeps its present state.
// Each new entry takes a fresh order number, which lets update tell it from an earlier entry for
// the same pointer.
Scheduler::Entry& Scheduler::entryFor(const void* target, bool paused) {
    auto it = entries_.find(target);
    if (it != entries_.end()) return it->second;
    Entry& e = entries_[target];
    e.paused = paused;
    e.order = nextOrder_++;
    return e;
}

// The pause flag goes with the entry, so a target scheduled again later starts from the flag
// passed then.
void Scheduler::dropIfEmpty(const void* target) {
    auto it = entries_.find(target);
    if (it != entries_.end() && it->second.timers.empty() && !it->second.update) entries_.erase(it);
}

void Scheduler::schedule(Callback cb, const void* target, float interval, int repeat, float delay, bool paused,
                         const std::string& key) {
    Entry& e = entryFor(target, paused);
    for (auto& t : e.timers)
        if (t->key == key) {
            // Erasing is not enough, since update may hold this timer in timersNow_ and would
            // still fire it. The loop must stop after the erase, which invalidates its iterators.
            t->cancelled = true;
            e.timers.erase(std::find(e.timers.begin(), e.timers.end(), t));
            break;
        }
    auto t = std::make_shared<Timer>();
    t->callback = std::move(cb);
    t->key = key;
    t->interval = std::max(0.f, interval);
    t->delay = std::max(0.f, delay);
    // With a delay the first firing waits for the delay alone; without one it waits a full
    // interval.
    t->useDelay = delay > 0;
    t->repeat = repeat;
    e.timers.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    auto& timers = it->second.timers;
    for (size_t i = 0; i < timers.size(); ++i)
        if (timers[i]->key == key) {
            timers[i]->cancelled = true;
            timers.erase(timers.begin() + static_cast<long>(i));
            break;
        }
    dropIfEmpty(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto it = entries_.find(target);
    if (it == entries_.end()) return false;
    for (auto& t : it->second.timers)
        if (t->key == key) return true;
    return false;
}

void Scheduler::scheduleUpdate(const void* target, Callback cb, bool paused) {
    Entry& e = entryFor(target, paused);
    if (e.update) e.update->cancelled = true;
    e.update = std::make_shared<Timer>();
    e.update->callback = std::move(cb);
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto it = entries_.find(target);
    if (it == entries_.end() || !it->second.update) return;
    it->second.update->cancelled = true;
    it->second.update.reset();
    dropIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    for (auto& t : it->second.timers) t->cancelled = true;
    if (it->second.update) it->second.update->cancelled = true;
    entries_.erase(it);
}

void Scheduler::unscheduleAll() {
    for (auto& [target, e] : entries_) {
        for (auto& t : e.timers) t->cancelled = true;
        if (e.update) e.update->cancelled = true;
    }
    entries_.clear();
}

void Scheduler::pauseTarget(const void* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = entries_.find(target);
    return it != entries_.end() && it->second.paused;
}

void Scheduler::performInFrameLoop(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    pending_.push_back(std::move(fn));
}

// Advances one timer; returns true when it has run out.
bool Scheduler::fire(Timer& t, double dt) {
    // A long step can fire several times: with an interval of 0.5 and dt 1.2 the callback gets
    // 1.2, then 0.7, and 0.2 stays for the next update.
    t.elapsed += dt;
    while (!t.cancelled) {
        double due = t.useDelay ? t.delay : t.interval;
        if (t.elapsed + kEpsilon < due) return false;
        double passed = t.useDelay ? t.delay : std::max(t.interval, t.elapsed);
        // The remainder is carried over so that a repeating timer does not drift.
        t.elapsed = t.interval > 0 || t.useDelay ? t.elapsed - due : 0;
        t.useDelay = false;
        ++t.timesFired;
        // The caller holds the timer, so it outlives a callback that unschedules it.
        t.callback(static_cast<float>(passed));
        // repeat counts the firings after the first, so 0 fires once and 2 fires three times.
        if (t.repeat != kRepeatForever && t.timesFired > t.repeat) return true;
        if (t.interval <= 0) return false;  // every frame: once per update
    }
    return false;
}

void Scheduler::update(float dtIn) {
    // The lists below are members only to keep their storage from frame to
    // frame (a steady frame allocates nothing); update never runs inside itself.
    std::vector<std::function<void()>>& pending = pendingNow_;
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        // Swapping lets the functions run without the lock, so one may call performInFrameLoop
        // without deadlock; what it adds waits for the next update.
        pending.swap(pending_);
    }
    for (auto& fn : pending) fn();
    pending.clear();

    double dt = static_cast<double>(dtIn) * timeScale_;

    // Snapshot in scheduling order; entries may come and go while callbacks run.
    std::vector<Item>& order = order_;
    order.clear();
    for (auto& [target, e] : entries_) order.push_back({target, e.order});
    std::sort(order.begin(), order.end(), [](const Item& a, const Item& b) { return a.order < b.order; });

    for (auto& item : order) {
        auto it = entries_.find(item.target);
        // A target removed and scheduled again during this update has a new order number, so it no
        // longer matches the snapshot and starts with the next update.
        if (it == entries_.end() || it->second.paused || it->second.order != item.order) continue;
        if (std::shared_ptr<Timer> u = it->second.update; u && !u->cancelled) u->callback(static_cast<float>(dt));
    }
    for (auto& item : order) {
        auto it = entries_.find(item.target);
        if (it == entries_.end() || it->second.paused || it->second.order != item.order) continue;
        std::vector<std::shared_ptr<Timer>>& timers = timersNow_;
        // Copied after the update callbacks, so a timer they add to a target in the snapshot
        // already advances by this dt, while one added during the walk below waits.
        timers.assign(it->second.timers.begin(), it->second.timers.end());
        for (auto& t : timers) {
            if (t->cancelled) continue;
            auto now = entries_.find(item.target);
            // An earlier timer of this target may have paused or removed it; the rest then keep
            // their elapsed time unchanged.
            if (now == entries_.end() || now->second.paused) break;
            // A timer cancelled by its own callback has already been taken out of its entry, so
            // only one that ran out by itself is removed here.
            if (fire(*t, dt) && !t->cancelled) {
                t->cancelled = true;
                auto again = entries_.find(item.target);
                if (again != entries_.end()) {
                    auto& list = again->second.timers;
                    list.erase(std::remove(list.begin(), list.end(), t), list.end());
                    dropIfEmpty(item.target);
                }
            }
        }
    }
    timersNow_.clear();  // the timers die with their entries, not with this scratch list
}

}  // namespace engine
