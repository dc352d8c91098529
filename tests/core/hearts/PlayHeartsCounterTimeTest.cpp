// The hearts counter across time away: catching up on start and on return to
// the foreground, the stamp forms, what survives a restart, and stored values
// that make no sense.
#include <climits>
#include <functional>
#include <string>

#include "core/util/DebugIDs.h"
#include "core/app/GameApplication.h"
#include "core/util/MyHelper.h"
#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"
#include "tests/core/hearts/HeartsCounterFixture.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/TextHook.h"

namespace {

using C = PlayHeartsCounter;

// The day of the year counts from 0, so 20 December, the 354th day of 2026, is written as 353 and
// 1 January as 0. Fields are not padded: 7 seconds stays "7".
TEST_F(HeartsCounterTest, TheStampIsLocalSecondMinuteHourDayOfYearAndYearsSince1900) {
    EXPECT_EQ(C::formatStamp(localMoment(2026, 12, 20, 21, 45, 7)), "7-45-21-353-126");
    EXPECT_EQ(C::formatStamp(localMoment(2025, 1, 1, 0, 0, 0)), "0-0-0-0-125");
}

// The catch-up takes the time away off both timers and lets them go below zero: two hours turn a
// refill timer of 100 into -7100 while lives stay at 3, because lives are only paid out by a later
// tick. Once the main timer itself is used up, as after five hours (14400 - 18000 = -3600), lives
// go to 5 and the selected level is cleared. A clock that went backwards counts as no time away.
TEST_F(HeartsCounterTest, CatchesUpTheTimeSpentAwayAtTheNextStart) {
    struct Case {
        const char* name;
        int64_t away;
        int mainTimer, refill, lives, selectedLevel;
    };
    // The counter reports the grouped level rather than the number handed to setPlaying, so the
    // expectation goes through the same mapping.
    const int kLevel = MyHelper::getGroupedLevel(4, 1);  // startLevel(1) plays level 4
    const Case cases[] = {
        {"two hours", 2 * 3600, 14400 - 7200, 100 - 7200, 3, kLevel},
        {"five hours", 5 * 3600, 14400 - 18000, 100 - 18000, 5, 0},
        {"clock set back an hour", -3600, 14400, 100, 3, kLevel},
        {"no time", 0, 14400, 100, 3, kLevel},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::Settings::setStore(nullptr);
        C& c = counter();
        startLevel(1);
        c.setCounter(C::kLives, 3, true);
        c.setCounter(C::kRefillTimer, 100, true);

        // This destroys the instance behind c, so everything below has to go through the reference
        // fetched afterwards.
        restartAfter(k.away);
        C& again = counter();
        EXPECT_EQ(again.getCounter(C::kMainTimer), k.mainTimer);
        EXPECT_EQ(stored(C::kMainTimer), k.mainTimer);
        EXPECT_EQ(again.getCounter(C::kRefillTimer), k.refill);
        EXPECT_EQ(again.getCounter(C::kLives), k.lives);
        EXPECT_EQ(again.getSelectedLevel(), k.selectedLevel);
        // The stamp must move to now along with the timers, or the next catch-up would subtract
        // the same hours again.
        EXPECT_EQ(stamp(), stampNow());
        // Destruction writes to the store, so the instance goes before the next round swaps in a
        // fresh one.
        PlayHeartsCounter::resetForTesting();
    }
}

// The refill timer comes back as 250 - 7200 = -6950, an overrun of more than 23 spans of 300 s
// with only four lives missing. One tick settles all of it: lives stop at 5 and the timer restarts
// at a full 300, with no remainder carried over.
TEST_F(HeartsCounterTest, AfterTwoHoursAwayTheFirstTickRefillsTheOverrun) {
    C& c = counter();
    startLevel(1);
    c.setCounter(C::kLives, 1, true);
    c.setCounter(C::kRefillTimer, 250, true);
    restartAfter(2 * 3600);
    C& again = counter();
    // A restart keeps the selected level but not the playing state, so play has to be started
    // again before the tick.
    again.setPlaying(true, 4, 1);
    tick();
    EXPECT_EQ(again.getCounter(C::kLives), 5);
    EXPECT_EQ(again.getCounter(C::kRefillTimer), 300);
}

TEST_F(HeartsCounterTest, AfterLongerThanThePeriodTheNextLevelStartsAFreshPeriod) {
    C& c = counter();
    startLevel(1);
    c.setCounter(C::kLives, 0, true);
    restartAfter(5 * 3600);
    C& again = counter();
    EXPECT_EQ(again.getCounter(C::kLives), 5);
    EXPECT_EQ(again.getSelectedLevel(), 0);
    tick(3);
    EXPECT_EQ(again.getCounter(C::kMainTimer), -3600) << "no level selected: nothing moves";

    again.setPlaying(true, 4, 1);
    tick();
    EXPECT_FALSE(again.isTimeout());
    // The tick that opens the new period does not also count down, hence 14400 and not 14399. The
    // old period's end is neither flagged as a timeout nor announced through the host.
    EXPECT_EQ(again.getCounter(C::kMainTimer), 14400);
    EXPECT_EQ(host.count("scheduleNotificationTimeoutExpired"), 0);
}

TEST_F(HeartsCounterTest, ReturningToTheForegroundSubtractsTheTimeFromTheStoredMainTimer) {
    C& c = counter();
    startLevel(1);
    tick(10);  // cached only: the store still holds 14400 and the first stamp
    engine::Clock::advance(600);
    c.checkTime();
    // The 610 s run from the stamp written before the ten ticks, so they belong to the stored
    // 14400. Taking them off the ticked value of 14390 would count those ten seconds twice and
    // give 13780.
    EXPECT_EQ(c.getCounter(C::kMainTimer), 14400 - 610);
    EXPECT_EQ(c.getCounter(C::kRefillTimer), 300) << "full lives leave the refill timer alone";
}

// Every second counts once, whatever was saved in between: ticks lower the
// timers in memory only, and the stamp may move without them (a save tick, a
// life lost, the game closing). A catch-up with no time away changes nothing;
// one after 50 s takes 50 s off both timers.
TEST_F(HeartsCounterTest, ACatchUpCountsTheTimeSinceTheLastStampOnce) {
    struct Case {
        const char* what;
        std::function<void(C&)> play;  // 100 s of play, lives 4 at the start
        bool restart;                  // closed and started again, else back from the background
    };
    const Case cases[] = {
        {"a level time-up saved the counters at 60 s", [](C&) { tick(100); }, false},
        {"a life was lost at 30 s",
         [](C& c) {
             // Losing a life moves the stamp in the middle of play. The 30 s already ticked must
             // not be lost by that, nor the following 70 s counted twice.
             tick(30);
             c.loseLife();
             tick(70);
         },
         false},
        {"nothing was saved in between", [](C&) { tick(100); }, true},
    };
    for (const Case& k : cases) {
        for (int64_t away : {0, 50}) {
            SCOPED_TRACE(std::string(k.what) + ", away " + std::to_string(away) + " s");
            // The old instance is dropped before the store is replaced, so that what it writes on
            // destruction cannot land in the next case's store.
            PlayHeartsCounter::resetForTesting();
            engine::Settings::setStore(nullptr);
            C& c = counter();
            startLevel(1);  // level time 60 at difficulty 1: a time-up at 60 s
            if (k.restart) c.setPlaying(true, 4, 0);  // difficulty 0: no level time-up
            // Lives must be below 5 here, since the refill timer stands still while they are full.
            c.setCounter(C::kLives, 4, true);
            c.setCounter(C::kRefillTimer, 300, true);
            // Puts the stamp at the start of play, so the 100 s that follow lie between it and the
            // catch-up.
            c.saveTime();
            k.play(c);
            const int mainTimer = c.getCounter(C::kMainTimer);
            const int refill = c.getCounter(C::kRefillTimer);
            // Every scenario has to reach the same point first: 300 less 100 s of play. The
            // catch-up then leaves 200 after no time away and 150 after 50 s.
            ASSERT_EQ(refill, 200);
            if (k.restart) {
                // Closing must save the ticked timers together with the new stamp. With the stamp
                // alone, the refill timer would return as 300 and the 100 s of play would be
                // forgotten.
                restartAfter(away);
            } else {
                engine::Clock::advance(away);
                c.checkTime();
            }
            C& now = counter();
            EXPECT_EQ(now.getCounter(C::kMainTimer), mainTimer - away);
            EXPECT_EQ(now.getCounter(C::kRefillTimer), refill - away);
        }
    }
}

// The phone's start-up (quizCreateApplication) wires nothing itself: the
// application object starts the counter and catches it up on its own.
TEST_F(HeartsCounterTest, ThePhonesApplicationStartsTheCounterAndCatchesItUpOnForeground) {
    // The resolution suffix is process-wide and TearDown does not restore it, so it is remembered
    // here and put back at the end.
    const std::string suffix = toolkit::resolutionSuffix();
    quizCreateApplication(nullptr);
    GameApplication& app = *quizCreatedApplication();
    app.run();  // the cached player is in the hearts mode
    ASSERT_TRUE(C::hasInstance());
    EXPECT_TRUE(engine::Director::instance().scheduler().isScheduled(C::kTickKey, C::getInstance()))
        << "its timers run from start-up";
    C& c = counter();
    c.setCounter(C::kMainTimer, 14400, true);
    c.saveTime();

    app.applicationDidEnterBackground();
    // Only the wall clock moves, without a frame, so the 1000 s can reach the main timer through
    // the foreground catch-up alone.
    engine::Clock::advance(1000);
    app.applicationWillEnterForeground();
    EXPECT_EQ(c.getCounter(C::kMainTimer), 13400);
    quizDestroyCreatedApplication();

    // Undo what the application object set up for the process.
    DebugIDs::getInstance()->resetForTesting();
    toolkit::setTextHook({});
    toolkit::setResolutionSuffix(suffix);
}

TEST_F(HeartsCounterTest, StampsAcrossTheYearEndAndWithoutAYear) {
    struct Case {
        const char* stamp;
        int64_t now;
        int elapsed;
    };
    const Case cases[] = {
        {"0-0-23-364-125", localMoment(2026, 1, 1, 1, 0, 0), 7200},  // 31 Dec 2025 23:00 -> 1 Jan 01:00
        {"0-0-23-365-124", localMoment(2025, 1, 1, 0, 0, 0), 3600},  // 2024 is a leap year
        {"12-30-10-200", localMoment(2026, 7, 20, 11, 30, 12), 3600},  // four numbers: this year
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stamp);
        engine::Settings::setStore(nullptr);
        // Clock, stamp and timer are all set before the first counter() call, because creating the
        // counter is what runs the catch-up.
        engine::Clock::setFake(k.now);
        store().setString(C::kStampKey, k.stamp);
        store().setInt(C::counterKey(C::kMainTimer), 14400);
        EXPECT_EQ(counter().getCounter(C::kMainTimer), 14400 - k.elapsed);
        PlayHeartsCounter::resetForTesting();
    }
}

