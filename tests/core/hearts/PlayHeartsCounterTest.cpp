// The hearts counter while the game runs: the tick, lives coming back, the
// level timer, the play period running out into a timeout and back, the
// counter operations the screens call, and the delivery to subscribers.
#include <string>
#include <vector>

#include "core/util/MyHelper.h"
#include "engine/scene/Scheduler.h"
#include "tests/core/hearts/HeartsCounterFixture.h"

namespace {

using C = PlayHeartsCounter;

// A selected level is what lets time run. The new counter stores a full play period of 14400 s and
// is already scheduled, yet thirty ticks without a level leave both timers as they were.
TEST_F(HeartsCounterTest, FirstStartStoresAFullPlayPeriodAndStandsStillUntilALevelIsSelected) {
    C& c = counter();
    EXPECT_EQ(stored(C::kMainTimer), 14400);
    EXPECT_EQ(stored(C::kTimeoutFlag), 0);
    EXPECT_EQ(stored(C::kRefillTimer), 300);
    EXPECT_EQ(stored(C::kLives), 5);
    EXPECT_EQ(stored(C::kLevelTimer), kLevelTime);
    EXPECT_EQ(C::levelTimeInterval(), kLevelTime);
    EXPECT_EQ(stamp(), stampNow());
    EXPECT_TRUE(engine::Director::instance().scheduler().isScheduled(C::kTickKey, &c));

    // Two lives are set because full lives would hold the refill timer at 300 anyway. With lives
    // missing, an unmoved timer shows that the unselected level stops it.
    c.setCounter(C::kLives, 2, true);
    tick(30);
    EXPECT_EQ(c.getCounter(C::kMainTimer), 14400);
    EXPECT_EQ(c.getCounter(C::kRefillTimer), 300);
    EXPECT_EQ(c.getCounter(C::kLives), 2);
}

// Frame time adds up to whole seconds: 0.5 s gives no tick, the next 0.5 s completes one, and a
// single 3 s frame gives three at once, so the main timer ends at 14400 - 4 = 14396.
TEST_F(HeartsCounterTest, TicksMoveOnlyInsideFrameStepsAndCacheUntilSomethingMustBeSaved) {
    C& c = counter();
    startLevel(1);
    engine::Director::instance().mainLoop(0.5f);
    EXPECT_EQ(c.getCounter(C::kMainTimer), 14400) << "half a second is no tick";
    engine::Director::instance().mainLoop(0.5f);
    EXPECT_EQ(c.getCounter(C::kMainTimer), 14399);
    engine::Director::instance().mainLoop(3.0f);
    EXPECT_EQ(c.getCounter(C::kMainTimer), 14396);
    EXPECT_EQ(c.getCounter(C::kLevelTimer), kLevelTime - 4);
    // Nothing was refilled or ran out: the store keeps the first values.
    EXPECT_EQ(stored(C::kMainTimer), 14400);
    EXPECT_EQ(stored(C::kLevelTimer), kLevelTime);
}

// The refill timer counts down from 300 and gives a life when it reaches 0, then starts again. A
// tick that gives a life also saves, which the store and the stamp show here.
TEST_F(HeartsCounterTest, ALifeComesBackEveryFiveMinutesUpToFive) {
    C& c = counter();
    startLevel(0);  // difficulty 0: the level timer stands still
    c.setCounter(C::kLives, 2, true);

    tick(299);
    EXPECT_EQ(c.getCounter(C::kLives), 2);
    EXPECT_EQ(c.getCounter(C::kRefillTimer), 1);
    // A marker in place of the stamp shows whether the next tick writes it.
    store().setString(C::kStampKey, "old");
    tick();
    EXPECT_EQ(c.getCounter(C::kLives), 3);
    EXPECT_EQ(c.getCounter(C::kRefillTimer), 300);
    EXPECT_EQ(stored(C::kLives), 3);
    EXPECT_EQ(stored(C::kRefillTimer), 300);
    // The refill saves the main timer along with the lives, so the 300 ticks held in memory until
    // now reach the store in one go.
    EXPECT_EQ(stored(C::kMainTimer), 14400 - 300);
    EXPECT_EQ(stamp(), stampNow()) << "a tick that saved writes the stamp";

    // 600 ticks are two whole intervals and take the lives from 3 to 5. The 900 after them would
    // be worth three more lives if five were not the limit for refills.
    tick(600);
    EXPECT_EQ(c.getCounter(C::kLives), 5);
    tick(900);
    EXPECT_EQ(c.getCounter(C::kLives), 5);
    EXPECT_EQ(c.getCounter(C::kRefillTimer), 300) << "full lives stop the refill timer";
}

// A catch-up can push the refill timer far below zero, and one tick has to settle the whole
// overrun. With -5000 there are 16 whole intervals in it, but the lives stop at 5 and the timer
// starts again at 300.
TEST_F(HeartsCounterTest, ARefillTimerOverrunBringsBackOneLifePerWholeInterval) {
    struct Case {
        int lives, refill, livesAfter;
    };
    const Case cases[] = {
        {3, 1, 4},       // the ordinary refill
        {1, -650, 4},    // 1 + 1 + two whole intervals
        {1, -299, 2},    // less than a whole interval over
        {0, -5000, 5},   // never more than five
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.refill);
        C& c = counter();
        startLevel(1);
        // The values are set without saving, so the stored lives checked after the tick can only
        // match if the tick itself saved them.
        c.setCounter(C::kLives, k.lives, false);
        c.setCounter(C::kRefillTimer, k.refill, false);
        tick();
        EXPECT_EQ(c.getCounter(C::kLives), k.livesAfter);
        EXPECT_EQ(c.getCounter(C::kRefillTimer), 300);
        EXPECT_EQ(stored(C::kLives), k.livesAfter);
        // The counter is a single shared instance; dropping it makes the next row start with a new
        // one.
        PlayHeartsCounter::resetForTesting();
    }
}

