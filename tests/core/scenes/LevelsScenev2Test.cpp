/*
 * Drives the level list screen with a scripted host and a clock that moves when a test advances
 * it. A test sets the host's string of counts, then open() runs the scene and waits out the build
 * delay. Three counts make one list item; tapping an item opens the popup, and a difficulty chosen
 * there fills PlayScene's static level and difficulty and fades to it. Results are read back
 * through node names, recorded events and log lines. The selected level lives in the
 * PlayHeartsCounter singleton, so tests that need one set it before opening the scene.
 */
#include "tests/harness/NavigationStandIns.h"
#include "core/scenes/LevelsScenev2.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/gameplay/PlayScene.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/hearts/PlayHeartsLayer.h"
#include "core/lang/Language.h"
#include "engine/platform/Settings.h"
#include "tests/core/scenes/LevelsSceneFixture.h"

namespace {

// The default player has 90 icons at 10 per level. A row covers three difficulties, so it takes 3
// * 10 = 30 icons and the record allows for 90 / 30 = 3 rows; six entries from the host still give
// two items.
class LevelsScenev2Test : public LevelsSceneFixture {
protected:
    LevelsScenev2Test() {
        // The base fixture is already built when this body runs, so a step registered here may
        // come too late for the current test. The direct call below clears the counter for it.
        harness::Harness::addResetStep("levels-hearts", [] {
            PlayHeartsCounter::resetForTesting();
        });
        PlayHeartsCounter::resetForTesting();
        cachePlayer(player("2", 90, 0, 10));
        host.setIcon(typedIcon());
    }