// Besides a wrong number of fields, the list covers negative fields, values just past their range
// (hour 24, day 366 counted from 0), years far too large and a trailing space. The stored 9000
// must come through untouched in each case.
TEST_F(HeartsCounterTest, AStampThatCannotBeReadCountsAsNoTimeAwayAndIsReplaced) {
    const char* stamps[] = {"garbage",   "1-2-3",         "1-2-3-4-5-6",      "-1-2-3-4-126",
                            "1--2-3-126", "61-0-0-0-126", "0-0-24-0-126",     "0-0-0-366-126",
                            "0-0-0-0-99999999", "0-0-0-0-9999999999", "1-2-3-4-126 "};
    for (const char* s : stamps) {
        SCOPED_TRACE(s);
        engine::Settings::setStore(nullptr);
        store().setString(C::kStampKey, s);
        store().setInt(C::counterKey(C::kMainTimer), 9000);
        // The capture has to exist before counter(), which reads the stamp while creating the
        // instance.
        engine::LogCapture log;
        EXPECT_EQ(counter().getCounter(C::kMainTimer), 9000);
        EXPECT_TRUE(log.contains("mainTimer")) << "the log names the key";
        EXPECT_EQ(stamp(), stampNow());
        PlayHeartsCounter::resetForTesting();
    }
}