// The step per tick equals the difficulty except at 3, where it is 4. Three ticks at difficulty 3
// therefore take 12 off the level time, and difficulty 0 takes nothing.
TEST_F(HeartsCounterTest, TheLevelTimerStepsByDifficulty) {
    struct Case {
        int difficulty, perTick;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.difficulty);
        C& c = counter();
        c.setPlaying(true, 10, k.difficulty);  // grouped level 2 or more: the tick runs
        EXPECT_EQ(c.getDifficulty(), k.difficulty);
        tick(3);
        EXPECT_EQ(c.getCounter(C::kLevelTimer), kLevelTime - 3 * k.perTick);
        PlayHeartsCounter::resetForTesting();
    }
}

TEST_F(HeartsCounterTest, TheLevelTimeRunsOutIntoATimeUpEventAndStartsAgain) {
    C& c = counter();
    // The subscribers write into these vectors by reference, so the vectors have to outlive the
    // deliveries made below.
    std::vector<int> timeUps, levelTimes;
    c.observer(C::kLevelTimeUp).add(1, [&](int v) { timeUps.push_back(v); });
    c.observer(C::kLevelTimer).add(1, [&](int v) { levelTimes.push_back(v); });
    startLevel(3);

    // Difficulty 3 takes four a tick: after 14 ticks 60 - 56 = 4 is left, and the fifteenth
    // reaches 0.
    tick(14);
    EXPECT_TRUE(timeUps.empty()) << "not yet";
    EXPECT_EQ(c.getCounter(C::kLevelTimer), 4);
    EXPECT_EQ(levelTimes.front(), 56);
    tick();
    EXPECT_EQ(timeUps, std::vector<int>{0});
    // The tick that reaches 0 reports the time-up with the value 0 and puts the timer back to the
    // full level time, so a reader after the tick does not see the 0 on the timer itself.
    EXPECT_EQ(c.getCounter(C::kLevelTimer), kLevelTime);
    EXPECT_EQ(stored(C::kLevelTimer), kLevelTime);
    EXPECT_EQ(stored(C::kLevelTimeUp), 0);
    EXPECT_EQ(c.getCounter(C::kLives), 5) << "taking the life is the play scene's business";
    EXPECT_TRUE(c.isPlaying());
}

