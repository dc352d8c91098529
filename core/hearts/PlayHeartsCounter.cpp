#include "core/hearts/PlayHeartsCounter.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/util/MyHelper.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

bool PlayHeartsCounter::firstRun = true;
int PlayHeartsCounter::timeIntervalLevel_ = 0;

namespace {

// Timers never go below minus one year: any value that low already means
// "the period ran out and every life came back", and the bound keeps the
// arithmetic far from overflow however long the game stays closed.
constexpr int kLowestTimer = -366 * 86400;
// More hearts than this in the store cannot come from play (purchases add at
// most 5 at a time); the bound keeps the hearts bar from running away.
constexpr int kMostStoredLives = 99;

std::unique_ptr<PlayHeartsCounter>& holder() {
    static std::unique_ptr<PlayHeartsCounter> instance;
    return instance;
}

int clampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// Local broken-down time of a moment; false when the clock value cannot be converted.
bool localTime(int64_t epochSeconds, std::tm& out) {
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    return localtime_r(&t, &out) != nullptr;
}

// Days from a fixed origin to the first day of a (full, Gregorian) year.
int64_t daysBeforeYear(int64_t year) {
    const int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

// A moment as year (since 1900), day of year, hour, minute, second, in seconds from a fixed origin.
int64_t secondsOf(int year, int yday, int hour, int minute, int second) {
    const int64_t days = daysBeforeYear(1900 + static_cast<int64_t>(year)) + yday;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

// The numbers of a stamp: plain decimal fields separated by single "-".
// False for anything else (empty fields, signs, other characters, huge numbers).
bool splitStamp(const std::string& stamp, std::vector<int>& numbers) {
    numbers.clear();
    size_t start = 0;
    while (true) {
        size_t end = stamp.find('-', start);
        if (end == std::string::npos) end = stamp.size();
        if (end == start || end - start > 9) return false;
        int value = 0;
        for (size_t i = start; i < end; ++i) {
            const char c = stamp[i];
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        numbers.push_back(value);
        if (end == stamp.size()) return true;
        start = end + 1;
    }
}

}  // namespace

// --- singleton ---

PlayHeartsCounter* PlayHeartsCounter::getInstance() {
    auto& instance = holder();
    if (!instance) {
        // Stored before the creation step runs: the step itself reaches the
        // singleton again (resetMainTime).
        instance.reset(new PlayHeartsCounter());
        instance->create();
    }
    return instance.get();
}

bool PlayHeartsCounter::hasInstance() { return holder() != nullptr; }

PlayHeartsCounter::~PlayHeartsCounter() {
    // The settings store and the director are never destroyed, so this is
    // safe at process end too.
    saveTime();
}

void PlayHeartsCounter::create() {
    const Callbacks::User user = MyUser::getInstance()->getUser();
    if (user.levelTime < 0) {
        engine::log("PlayHeartsCounter: the player's levelTime %d is negative; the level time is 0",
                    user.levelTime);
        timeIntervalLevel_ = 0;
    } else {
        timeIntervalLevel_ = user.levelTime;
    }

    if (!firstRun) return;
    firstRun = false;
    heartsFullNotified_ = false;
    checkSelectedLevel();
    checkTime();
    engine::Director::instance().scheduler().schedule([this](float dt) { ticTac(dt); }, this, kTickInterval,
                                                      false, kTickKey);
}

void PlayHeartsCounter::resetForTesting() {
    auto& instance = holder();
    if (instance) engine::Director::instance().scheduler().unschedule(kTickKey, instance.get());
    instance.reset();
    firstRun = true;
    timeIntervalLevel_ = 0;
}

void PlayHeartsCounter::startWithApplication() { getInstance(); }

void PlayHeartsCounter::catchUpOnForeground() {
    // A counter made now catches up in its creation step; one that already
    // ran needs the time spent in the background subtracted.
    const bool existed = hasInstance();
    PlayHeartsCounter* counter = getInstance();
    if (existed) counter->checkTime();
}

// --- counters ---

std::string PlayHeartsCounter::counterKey(int id) { return kCounterKeyPrefix + std::to_string(id); }

int PlayHeartsCounter::storedCounter(int id) {
    const std::string key = counterKey(id);
    const int value = engine::Settings::instance().getInt(key, 0);
    int low = INT_MIN, high = INT_MAX;
    switch (id) {
        case kMainTimer: low = kLowestTimer; high = kPlayPeriod; break;
        case kTimeoutFlag: low = 0; high = 1; break;
        case kRefillTimer: low = kLowestTimer; high = kRefillInterval; break;
        case kLives: low = 0; high = kMostStoredLives; break;
        case kLevelTimer: low = 0; high = std::max(kPlayPeriod, timeIntervalLevel_); break;
        default: break;
    }
    if (value >= low && value <= high) return value;
    const int safe = id == kTimeoutFlag ? 0 : std::clamp(value, low, high);
    engine::log("PlayHeartsCounter: stored \"%s\" = %d is outside %d..%d; using %d", key.c_str(), value, low, high,
                safe);
    return safe;
}

int PlayHeartsCounter::getCounter(int id) {
    auto it = counters_.find(id);
    if (it != counters_.end()) return it->second;
    return storedCounter(id);
}

void PlayHeartsCounter::setCounter(int id, int value, bool save) {
    counters_[id] = value;
    observer(id).pushEvent(value);
    if (save) engine::Settings::instance().setInt(counterKey(id), value);
}

void PlayHeartsCounter::changeCounter(int id, int delta, bool save) {
    setCounter(id, clampToInt(static_cast<int64_t>(getCounter(id)) + delta), save);
}

PlayHeartsCounter::CounterObserver& PlayHeartsCounter::observer(int id) { return observers_[id]; }

// --- level being played ---

void PlayHeartsCounter::storeSelectedLevel(int level) {
    selectedLevel_ = level;
    engine::Settings::instance().setInt(kSelectedLevelKey, level);
}

void PlayHeartsCounter::setPlaying(bool playing, int level, int difficulty) {
    playing_ = playing;
    difficulty_ = difficulty;
    if (playing && level != selectedLevel_)
        storeSelectedLevel(MyHelper::getGroupedLevel(level, difficulty));
    else if (level == 0)
        storeSelectedLevel(0);
}

void PlayHeartsCounter::setSelectedLevel(int level) { storeSelectedLevel(level); }

void PlayHeartsCounter::checkSelectedLevel() {
    const int stored = engine::Settings::instance().getInt(kSelectedLevelKey, 0);
    if (stored < 0) {
        engine::log("PlayHeartsCounter: stored \"%s\" = %d is negative; no level is selected", kSelectedLevelKey,
                    stored);
        selectedLevel_ = 0;
        return;
    }
    selectedLevel_ = stored;
}

// --- time ---

std::string PlayHeartsCounter::formatStamp(int64_t epochSeconds) {
    std::tm tm{};
    if (!localTime(epochSeconds, tm)) return "";
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%d-%d-%d-%d-%d", tm.tm_sec, tm.tm_min, tm.tm_hour, tm.tm_yday,
                  tm.tm_year);
    return buffer;
}

void PlayHeartsCounter::saveTime() {
    const int64_t now = engine::Clock::now();
    const std::string stamp = formatStamp(now);
    if (stamp.empty()) {
        engine::log("PlayHeartsCounter: the clock value %lld has no local time; the stamp is not saved",
                    static_cast<long long>(now));
        return;
    }
    // The stamp dates the stored timers: a catch-up subtracts the time since
    // it from them. Ticks lower the timers in memory only, so they are written
    // with every stamp; otherwise a stamp moved by a lost life or by the game
    // closing would hand back the time played since the last saving tick.
    engine::SettingsStore& store = engine::Settings::instance();
    for (int id : {kMainTimer, kRefillTimer}) {
        auto it = counters_.find(id);
        if (it != counters_.end()) store.setInt(counterKey(id), it->second);
    }
    store.setString(kStampKey, stamp);
}

int64_t PlayHeartsCounter::elapsedSince(const std::string& stamp) {
    std::tm now{};
    if (!localTime(engine::Clock::now(), now)) {
        engine::log("PlayHeartsCounter: the clock has no local time; no time away is counted");
        return 0;
    }
    std::vector<int> n;
    if (!splitStamp(stamp, n) || (n.size() != 5 && n.size() != 4)) {
        engine::log("PlayHeartsCounter: stored \"%s\" = \"%s\" is not a time stamp; no time away is counted",
                    kStampKey, stamp.c_str());
        return 0;
    }
    // A stamp of four numbers carries no year: it is this year's.
    const int year = n.size() == 5 ? n[4] : now.tm_year;
    // Up to the year 9999; second 60 is a leap second.
    if (n[0] > 60 || n[1] > 59 || n[2] > 23 || n[3] > 365 || year > 8099) {
        engine::log("PlayHeartsCounter: stored \"%s\" = \"%s\" holds a field out of range; no time away is counted",
                    kStampKey, stamp.c_str());
        return 0;
    }
    const int64_t then = secondsOf(year, n[3], n[2], n[1], n[0]);
    const int64_t current = secondsOf(now.tm_year, now.tm_yday, now.tm_hour, now.tm_min, now.tm_sec);
    const int64_t elapsed = current - then;
    if (elapsed < 0) {
        // The clock was set back: the timers are not lengthened, the stamp is
        // simply taken again from the new clock.
        engine::log("PlayHeartsCounter: the clock is %lld s behind the stored stamp \"%s\"; no time away is counted",
                    static_cast<long long>(-elapsed), stamp.c_str());
        return 0;
    }
    return elapsed;
}

void PlayHeartsCounter::checkTime() {
    const std::string stamp = engine::Settings::instance().getString(kStampKey, "");
    if (stamp.empty()) {
        resetMainTime();
        saveTime();
        return;
    }
    const int64_t elapsed = elapsedSince(stamp);

    // The stored main timer counts, not the one of this run.
    const int mainTimer = static_cast<int>(std::max<int64_t>(kLowestTimer, storedCounter(kMainTimer) - elapsed));
    setCounter(kMainTimer, mainTimer, true);

    if (getCounter(kLives) <= kFullLives - 1) {
        // From the stored value too: the one in memory has already been
        // lowered by the ticks since the stamp. May go negative: the next
        // tick turns the overrun into lives.
        const int64_t refill = static_cast<int64_t>(storedCounter(kRefillTimer)) - elapsed;
        setCounter(kRefillTimer, static_cast<int>(std::max<int64_t>(kLowestTimer, refill)), true);
    }

    if (mainTimer <= 0) {
        storeSelectedLevel(0);
        setCounter(kLives, kFullLives, true);
    }
    saveTime();
}

void PlayHeartsCounter::ticTac(float /*dt*/) {
    const int T = getCounter(kTimeoutFlag);
    const int M = getCounter(kMainTimer);
    const int R = getCounter(kRefillTimer);
    const int V = getCounter(kLevelTimer);
    const int H = getCounter(kLives);

    // Outside a timeout nothing moves until a level has been selected.
    if (T != 1 && selectedLevel_ == 0) return;

    const int step = difficulty_ == 3 ? 4 : difficulty_;
    int newV = V - step;

    int newR = H < kFullLives ? R - 1 : R;
    const bool refilled = newR <= 0;
    int newH = H;
    if (refilled) {
        // A refill timer driven below zero while away brings back one life
        // per whole interval it overran.
        const int overrun = R < 0 ? -(R / kRefillInterval) : 0;
        newH = std::min(kFullLives, H + 1 + overrun);
        newR = kRefillInterval;
    }

    bool save = refilled;
    bool levelTimeUp = false;
    if (newV <= 0) {
        newV = timeIntervalLevel_;
        if (refilled) newH -= 1;
        save = true;
        levelTimeUp = true;
    }

    if (newH < 1) {
        playing_ = false;
        newV = timeIntervalLevel_;
    }

    if (M <= 1) {
        // The period ends: a timeout ends into a play period, as does a play
        // period that ran out while the game was away; a play period that
        // ran out here starts a timeout.
        const bool timeoutStarts = !(T == 1 || M < 0);
        const int newM = timeoutStarts ? kTimeoutPeriod : kPlayPeriod;
        const int newT = timeoutStarts ? 1 : 0;
        if (timeoutStarts) playing_ = false;
        setCounter(kMainTimer, newM, true);
        setCounter(kTimeoutFlag, newT, true);
        setCounter(kLevelTimer, timeIntervalLevel_, true);
        setCounter(kRefillTimer, kRefillInterval, true);
        setCounter(kLives, kFullLives, true);
        if (timeoutStarts) {
            storeSelectedLevel(0);
            Callbacks::scheduleNotificationTimeoutExpired(static_cast<double>(kTimeoutPeriod));
        }
        return;
    }

    setCounter(kMainTimer, M - 1, save);
    // During a timeout only the main timer moves.
    if (T == 1) return;

    if (playing_) {
        setCounter(kLevelTimer, newV, save);
        if (levelTimeUp) setCounter(kLevelTimeUp, 0, save);
    }

    if (newH <= 0 && M - 1 > 3000 && !heartsFullNotified_) {
        // Five refill intervals from now every heart is back.
        Callbacks::scheduleNotificationHeartsFull(static_cast<double>(kFullLives * kRefillInterval));
        heartsFullNotified_ = true;
    }

    if (H < kFullLives) {
        setCounter(kRefillTimer, newR, save);
        if (refilled) setCounter(kLives, std::max(newH, 0), save);
    }

    if (save) saveTime();
}

void PlayHeartsCounter::resetMainTime() {
    PlayHeartsCounter* c = getInstance();
    c->setCounter(kMainTimer, kPlayPeriod, true);
    c->setCounter(kTimeoutFlag, 0, true);
    c->setCounter(kLevelTimer, timeIntervalLevel_, true);
    c->setCounter(kRefillTimer, kRefillInterval, true);
    c->setCounter(kLives, kFullLives, true);
    c->playing_ = false;
    c->difficulty_ = 0;
    c->storeSelectedLevel(0);
}

void PlayHeartsCounter::resetLevelCounter() {
    playing_ = false;
    setCounter(kLevelTimer, timeIntervalLevel_, true);
}

// --- lives ---

bool PlayHeartsCounter::isTimeout() { return getCounter(kTimeoutFlag) == 1; }

bool PlayHeartsCounter::isOutOfLifes() { return getCounter(kLives) <= 0; }

void PlayHeartsCounter::loseLife() {
    if (getCounter(kMainTimer) < 4) return;
    changeCounter(kLives, -1, true);
    saveTime();
}

void PlayHeartsCounter::updateHearts(int delta) {
    PlayHeartsCounter* c = getInstance();
    c->changeCounter(kLives, delta, true);
    c->setCounter(kLevelTimer, timeIntervalLevel_, true);
}