// The stamp is readable, but some 126 years are almost 4 billion seconds, more than a 32-bit int
// holds, and the timers already sit at INT_MIN. The result has to stay negative: a wrap to a
// positive value would look like time left and keep the next period from starting.
TEST_F(HeartsCounterTest, ACenturyAwayNeitherOverflowsNorBlocksTheNextPeriod) {
    store().setString(C::kStampKey, "0-0-0-0-0");  // 1900
    store().setInt(C::counterKey(C::kMainTimer), INT_MIN);
    store().setInt(C::counterKey(C::kLives), 2);
    store().setInt(C::counterKey(C::kRefillTimer), INT_MIN);
    C& c = counter();
    EXPECT_LT(c.getCounter(C::kMainTimer), 0);
    EXPECT_EQ(c.getCounter(C::kLives), 5);
    c.setPlaying(true, 4, 1);
    tick();
    EXPECT_EQ(c.getCounter(C::kMainTimer), 14400);
    EXPECT_EQ(c.getCounter(C::kRefillTimer), 300);
}

// Lives and timers are pulled to the nearest bound, with lives allowed up to 99 and not just the
// usual 5. The timeout flag is different: a value such as 7 becomes 0 rather than 1.
TEST_F(HeartsCounterTest, StoredCountersOutsideTheirRangeAreLoggedAndBounded) {
    struct Case {
        int id, storedValue, read;
    };
    const Case cases[] = {
        {C::kLives, 1000000, 99},    {C::kLives, -3, 0},
        {C::kTimeoutFlag, 7, 0},     {C::kTimeoutFlag, -1, 0},
        {C::kRefillTimer, 5000, 300}, {C::kMainTimer, 999999, 14400},
        {C::kLevelTimer, -8, 0},     {C::kLevelTimer, INT_MAX, 14400},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        SCOPED_TRACE(k.storedValue);
        engine::Settings::setStore(nullptr);
        // A current stamp means no time away, so the value read back shows the bounding alone.
        store().setString(C::kStampKey, stampNow());
        store().setInt(C::counterKey(C::kMainTimer), 14400);
        store().setInt(C::counterKey(C::kLives), 5);
        // Written last, so that it replaces the sound default when the case is about the main
        // timer or the lives.
        store().setInt(C::counterKey(k.id), k.storedValue);
        engine::LogCapture log;
        EXPECT_EQ(counter().getCounter(k.id), k.read);
        EXPECT_TRUE(log.contains(C::counterKey(k.id))) << "the log names the key";
        PlayHeartsCounter::resetForTesting();
    }
}