// Both timers reach 0 in one tick: refill 1 - 1 and level 2 - 2. The refill alone would make 3
// lives into 4, but the count ends at 3. A time-up without a refill leaves the lives alone, as the
// test above shows with 5.
TEST_F(HeartsCounterTest, ARefillInTheSecondTheLevelTimeRunsOutGivesOneLifeLess) {
    C& c = counter();
    startLevel(2);
    c.setCounter(C::kLives, 3, false);
    c.setCounter(C::kRefillTimer, 1, false);
    c.setCounter(C::kLevelTimer, 2, false);
    tick();
    EXPECT_EQ(c.getCounter(C::kLives), 3);
    EXPECT_EQ(c.getCounter(C::kRefillTimer), 300);
    EXPECT_EQ(c.getCounter(C::kLevelTimer), kLevelTime);
}

TEST_F(HeartsCounterTest, TheLevelTimerStandsStillWhileNotPlaying) {
    C& c = counter();
    startLevel(2);
    // Stopping play keeps level 4 selected. At difficulty 2 the five ticks would otherwise take 10
    // off the level timer.
    c.setPlaying(false, 4, 2);
    tick(5);
    EXPECT_EQ(c.getCounter(C::kLevelTimer), kLevelTime);
    EXPECT_EQ(c.getCounter(C::kMainTimer), 14395) << "the selected level keeps the period running";
}

TEST_F(HeartsCounterTest, WithNoLivesPlayStopsAndTheHeartsFullNotificationIsAskedOnce) {
    C& c = counter();
    startLevel(1);
    c.setCounter(C::kLives, 0, true);
    tick();
    EXPECT_FALSE(c.isPlaying());
    EXPECT_EQ(c.getCounter(C::kLevelTimer), kLevelTime);
    // Turning play on again without lives does not last: the following ticks switch it off once
    // more, and they ask for no second notification.
    c.setPlaying(true, 4, 1);
    tick(3);
    EXPECT_FALSE(c.isPlaying());
    ASSERT_EQ(host.count("scheduleNotificationHeartsFull"), 1);
    // Five missing lives at 300 s each make 1500 s. The host records its arguments as text.
    EXPECT_EQ(host.last("scheduleNotificationHeartsFull")->args[0], "1500");
}

TEST_F(HeartsCounterTest, NoHeartsFullNotificationWhenThePeriodIsNearlyOver) {
    C& c = counter();
    startLevel(1);
    c.setCounter(C::kLives, 0, true);
    c.setCounter(C::kMainTimer, 3001, false);  // 3000 left after the tick
    tick(2);
    EXPECT_EQ(host.count("scheduleNotificationHeartsFull"), 0);
}