    // Opens the list and lets the delayed build run.
    LevelsScenev2* open(engine::Ptr<LevelsScenev2> scene = LevelsScenev2::createScene()) {
        // The returned pointer does not own the scene. It stays usable because the director holds
        // the scene, so a test must not use it once another scene has taken over.
        LevelsScenev2* raw = scene.get();
        engine::Director::instance().replaceScene(scene);
        h->step();
        // The extra 0.1 s puts the clock clearly past the delay, so that rounding in the summed
        // frame times cannot leave the build pending.
        h->advance(LevelsScenev2::kBuildDelaySeconds + 0.1);
        return raw;
    }
    std::string popupProgress(int d) const {
        auto* label = dynamic_cast<engine::Label*>(h->find(
            std::string(LevelsScenev2::kDifficultyPrefix) + std::to_string(d) + "/progress"));
        return label ? label->string() : "<none>";
    }
    // Null when the node is missing or is not a MenuItem. The tests dereference the result
    // directly, so they call this with the popup already open.
    engine::MenuItem* difficultyButton(int d) const {
        return dynamic_cast<engine::MenuItem*>(h->find(std::string(LevelsScenev2::kDifficultyPrefix) + std::to_string(d)));
    }
    // Names come in the order in which the events ran, which lets tests compare positions and not
    // just presence.
    std::vector<std::string> itemEvents(int n) const { return h->eventNames("levelItem-" + std::to_string(n)); }
    static bool has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(LevelsScenev2Test, UntilTheReplyTheScreenSaysLoadingAndTheListComesOneSecondAfterIt) {
    host.setLevelsInfo("[0,0,0,0,0,0,]");
    // Holding the reply back freezes the screen in its waiting state, so the loading text and the
    // missing hearts bar can be checked before releaseAll() delivers the answer.
    host.setAnswerImmediately(false);
    auto scene = LevelsScenev2::createScene();
    LevelsScenev2* raw = scene.get();
    engine::Director::instance().replaceScene(scene);
    h->step();
    EXPECT_EQ(host.last("getLevelsInfo")->text(), "getLevelsInfo(90)");
    EXPECT_EQ(host.count("hideBanner"), 1);
    EXPECT_TRUE(h->ranEvent("onEnter"));
    EXPECT_EQ(message(), Language::getInstance()->string("#loading#"));
    EXPECT_NE(h->find("menuBack/back"), nullptr);
    EXPECT_EQ(raw->getHeartsBar(), nullptr);

    host.releaseAll();
    ASSERT_NE(raw->getHeartsBar(), nullptr);
    const engine::Node* place = raw->childByName(PlayHeartsLayer::kPlaceName);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(raw->getHeartsBar()->convertToWorldSpace({0, 0}), place->position());
    EXPECT_EQ(raw->list(), nullptr);
    // 0.9 s and then 0.2 s bracket the one-second delay: nothing at 0.9, the list at 1.1. The
    // hearts bar above needs no such wait, as it is there as soon as the reply is.
    h->advance(0.9);
    EXPECT_EQ(raw->list(), nullptr);
    h->advance(0.2);
    ASSERT_NE(raw->list(), nullptr);
    // rows = ceil(90 / 30), one per three entries received
    EXPECT_NE(item(2), nullptr);
    // The player's 90 icons would allow a third row, but six entries divided by three per item
    // stop the list at two.
    EXPECT_EQ(item(3), nullptr);
}

// A host that does not answer, or answers with nothing to play, leaves no
// dead end: the screen says so, keeps asking and the back key leaves.
TEST_F(LevelsScenev2Test, WithoutLevelsTheScreenSaysWhyKeepsAskingAndTheBackKeyLeaves) {
    const std::string loading = Language::getInstance()->string("#loading#");
    const std::string none = Language::getInstance()->string("#no questions#");
    // If the lookup handed back the key itself, the comparison with the message further down could
    // pass without any real text in the catalogue.
    ASSERT_NE(none, "#no questions#") << "the catalogue has the text";

    // Pushed, as the home screen opens it, so that the back key has somewhere to go.
    auto openOverRoot = [this] {
        engine::Ptr<LevelsScenev2> scene = LevelsScenev2::createScene();
        LevelsScenev2* raw = scene.get();
        push(scene);
        return raw;
    };
    host.setAnswerImmediately(false);
    openOverRoot();
    EXPECT_EQ(message(), loading);
    // Counting from a baseline leaves out the asks made while opening. Two seconds at one ask per
    // second must then add at least two.
    const int asked = host.count("getLevelsInfo");
    h->advance(2.0);
    EXPECT_GE(host.count("getLevelsInfo"), asked + 2) << "asked again every second";
    EXPECT_GE(host.count("getUser"), 2);
    h->back();
    h->step();
    EXPECT_EQ(h->runningSceneName(), "root");

    // An empty catalogue answers with no levels.
    host.setAnswerImmediately(true);
    host.setLevelsInfo("[]");
    LevelsScenev2* raw = openOverRoot();
    EXPECT_EQ(message(), none);
    EXPECT_EQ(raw->list(), nullptr);
    // Once the host has levels, the next ask builds the list.
    host.setLevelsInfo("[0,0,0,]");
    // Up to one second passes before the next ask, then the build delay runs from its reply, and
    // 0.1 s is margin.
    h->advance(1.0 + LevelsScenev2::kBuildDelaySeconds + 0.1);
    ASSERT_NE(raw->list(), nullptr);
    EXPECT_NE(item(1), nullptr);
    EXPECT_EQ(message(), "");
}

// A player record with no usable iconsPerLevel is a bad host record: the
// screen says there are no questions, and the log says why, once however
// often the list asks again.
TEST_F(LevelsScenev2Test, APlayerWithoutAUsableIconsPerLevelIsLoggedOnceAndShowsNoList) {
    const std::string none = Language::getInstance()->string("#no questions#");
    // The row count divides by three times this value, so 0 would divide by zero and -3 would give
    // a negative count. Both must end in the "no questions" message instead of a list.
    for (int perLevel : {0, -3}) {
        SCOPED_TRACE(perLevel);
        cachePlayer(player("2", 90, 0, perLevel));
        host.setLevelsInfo("[10,4,0,]");
        h->clearLog();
        LevelsScenev2* scene = open();
        h->advance(2.0);
        EXPECT_EQ(scene->list(), nullptr);
        EXPECT_EQ(message(), none);
        const std::string why = "the player's iconsPerLevel is " + std::to_string(perLevel) + ", not a positive count";
        // The two seconds above let the screen ask again, so a count of exactly 1 shows that the
        // repeats stay silent. Clearing the log for each value keeps the previous one out of the
        // count.
        EXPECT_EQ(std::count_if(h->logLines().begin(), h->logLines().end(),
                                [&](const std::string& line) { return line.find(why) != std::string::npos; }),
                  1);
    }
}

TEST_F(LevelsScenev2Test, ProgressMedalsAndThePopupFollowTheEntries) {
    // With 10 icons per level, item 1 has (10 + 4 + 0) * 100 / 10 / 3 = 46 in whole numbers and
    // item 2 has 30 * 100 / 10 / 3 = 100. Only the first difficulty of item 1 is full, hence its
    // single medal.
    host.setLevelsInfo("[10,4,0,10,10,10,]");
    LevelsScenev2* scene = open();

    EXPECT_TRUE(itemChildVisible(1, "medal-1"));
    EXPECT_FALSE(itemChildVisible(1, "medal-2"));
    EXPECT_EQ(itemLabel(1, "title"), Language::getInstance()->string("#level#") + " 1");
    EXPECT_EQ(itemLabel(1, "progress"), "46%");
    EXPECT_FALSE(has(itemEvents(1), "onStartWithLevelCompleted"));

    EXPECT_EQ(itemLabel(2, "progress"), "100%");
    // One copy is kept because both iterators compared below must point into the same vector; two
    // calls to itemEvents() would return separate ones.
    const std::vector<std::string> second = itemEvents(2);
    ASSERT_TRUE(has(second, "onStartWithLevelCompleted"));
    EXPECT_LT(std::find(second.begin(), second.end(), "onStartWithLevelCompleted"),
              std::find(second.begin(), second.end(), "onEnter"));

    ASSERT_TRUE(h->tap(item(1)));
    EXPECT_TRUE(scene->isPopupOpen());
    EXPECT_TRUE(h->find(LevelsScenev2::kPopup)->isVisible());
    auto* title = dynamic_cast<engine::Label*>(h->find(LevelsScenev2::kPopupTitle));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), "Level 1");
    // The popup shows each difficulty by itself, 10 / 10, 4 / 10 and 0 / 10, where the item showed
    // their average. A full difficulty wears the ribbon and can no longer be chosen.
    EXPECT_EQ(popupProgress(1), "100%");
    EXPECT_EQ(popupProgress(2), "40%");
    EXPECT_EQ(popupProgress(3), "0%");
    EXPECT_FALSE(difficultyButton(1)->isEnabled());
    EXPECT_TRUE(difficultyButton(1)->childByName("ribbon")->isVisible());
    EXPECT_TRUE(difficultyButton(2)->isEnabled());
    EXPECT_FALSE(difficultyButton(2)->childByName("ribbon")->isVisible());