TEST_F(HeartsCounterTest, ANegativeStoredSelectedLevelMeansNone) {
    store().setString(C::kStampKey, stampNow());
    store().setInt(C::kSelectedLevelKey, -4);
    engine::LogCapture log;
    EXPECT_EQ(counter().getSelectedLevel(), 0);
    EXPECT_TRUE(log.contains("selectedLevel"));
}

TEST_F(HeartsCounterTest, ANegativeLevelTimeFromTheHostGivesNoLevelTime) {
    cachePlayer(-30);
    engine::LogCapture log;
    counter();
    EXPECT_EQ(C::levelTimeInterval(), 0);
    EXPECT_TRUE(log.contains("levelTime"));
}

// Lives go 5, 4, 3 and back to 4 through updateHearts. The 30 s pass without a tick while the game
// is open, and closing stamps the current time, so neither timer loses them.
TEST_F(HeartsCounterTest, EverythingSavedSurvivesANewInstanceAndDestructionWritesTheStamp) {
    C& c = counter();
    c.setPlaying(true, 10, 1);  // level group 4
    c.loseLife();
    c.loseLife();
    C::updateHearts(1);
    c.setCounter(C::kRefillTimer, 120, true);
    engine::Clock::advance(30);
    store().setString(C::kStampKey, "stale");
    PlayHeartsCounter::resetForTesting();
    EXPECT_EQ(stamp(), stampNow()) << "written once more at destruction";

    C& again = counter();
    EXPECT_EQ(again.getCounter(C::kLives), 4);
    EXPECT_EQ(again.getCounter(C::kRefillTimer), 120);
    EXPECT_EQ(again.getCounter(C::kMainTimer), 14400);
    EXPECT_EQ(again.getSelectedLevel(), 4);
    EXPECT_FALSE(again.isPlaying()) << "play is not restored";
    EXPECT_EQ(C::levelTimeInterval(), kLevelTime);
}

}  // namespace