// The main timer serves both phases: it counts 14400 s of play, then 3600 s of timeout, then play
// again, with the timeout flag telling which one is running.
TEST_F(HeartsCounterTest, ThePlayPeriodRunsOutIntoAnHourOfTimeoutAndBack) {
    C& c = counter();
    std::vector<int> flags;
    c.observer(C::kTimeoutFlag).add(7, [&](int v) { flags.push_back(v); });
    startLevel(1);
    c.setCounter(C::kLives, 2, true);
    // From 1 the tick lands exactly on 0, which is what leads into a timeout. A value below 0
    // takes another way, tested further down.
    c.setCounter(C::kMainTimer, 1, false);
    store().setString(C::kStampKey, "untouched");

    tick();
    EXPECT_TRUE(c.isTimeout());
    EXPECT_EQ(c.getCounter(C::kMainTimer), 3600);
    // Entering the timeout gives back full lives, resets the refill and level timers, stops play
    // and clears the selected level.
    EXPECT_EQ(c.getCounter(C::kLives), 5);
    EXPECT_EQ(c.getCounter(C::kRefillTimer), 300);
    EXPECT_EQ(c.getCounter(C::kLevelTimer), kLevelTime);
    EXPECT_FALSE(c.isPlaying());
    EXPECT_EQ(c.getSelectedLevel(), 0);
    // The default of -1 tells a stored 0 apart from a key that was not written.
    EXPECT_EQ(store().getInt(C::kSelectedLevelKey, -1), 0);
    EXPECT_EQ(stored(C::kTimeoutFlag), 1);
    EXPECT_EQ(stored(C::kMainTimer), 3600);
    EXPECT_EQ(stamp(), "untouched") << "the end of a period writes no stamp";
    ASSERT_EQ(host.count("scheduleNotificationTimeoutExpired"), 1);
    EXPECT_EQ(host.last("scheduleNotificationTimeoutExpired")->args[0], "3600");

    // During the timeout only the main timer moves, even with lives missing.
    c.setCounter(C::kLives, 3, false);
    // No level is selected now, and still the main timer moves: the rule that time stands still
    // without a level does not hold during a timeout. 3600 - 3599 leaves 1.
    tick(3599);
    EXPECT_EQ(c.getCounter(C::kMainTimer), 1);
    EXPECT_EQ(c.getCounter(C::kLives), 3);
    EXPECT_EQ(c.getCounter(C::kRefillTimer), 300);
    EXPECT_TRUE(c.isTimeout());

    tick();
    EXPECT_FALSE(c.isTimeout());
    EXPECT_EQ(c.getCounter(C::kMainTimer), 14400);
    EXPECT_EQ(c.getCounter(C::kLives), 5);
    // The subscriber heard the flag change twice over the whole cycle, once for each switch.
    EXPECT_EQ(flags, (std::vector<int>{1, 0}));
    EXPECT_EQ(host.count("scheduleNotificationTimeoutExpired"), 1) << "the end of a timeout asks for nothing";
}

// A negative main timer is what a long absence leaves behind. The tick then treats the break as
// already over and goes straight to a new period, with no timeout and no notification.
TEST_F(HeartsCounterTest, APeriodThatRanOutWhileAwayStartsAFreshPeriodWithoutTimeout) {
    C& c = counter();
    startLevel(1);
    c.setCounter(C::kMainTimer, -5, false);
    tick();
    EXPECT_FALSE(c.isTimeout());
    EXPECT_EQ(c.getCounter(C::kMainTimer), 14400);
    EXPECT_EQ(host.count("scheduleNotificationTimeoutExpired"), 0);
}

TEST_F(HeartsCounterTest, LosingALifeNeedsFourSecondsOnTheMainTimer) {
    struct Case {
        int mainTimer, livesAfter;
    };
    // Four seconds is the lowest value at which a life is still taken; at 3 and at 0 the call
    // leaves the count at 3.
    const Case cases[] = {{14400, 2}, {4, 2}, {3, 3}, {0, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mainTimer);
        C& c = counter();
        c.setCounter(C::kLives, 3, true);
        c.setCounter(C::kMainTimer, k.mainTimer, false);
        store().setString(C::kStampKey, "before");
        c.loseLife();
        EXPECT_EQ(c.getCounter(C::kLives), k.livesAfter);
        EXPECT_EQ(stored(C::kLives), k.livesAfter);
        // The stamp is rewritten exactly when a life was taken, so the marker must survive in the
        // rows where the count stays 3.
        EXPECT_EQ(stamp() == "before", k.livesAfter == 3);
        PlayHeartsCounter::resetForTesting();
    }
}

// The limit of five belongs to refills by time. Lives given here go past it, 4 + 5 = 9, and -9
// then brings them to 0, which counts as out of lives.
TEST_F(HeartsCounterTest, UpdateHeartsAddsWithoutCapAndRefillsTheLevelTimer) {
    C& c = counter();
    c.setCounter(C::kLives, 4, true);
    c.setCounter(C::kLevelTimer, 12, true);
    C::updateHearts(5);
    EXPECT_EQ(c.getCounter(C::kLives), 9);
    EXPECT_EQ(stored(C::kLives), 9);
    EXPECT_EQ(stored(C::kLevelTimer), kLevelTime);
    EXPECT_FALSE(c.isOutOfLifes());
    C::updateHearts(-9);
    EXPECT_TRUE(c.isOutOfLifes());
}