    ASSERT_TRUE(h->tap("popup-level-difficulty/closeMenu/close"));
    EXPECT_FALSE(scene->isPopupOpen());
    EXPECT_FALSE(h->find(LevelsScenev2::kPopup)->isVisible());
    for (const std::string& line : h->logLines()) EXPECT_EQ(line.find("no node"), std::string::npos) << line;
}

TEST_F(LevelsScenev2Test, ThePopupSpeaksThePlayersLanguage) {
    // The language belongs to a singleton shared with the other tests, hence the return to English
    // on the last line. Spanish puts a space before the percent sign, which the expected labels
    // include.
    Language::getInstance()->setLanguage("es", "ES");
    host.setLevelsInfo("[10,4,0,]");
    open();
    EXPECT_EQ(itemLabel(1, "progress"), "46 %");
    ASSERT_TRUE(h->tap(item(1)));
    auto* title = dynamic_cast<engine::Label*>(h->find(LevelsScenev2::kPopupTitle));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), "Nivel 1");
    EXPECT_EQ(popupProgress(2), "40 %");
    Language::getInstance()->setLanguage("en", "US");
}

TEST_F(LevelsScenev2Test, NineEntriesMakeThreeItems) {
    host.setLevelsInfo("[1,2,3,4,5,6,7,8,9,]");
    open();
    EXPECT_NE(item(3), nullptr);
    EXPECT_EQ(item(4), nullptr);
    // The last three entries belong to item 3: 24 * 100 / 10 / 3 = 80. Multiplying first keeps the
    // whole-number divisions from dropping the fraction early.
    EXPECT_EQ(itemLabel(3, "progress"), std::to_string((7 + 8 + 9) * 100 / 10 / 3) + "%");
}

