#pragma once
// A clean hearts counter for each test: a fresh in-memory settings store, a
// frozen wall clock, the scripted host, and a cached hearts-mode player whose
// level time is 60 s. The counter itself is created by the test (counter()),
// so a test can prepare the store first.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "core/app/GameNavigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "tests/harness/ScriptedHost.h"

class HeartsCounterTest : public ::testing::Test {
protected:
    static constexpr int kLevelTime = 60;

    void SetUp() override {
        PlayHeartsCounter::resetForTesting();
        engine::Director::instance().reset();
        Callbacks::resetForTesting();
        MyUser::getInstance()->resetForTesting();
        GameNavigation::install();
        engine::Settings::setStore(nullptr);
        engine::Clock::setFake(localMoment(2026, 3, 10, 12, 0, 0));
        host.install();
        cachePlayer(kLevelTime);
    }

    void TearDown() override {
        PlayHeartsCounter::resetForTesting();
        host.uninstall();
        Callbacks::resetForTesting();
        MyUser::getInstance()->resetForTesting();
        GameNavigation::install();
        engine::Settings::setStore(nullptr);
        engine::Clock::useSystem();
        engine::Director::instance().reset();
    }

    static void cachePlayer(int levelTime) {
        Callbacks::User user;
        user.gameMode = "2";
        user.levelTime = levelTime;
        MyUser::getInstance()->getUserCallback(user);
    }

    // Seconds since the epoch of a local date and time (month 1..12).
    static int64_t localMoment(int year, int month, int day, int hour, int minute, int second) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&tm));
    }

    static PlayHeartsCounter& counter() { return *PlayHeartsCounter::getInstance(); }
    static engine::SettingsStore& store() { return engine::Settings::instance(); }
    static int stored(int id) { return store().getInt(PlayHeartsCounter::counterKey(id), -12345); }
    static std::string stamp() { return store().getString(PlayHeartsCounter::kStampKey, ""); }
    static std::string stampNow() { return PlayHeartsCounter::formatStamp(engine::Clock::now()); }

    // One frame step of a second per tick; the wall clock moves along.
    static void tick(int seconds = 1) {
        for (int i = 0; i < seconds; ++i) {
            engine::Clock::advance(1);
            engine::Director::instance().mainLoop(1.0f);
        }
    }

    // A running play period with a level selected at the given difficulty.
    static void startLevel(int difficulty) {
        counter().setPlaying(true, 4, difficulty);
    }

    // Closes the game (the counter is destroyed), lets `seconds` of wall time
    // pass and starts it again.
    static void restartAfter(int64_t seconds) {
        PlayHeartsCounter::resetForTesting();
        engine::Clock::advance(seconds);
        PlayHeartsCounter::getInstance();
    }

    ScriptedHost host;
};