TEST_F(HeartsCounterTest, ResetMainTimeAndResetLevelCounterStopPlay) {
    C& c = counter();
    startLevel(3);
    tick(2);
    c.resetLevelCounter();
    EXPECT_FALSE(c.isPlaying());
    EXPECT_EQ(stored(C::kLevelTimer), kLevelTime);

    startLevel(3);
    // A timeout without lives is set up first, so the reset has to undo the flag, the empty lives,
    // the selection and the difficulty together.
    c.setCounter(C::kTimeoutFlag, 1, true);
    c.setCounter(C::kLives, 0, true);
    C::resetMainTime();
    EXPECT_FALSE(c.isTimeout());
    EXPECT_FALSE(c.isPlaying());
    EXPECT_EQ(c.getDifficulty(), 0);
    EXPECT_EQ(c.getSelectedLevel(), 0);
    EXPECT_EQ(stored(C::kMainTimer), 14400);
    EXPECT_EQ(stored(C::kLives), 5);
    EXPECT_EQ(store().getInt(C::kSelectedLevelKey, -1), 0);
}

// Starting play turns a level number into its group, 7 becoming 3 at difficulty 1, and saves that
// group. Stopping with a nonzero level leaves the selection alone, while level 0 clears it.
TEST_F(HeartsCounterTest, SetPlayingGroupsTheSelectedLevel) {
    C& c = counter();
    c.setPlaying(true, 7, 1);
    EXPECT_EQ(c.getSelectedLevel(), MyHelper::getGroupedLevel(7, 1));
    EXPECT_EQ(store().getInt(C::kSelectedLevelKey, -1), 3);
    c.setPlaying(false, 5, 1);
    EXPECT_EQ(c.getSelectedLevel(), 3) << "stopping keeps the selection";
    c.setPlaying(true, 3, 2);
    EXPECT_EQ(c.getSelectedLevel(), 3) << "the same number is not grouped again";
    c.setPlaying(false, 0, 0);
    EXPECT_EQ(c.getSelectedLevel(), 0);
    EXPECT_EQ(store().getInt(C::kSelectedLevelKey, -1), 0);
    c.setSelectedLevel(6);
    // The store is changed without the counter's knowledge; checkSelectedLevel makes the stored 2
    // replace the 6 held in memory.
    store().setInt(C::kSelectedLevelKey, 2);
    c.checkSelectedLevel();
    EXPECT_EQ(c.getSelectedLevel(), 2);
}

// The keys are added as 30, 10, 20 to show that delivery follows the key and not the order of
// subscribing. It also fixes what callbacks may do to the list and the value while a delivery is
// running.
TEST_F(HeartsCounterTest, SubscribersHearEveryChangeInAscendingKeyOrder) {
    C& c = counter();
    std::vector<std::string> heard;
    auto& lives = c.observer(C::kLives);
    lives.add(30, [&](int v) { heard.push_back("30:" + std::to_string(v)); });
    lives.add(10, [&](int v) {
        heard.push_back("10:" + std::to_string(v));
        lives.remove(20);  // deferred: 20 still hears this change
        // Delivering this nested change would call the same callback again without end. The value
        // becomes 99 all the same, but no subscriber is told.
        c.setCounter(C::kLives, 99, false);  // a push from inside a delivery is dropped
    });
    lives.add(20, [&](int v) { heard.push_back("20:" + std::to_string(v)); });

    c.changeCounter(C::kLives, -1, false);
    EXPECT_EQ(heard, (std::vector<std::string>{"10:4", "20:4", "30:4"}));
    EXPECT_EQ(c.getCounter(C::kLives), 99) << "the value itself is kept";
    EXPECT_EQ(stored(C::kLives), 5) << "nothing saved";

    heard.clear();
    // With key 10 gone the nested change to 99 no longer happens. Key 20 left after the first
    // delivery, so 30 alone hears the 2.
    lives.remove(10);
    c.setCounter(C::kLives, 2, false);
    EXPECT_EQ(heard, (std::vector<std::string>{"30:2"}));
    EXPECT_EQ(c.observer(C::kMainTimer).size(), 0u) << "each id has its own list";
}

}  // namespace