TEST_F(LevelsScenev2Test, AShortListStartsAtTheTopOfItsView) {
    host.setLevelsInfo("[0,0,0,0,0,0,]");
    open();
    ASSERT_NE(menu(), nullptr);
    ASSERT_NE(item(2), nullptr);
    const float view = menu()->contentSize().height;
    // Two items do not fill the view, so the inner container is held at the view's height. As y
    // grows upwards, the first item's centre line lies 25 below the top and the next one 50 lower.
    EXPECT_EQ(menu()->innerContainerSize().height, view);
    EXPECT_EQ(item(1)->position().y, view - 25);
    EXPECT_EQ(item(2)->position().y, view - 75);
}

TEST_F(LevelsScenev2Test, ASelectedLevelLocksEveryOtherItem) {
    host.setLevelsInfo("[0,0,0,0,0,0,0,0,0,]");
    PlayHeartsCounter::getInstance()->setSelectedLevel(2);
    open();
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(item(n)->isEnabled());
        EXPECT_TRUE(has(itemEvents(n), "onLock"));
    }
    EXPECT_TRUE(item(2)->isEnabled());
    EXPECT_FALSE(has(itemEvents(2), "onLock"));
    // The tap is still delivered to the locked item, so what is tested is that it has no effect,
    // not that the item cannot be reached.
    ASSERT_TRUE(h->tap(item(3)));
    EXPECT_FALSE(h->find(LevelsScenev2::kPopup)->isVisible());
}

TEST_F(LevelsScenev2Test, TheLevelJustCompletedRunsItsEventsInOrder) {
    host.setLevelsInfo("[0,0,0,0,0,0,10,0,0,]");
    PlayHeartsCounter::getInstance()->setSelectedLevel(3);
    // Played levels count three to an item, so 7 = (3 - 1) * 3 + 1 is the first difficulty of item
    // 3. That matches both the selected level and the seventh entry, the 10 in the host's string.
    open(LevelsScenev2::createScene(7, 1, true, true));
    EXPECT_EQ(PlayHeartsCounter::getInstance()->getSelectedLevel(), 0);  // a fresh play period
    const std::vector<std::string> events = itemEvents(3);
    auto normal = std::find(events.begin(), events.end(), "onDifficultyCompleted-normal");
    auto level = std::find(events.begin(), events.end(), "onLevelCompleted");
    ASSERT_NE(normal, events.end());
    ASSERT_NE(level, events.end());
    EXPECT_LT(normal, level);
    EXPECT_FALSE(has(itemEvents(2), "onDifficultyCompleted-normal"));
    for (const std::string& line : h->logLines()) EXPECT_EQ(line.find("no node"), std::string::npos) << line;
}

TEST_F(LevelsScenev2Test, ChoosingADifficultyStartsThatLevelWithAFade) {
    host.setLevelsInfo("[0,0,0,0,0,0,]");
    LevelsScenev2* scene = open();
    ASSERT_TRUE(h->tap(item(2)));
    ASSERT_TRUE(h->tap(difficultyButton(3)));
    h->step();
    ASSERT_NE(fade(), nullptr);
    EXPECT_FLOAT_EQ(fade()->duration(), LevelsScenev2::kFadeSeconds);
    // Item 2 with difficulty 3 gives (2 - 1) * 3 + 3 = 6 for the play scene, while the setting
    // keeps the item's own number, 2.
    EXPECT_EQ(PlayScene::_level, 6);
    EXPECT_EQ(PlayScene::_difficulty, 3);
    EXPECT_EQ(engine::Settings::instance().getInt(LevelsScenev2::kActualLevelKey), 2);
    EXPECT_TRUE(scene->isLeaving());
    h->advance(1.1);
    EXPECT_EQ(h->runningSceneName(), PlayScene::kNodeName);
}

