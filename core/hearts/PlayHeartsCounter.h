#pragma once
// The lives-and-timers model of the hearts mode: six integer counters
// addressed by id, advanced once per second by the engine's scheduler, caught
// up with the wall-clock time spent away, kept in the settings store under
// "counters_<id>" and published to subscribers on every change.
//
//   1000 main timer      seconds left of the play period (14400) or timeout (3600)
//   2000 timeout flag    1 while a timeout is in force, else 0
//   3000 refill timer    seconds until the next life (300 per life)
//   4000 lives           0..5 (updateHearts may go beyond 5)
//   5000 level timer     seconds left for the level being played
//   6000 level time-up   event channel: set to 0 whenever the level time runs out
//
// A process-wide singleton created on first use (the creation step reads the
// level time from the cached player, catches up the time away and starts the
// tick "heartsTicTac"); its destruction writes the time stamp once more.
// Everything runs on the frame-loop thread; the tick moves only inside
// Director::mainLoop steps and the stamps come from engine::Clock.
//
// Values read back from the settings store are checked: a stored counter out
// of its sane range, a selected level below 0 or a stamp that cannot be read
// is logged and replaced by a safe value, and a clock that went backwards
// counts as no time away (see docs/hearts.md).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/bridge/Observer.h"

class PlayHeartsCounter {
public:
    using CounterObserver = Observer<PlayHeartsCounter, void(int)>;

    // Counter ids.
    static constexpr int kMainTimer = 1000;
    static constexpr int kTimeoutFlag = 2000;
    static constexpr int kRefillTimer = 3000;
    static constexpr int kLives = 4000;
    static constexpr int kLevelTimer = 5000;
    static constexpr int kLevelTimeUp = 6000;

    static constexpr int kPlayPeriod = 14400;      // seconds of a play period (4 h)
    static constexpr int kTimeoutPeriod = 3600;    // seconds of a timeout (1 h)
    static constexpr int kRefillInterval = 300;    // seconds per life coming back
    static constexpr int kFullLives = 5;
    static constexpr float kTickInterval = 1.0f;
    static constexpr const char* kTickKey = "heartsTicTac";
    static constexpr const char* kCounterKeyPrefix = "counters_";
    static constexpr const char* kStampKey = "mainTimer";
    static constexpr const char* kSelectedLevelKey = "selectedLevel";

    // Guards the one-time part of the creation step; true at process start.
    static bool firstRun;

    // The level time interval in seconds, taken from the cached player's
    // levelTime when the singleton is created. The hearts bar reads it as its
    // class-wide level interval.
    static int levelTimeInterval() { return timeIntervalLevel_; }

    static PlayHeartsCounter* getInstance();
    static bool hasInstance();
    ~PlayHeartsCounter();

    PlayHeartsCounter(const PlayHeartsCounter&) = delete;
    PlayHeartsCounter& operator=(const PlayHeartsCounter&) = delete;

    // --- counters ---
    // The value of this run, else the stored one (default 0), without caching it.
    int getCounter(int id);
    // Caches the value, pushes it to the id's subscribers, then stores it if save.
    void setCounter(int id, int value, bool save);
    void changeCounter(int id, int delta, bool save);
    // The subscribers of a counter id (created empty on first request).
    CounterObserver& observer(int id);

    // --- level being played ---
    bool isPlaying() const { return playing_; }
    int getDifficulty() const { return difficulty_; }
    void setPlaying(bool playing, int level, int difficulty);
    void setSelectedLevel(int level);
    int getSelectedLevel() const { return selectedLevel_; }
    void checkSelectedLevel();

    // --- time ---
    // Subtracts the wall-clock time since the stored stamp from the timers.
    void checkTime();
    // The per-second step; the argument is ignored (every call is one second).
    void ticTac(float dt);
    // Stores the current local time under "mainTimer".
    void saveTime();

    // A fresh play period with full lives (works on the singleton).
    static void resetMainTime();
    // Stops play and refills the level timer.
    void resetLevelCounter();

    // --- lives ---
    bool isTimeout();
    bool isOutOfLifes();
    // Takes a life unless the main timer has less than 4 s left.
    void loseLife();
    // Adds delta lives (no upper bound) and refills the level timer (works on the singleton).
    static void updateHearts(int delta);

    // What the application does in the hearts mode (GameApplication's
    // default hooks, so every host gets them): at start-up the counter is
    // created and its timers start; on return to the foreground the time
    // spent away is caught up (a counter created then catches up by itself).
    static void startWithApplication();
    static void catchUpOnForeground();

    // Destroys the singleton (writing its stamp, as at process end), removes
    // its tick and makes the next access run the whole creation step again.
    static void resetForTesting();

    // "counters_" + id.
    static std::string counterKey(int id);
    // The "%d-%d-%d-%d-%d" stamp of a moment in local time.
    static std::string formatStamp(int64_t epochSeconds);

private:
    PlayHeartsCounter() = default;
    void create();
    // The stored counter, checked against its sane range.
    int storedCounter(int id);
    // Seconds between the stamp and now (0 when the stamp is unreadable or in the future).
    int64_t elapsedSince(const std::string& stamp);
    void storeSelectedLevel(int level);

    static int timeIntervalLevel_;

    std::map<int, int> counters_;
    std::map<int, CounterObserver> observers_;
    bool heartsFullNotified_ = false;
    bool playing_ = false;
    int difficulty_ = 0;
    int selectedLevel_ = 0;
};
