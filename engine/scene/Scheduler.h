#pragma once
// Timed callbacks per target. Everything runs inside Scheduler::update, which
// the director calls once per frame step. Removing a callback while callbacks
// run is safe: it simply does not fire again.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr int kRepeatForever = -1;

    // The callback first fires after `delay` (or `interval` when delay is 0),
    // then every `interval` seconds; repeat = kRepeatForever or the number of
    // extra runs after the first. Scheduling an existing key replaces it.
    void schedule(Callback cb, const void* target, float interval, int repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback cb, const void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(cb), target, interval, kRepeatForever, 0.f, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // Per-frame update callbacks run before the timed ones.
    void scheduleUpdate(const void* target, Callback cb, bool paused);
    void unscheduleUpdate(const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Thread-safe: runs `fn` on the frame-loop thread at the start of the next update.
    void performInFrameLoop(std::function<void()> fn);

    void update(float dt);

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s; }

private:
    struct Timer {
        Callback callback;
        std::string key;
        double interval = 0, delay = 0, elapsed = 0;
        int repeat = kRepeatForever;
        int timesFired = 0;
        bool useDelay = false;
        bool cancelled = false;
    };
    struct Entry {
        std::vector<std::shared_ptr<Timer>> timers;
        std::shared_ptr<Timer> update;
        bool paused = false;
        uint64_t order = 0;
    };
    Entry& entryFor(const void* target, bool paused);
    void dropIfEmpty(const void* target);
    static bool fire(Timer& t, double dt);

    struct Item {
        const void* target;
        uint64_t order;
    };
    std::unordered_map<const void*, Entry> entries_;
    // Scratch lists of update(), kept for their storage.
    std::vector<Item> order_;
    std::vector<std::shared_ptr<Timer>> timersNow_;
    std::vector<std::function<void()>> pendingNow_;
    uint64_t nextOrder_ = 0;
    float timeScale_ = 1.f;
    std::mutex pendingMutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