TEST_F(LevelsScenev2Test, ATimeoutLeadsToTheTimeoutScreenOnce) {
    host.setLevelsInfo("[0,0,0,]");
    int made = 0;
    harness::standIns().timeout = ([&made] {
        ++made;
        auto timeout = engine::Scene::create();
        timeout->setName("timeout");
        return timeout;
    });
    open();
    PlayHeartsCounter::getInstance()->setCounter(PlayHeartsCounter::kTimeoutFlag, 1, true);
    // Raising the flag again while the first change of scene is under way must not build a second
    // timeout screen.
    PlayHeartsCounter::getInstance()->setCounter(PlayHeartsCounter::kTimeoutFlag, 1, true);
    EXPECT_EQ(made, 1);
    h->advance(1.1);
    EXPECT_EQ(h->runningSceneName(), "timeout");
}

TEST_F(LevelsScenev2Test, ALateReplyAfterTheSceneIsGoneReachesNothing) {
    host.setLevelsInfo("[0,0,0,]");
    host.setAnswerImmediately(false);
    engine::Director::instance().pushScene(LevelsScenev2::createScene());
    h->step();
    engine::Director::instance().popScene();
    h->advance(0.5);
    ASSERT_EQ(h->runningSceneName(), "root");
    host.releaseAll();
    // Calling the callback directly adds a second late reply besides the one the host held back.
    // The 1.1 s that follow outlast the build delay, so a build wrongly started by either would
    // have had time to run.
    Callbacks::callback_getLevelsInfo("[1,2,3,]");
    h->advance(1.1);
    EXPECT_EQ(h->runningSceneName(), "root");
}

}  // namespace

namespace {

// Host numbers at the ends of int's range build a list of bounded size
// without overflowing (UBSan stops the run on any signed overflow here).
TEST_F(LevelsScenev2Test, HostNumbersPastTheIntRangeKeepTheListBounded) {
    struct Case {
        const char* what;
        int totalIcons;
        const char* levels;
        const char* logged;  // "" for none
        const char* progress;  // item 1's progress label
    };
    // 2147483647 / 30 rounds up to the 71582789 rows in the log text. For the huge counts,
    // 715827882 is 2147483647 / 3 rounded down, where unlimited arithmetic would give 21474836470
    // percent. Negative counts are read as 0.
    const Case cases[] = {
        {"totalIcons INT_MAX", 2147483647, "[1,2,3,]",
         "totalIcons 2147483647 gives 71582789 rows; the list holds the first 10000", "20%"},
        {"counts of INT_MAX", 90, "[2147483647,2147483647,2147483647,]", "", "715827882%"},
        {"counts below 0", 90, "[-2147483648,-5,-1,]", "is not a count from 0 to 2147483647; read as 0", "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cachePlayer(player("2", c.totalIcons, 0, 10));
        host.setLevelsInfo(c.levels);
        h->clearLog();
        LevelsScenev2* scene = open();
        ASSERT_NE(scene->list(), nullptr);
        if (*c.logged) {
            EXPECT_TRUE(h->logged(c.logged));
        }
        const float height = scene->list()->innerContainerSize().height;
        EXPECT_GT(height, 0.f);
        // 200 per row is a generous ceiling, not the real spacing, which is 50 in the short-list
        // test. The sum, 2000020, is still exact in a float.
        EXPECT_LE(height, 10000.f * 200 + 20);
        EXPECT_EQ(itemLabel(1, "progress"), c.progress);
    }
}

}  // namespace
