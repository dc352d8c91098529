/*
 * Drives the home screen through its buttons, popups, hearts bar and notification animations and
 * checks where each one leads, with a scripted host in place of the platform. A test puts a player
 * in the cache, starts the scene, acts on it, and then reads the scene stack, the events that ran
 * and the calls the host received. The player and the counters are set before the scene starts,
 * because its entry decides from them what to show. Much of that state lives in singletons and
 * static members, so the fixture resets it around every test.
 */
#include "tests/harness/NavigationStandIns.h"
#include "core/app/GameNavigation.h"
#include "core/scenes/HomeScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/DebugIDs.h"
#include "core/app/GameApplication.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/lang/Language.h"
#include "core/scenes/LanguageLayer.h"
#include "core/multiplayer/MultiplayerScene.h"
#include "core/util/ShippedFontLabel.h"
#include "engine/labels/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemLabel.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/DisplayPreferences.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneAudio.h"

namespace {

class HomeSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These singletons and static members outlive a scene and even a test, so without this
        // step one test's player, counters or flags would reach the next. The step is registered
        // before the harness below is created.
        harness::Harness::addResetStep("home-scene", [] {
            Callbacks::resetForTesting();
            MyUser::getInstance()->resetForTesting();
            GameNavigation::install();
            PlayHeartsCounter::resetForTesting();
            DebugIDs::getInstance()->resetForTesting();
            HomeScene::resetForTesting();
        });
        h = std::make_unique<harness::Harness>();
        Language::reloadInstanceForTesting();  // the game's catalogue, at its default language
        host.install();
        // The suffix agrees with the atlas files loaded after it, so the scene under test finds
        // its pictures under their low resolution names.
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art-lowres.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts-lowres.plist", "hearts");
    }
    void TearDown() override {
        // The reverse of the set-up: the host was installed after the harness was made, so it is
        // taken out before the harness goes.
        host.uninstall();
        h.reset();
    }

    // Puts a player in the cache, as the loading screen leaves it.
    void cache(const std::string& gameMode, bool finished = false) {
        Callbacks::User user;
        user.credits = 12;
        user.gameMode = gameMode;
        user.iconsPerLevel = 10;
        user.levelTime = 60;
        user.totalIcons = 300;
        user.gameFinished = finished;
        user.languages = "enUS";
        // The same user goes into the cache and into the scripted host, so what the game remembers
        // and what the host would report agree.
        MyUser::getInstance()->getUserCallback(user);
        host.setUser(user);
    }
    void cache(Callbacks::User user) {
        MyUser::getInstance()->getUserCallback(user);
        host.setUser(user);
    }
    // A player in the mode that has a hearts bar, with no notification set, so each test switches
    // on just the ones it is about. The 12 credits are the base of the sums checked later: 12 + 30
    // = 42.
    static Callbacks::User heartsPlayer() {
        Callbacks::User user;
        user.credits = 12;
        user.gameMode = "2";
        user.levelTime = 60;
        user.totalIcons = 300;
        user.iconsPerLevel = 10;
        return user;
    }

    // Replaces whatever scene is running, so a second call inside one test stands for coming to a
    // fresh home screen. The returned pointer does not own the scene: drop the one from an earlier
    // call once a new scene has started.
    HomeScene* start() {
        auto scene = HomeScene::createScene();
        HomeScene* raw = scene.get();
        h->runScene(scene);
        return raw;
    }
    // The node of the home scene, wherever it is on the stack.
    engine::Node* node(HomeScene* home, const std::string& path) const { return home->childByPath(path); }
    bool visible(HomeScene* home, const std::string& path) const {
        engine::Node* n = node(home, path);
        return n && n->isVisible();
    }
    // Presses a menu item of the home scene as a tap would.
    void press(HomeScene* home, const std::string& path) {
        // Activating the item goes straight to it, without the hit test of a touch. A press that
        // has no effect was therefore refused by the scene or the item itself, not caught by a
        // popup lying on top.
        auto* item = dynamic_cast<engine::MenuItem*>(node(home, path));
        ASSERT_NE(item, nullptr) << path;
        item->activate();
    }

    // Starts again from a clean process state, inside one test.
    void restart() {
        TearDown();
        // The host is a member and survives the restart, so its call log must be emptied by hand
        // or the counts of two passes would add up.
        host.clearCalls();
        SetUp();
    }

    ScriptedHost host;
    std::unique_ptr<harness::Harness> h;
};

TEST_F(HomeSceneTest, EntryRunsTheEventsPlaysTheThemeAndShowsTheBanner) {
    cache("1");
    start();

    EXPECT_EQ(h->runningSceneName(), HomeScene::kNodeName);
    EXPECT_TRUE(h->ranEvent("onEnter"));
    EXPECT_TRUE(h->ranEvent("onEnterAsNotLogged"));
    EXPECT_TRUE(h->ranEvent("onSetLanguage-enUS"));
    EXPECT_EQ(host.count("showBanner"), 1);
    // A static flag, so it keeps its value after this scene is gone; entering the home screen is
    // what clears it.
    EXPECT_FALSE(HomeScene::_firstRun);
    EXPECT_FALSE(h->logged("HomeScreen.xml:"));  // the file loads without complaints
}

struct PlayCase {
    const char* name;
    std::string gameMode;
    bool finished;
    int lives;         // -1: leave the counter alone
    int timeoutFlag;   // -1: leave the counter alone
    std::string expected;
};

TEST_F(HomeSceneTest, PlayLeadsWhereTheGameStandsAndOnlyOnce) {
    // The rows also fix which rule wins. A finished game goes to the end scene even with 0 lives
    // in the hearts mode, and a timeout in force beats the 5 lives still left. A missing mode is
    // treated like the classic one.
    const std::vector<PlayCase> cases = {
        {"finished game", "1", true, -1, -1, "TheEndScene"},
        {"finished hearts game", "2", true, 0, -1, "TheEndScene"},
        {"classic mode", "1", false, -1, -1, "LevelsScene"},
        {"no mode yet", "", false, -1, -1, "LevelsScene"},
        {"hearts mode, lives left", "2", false, 3, -1, "LevelsScenev2"},
        {"hearts mode, no lives", "2", false, 0, -1, "TimeoutScene"},
        {"hearts mode, timeout in force", "2", false, 5, 1, "TimeoutScene"},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        cache(c.gameMode, c.finished);
        // The counters are set before the scene starts. A timeout flag raised while the home
        // screen is showing opens the timeout screen by itself, and then the tap on play would
        // prove nothing.
        if (c.lives >= 0) PlayHeartsCounter::getInstance()->setCounter(PlayHeartsCounter::kLives, c.lives, true);
        if (c.timeoutFlag >= 0)
            PlayHeartsCounter::getInstance()->setCounter(PlayHeartsCounter::kTimeoutFlag, c.timeoutFlag, true);
        HomeScene* home = start();
        ASSERT_EQ(h->sceneCount(), 1u);

        ASSERT_TRUE(h->tap("mainMenu/play"));
        press(home, "mainMenu/play");  // a second tap before the fade ends
        h->step();
        EXPECT_TRUE(home->isLeaving());
        // The home screen and one pushed scene make 2. Had the second press got through, there
        // would be 3.
        EXPECT_EQ(h->sceneCount(), 2u);
        EXPECT_EQ(h->runningSceneName(), c.expected);
        // One step after the tap the fade is still running: the running scene is the transition
        // itself, while the harness already reports the name of the scene it leads to.
        EXPECT_TRUE(dynamic_cast<engine::TransitionFade*>(h->runningScene()));
        restart();
    }
}

TEST_F(HomeSceneTest, AFailingTimeoutScreenIsLoggedAndTheHomeStays) {
    cache("2");
    PlayHeartsCounter::getInstance()->setCounter(PlayHeartsCounter::kLives, 0, true);
    harness::standIns().timeout = ([] { return engine::Ptr<engine::Scene>(); });
    HomeScene* home = start();

    press(home, "mainMenu/play");
    EXPECT_EQ(h->sceneCount(), 1u);
    EXPECT_FALSE(home->isLeaving());
    EXPECT_TRUE(h->logged("the timeout screen could not be created"));
}

TEST_F(HomeSceneTest, StoreIsPushedOnceAndTheHomeIsEnteredAgainOnReturn) {
    cache("1");
    HomeScene* home = start();
    // The first entry has already shown the banner. With the log emptied here, the single call
    // counted after the return belongs to the second entry.
    host.clearCalls();

    ASSERT_TRUE(h->tap("mainMenu/store"));
    ASSERT_TRUE(h->tap("mainMenu/store"));
    h->step();
    EXPECT_EQ(h->sceneCount(), 2u);
    EXPECT_EQ(h->runningSceneName(), "StoreScene");
    h->advance(1.5);
    EXPECT_EQ(h->runningSceneName(), "StoreScene");

    h->back();  // the store pops itself
    h->step();
    EXPECT_EQ(h->sceneCount(), 1u);
    EXPECT_EQ(h->runningSceneName(), HomeScene::kNodeName);
    // Entering again clears the leaving mark that swallowed the second tap; without that the store
    // could not be opened a second time, as the last lines check.
    EXPECT_FALSE(home->isLeaving());
    EXPECT_EQ(host.count("showBanner"), 1);  // entered again

    ASSERT_TRUE(h->tap("mainMenu/store"));
    EXPECT_EQ(h->sceneCount(), 2u);
}

TEST_F(HomeSceneTest, TheCreditsButtonOpensTheCreditsPageOnceAndItsBackComesHome) {
    cache("1");
    start();

    ASSERT_TRUE(h->tap("utilMenu/credits"));
    ASSERT_TRUE(h->tap("utilMenu/credits"));
    h->step();
    EXPECT_EQ(h->sceneCount(), 2u);
    EXPECT_EQ(h->runningSceneName(), "CreditsScene");
    // Gives the fade time to end, so the back key is pressed with the credits page alone on
    // screen.
    h->advance(1.5);

    h->back();  // the page pops itself
    h->step();
    EXPECT_EQ(h->sceneCount(), 1u);
    EXPECT_EQ(h->runningSceneName(), HomeScene::kNodeName);
}

TEST_F(HomeSceneTest, ThePlayerCountChoiceOpensTheMultiplayerGameForThatCount) {
    for (int players : {2, 3, 4}) {
        SCOPED_TRACE(players);
        cache("1");
        HomeScene* home = start();
        const std::string item = "multiplayerChooser/playersMenu/players" + std::to_string(players);
        EXPECT_FALSE(visible(home, "multiplayerChooser"));

        ASSERT_TRUE(h->tap("mainMenu/multiplayer"));
        // The choice is remembered in a static member, apart from the visibility of the node, so
        // both are checked. The test of the restart popup sets this member directly.
        EXPECT_TRUE(HomeScene::_isMultiplayerSelected);
        EXPECT_TRUE(h->ranEvent("onMultiplayerEnter"));
        EXPECT_TRUE(visible(home, "multiplayerChooser"));

        ASSERT_TRUE(h->tap(item));
        h->step();
        EXPECT_EQ(h->runningSceneName(), MultiplayerScene::kNodeName);
        EXPECT_EQ(MultiplayerScene::_numberOfPlayers, players);
        restart();
    }
}

TEST_F(HomeSceneTest, TheMultiplayerButtonTogglesTheChoice) {
    cache("1");
    HomeScene* home = start();
    ASSERT_TRUE(h->tap("mainMenu/multiplayer"));
    // The second tap closes the choice again: the flag, the exit event and the node's visibility
    // go together, and no scene is pushed.
    ASSERT_TRUE(h->tap("mainMenu/multiplayer"));
    EXPECT_FALSE(HomeScene::_isMultiplayerSelected);
    EXPECT_TRUE(h->ranEvent("onMultiplayerExit"));
    EXPECT_FALSE(visible(home, "multiplayerChooser"));
    EXPECT_EQ(h->sceneCount(), 1u);
}

TEST_F(HomeSceneTest, MuteTogglesTheButtonsAndSurvivesANewHomeScene) {
    cache("1");
    HomeScene* home = start();
    EXPECT_TRUE(visible(home, "utilMenu/mute"));
    EXPECT_FALSE(visible(home, "utilMenu/unmute"));

    ASSERT_TRUE(h->tap("utilMenu/mute"));
    EXPECT_FALSE(visible(home, "utilMenu/mute"));
    EXPECT_TRUE(visible(home, "utilMenu/unmute"));
    EXPECT_TRUE(toolkit::SceneAudio::isMuted());
    // The fallback is the opposite of the expected value, here and in the check after unmuting. A
    // key that was never written would therefore fail the test instead of passing by its default.
    EXPECT_TRUE(h->settings().getBool(toolkit::SceneAudio::kMutedKey, false));

    // A new scene has to read the muted state when it sets up its two buttons, as the scene file
    // alone cannot know which of them to show.
    HomeScene* again = start();
    EXPECT_FALSE(visible(again, "utilMenu/mute"));
    EXPECT_TRUE(visible(again, "utilMenu/unmute"));

    ASSERT_TRUE(h->tap("utilMenu/unmute"));
    EXPECT_TRUE(visible(again, "utilMenu/mute"));
    EXPECT_FALSE(visible(again, "utilMenu/unmute"));
    EXPECT_FALSE(h->settings().getBool(toolkit::SceneAudio::kMutedKey, true));
}

TEST_F(HomeSceneTest, MoreAsksTheHost) {
    cache("1");
    start();
    ASSERT_TRUE(h->tap("utilMenu/more"));
    EXPECT_EQ(host.count("more"), 1);
}

TEST_F(HomeSceneTest, TheQuitAndRestartQuestionsCarryATitleInThePlayersLanguage) {
    struct Case {
        std::string language, country, quit, restart;
    };
    for (const Case& c : {Case{"en", "US", "Quit", "Restart"}, Case{"es", "ES", "Salir", "Reiniciar"},
                          Case{"pt", "BR", "Sair", "Reiniciar"}}) {
        SCOPED_TRACE(c.language);
        restart();
        cache("1");
        // The restart above put the catalogue back to its default language, so the hook and the
        // language are set after it. They come before the scene starts because the titles get
        // their text while the scene is built.
        Language::installTextHook();
        Language::getInstance()->setLanguage(c.language, c.country);
        HomeScene* home = start();
        auto* quit = dynamic_cast<engine::Label*>(node(home, "popupQuit/title"));
        auto* again = dynamic_cast<engine::Label*>(node(home, "popupRestart/title"));
        ASSERT_TRUE(quit && again);
        EXPECT_EQ(quit->string(), c.quit);
        EXPECT_EQ(again->string(), c.restart);
    }
}

// At the largest text size the multiplayer label, the longest of the column,
// keeps clear of its icon and of the button's rounded end.
TEST_F(HomeSceneTest, TheMultiplayerLabelKeepsClearOfItsIconAtLargeText) {
    // Set before the scene is built, so the labels are laid out at one and a half times their size
    // from the start.
    toolkit::DisplayPreferences::setTextScalePercent(150);
    cache("1");
    HomeScene* home = start();
    engine::Node* item = node(home, "mainMenu/multiplayer");
    ASSERT_TRUE(item);
    engine::Node* icon = item->childByName("icon");
    engine::Label* label = nullptr;
    // The label is found by its type, not by a name. If the item had several labels, the last one
    // would be measured.
    for (const engine::Ptr<engine::Node>& child : item->children())
        if (auto* l = dynamic_cast<engine::Label*>(child.get())) label = l;
    ASSERT_TRUE(icon && label);
    // Both boxes are in the coordinates of the button, their parent, so they can be compared with
    // each other and with the button's width. The text must start at least 2 points after the icon
    // and end at least 10 points before the right edge.
    const engine::Rect text = label->boundingBox(), picture = icon->boundingBox();
    EXPECT_GE(text.minX(), picture.maxX() + 2) << "the label touches the icon";
    EXPECT_LE(text.maxX(), item->contentSize().width - 10) << "the label reaches the button's end";
}

TEST_F(HomeSceneTest, TheRestartPopupBlocksTheButtonsUntilAnswered) {
    cache("1");
    HomeScene* home = start();

    ASSERT_TRUE(h->tap("mainMenu/restart"));
    EXPECT_TRUE(home->isBusy());
    EXPECT_TRUE(visible(home, "popupRestart"));

    for (const char* blocked : {"mainMenu/play", "mainMenu/store", "utilMenu/mute", "utilMenu/more",
                                "mainMenu/restart"})
        press(home, blocked);
    // Set by hand, so that the open popup is the only reason left for the player count button to
    // be refused.
    HomeScene::_isMultiplayerSelected = true;  // the choice may be open underneath
    press(home, "multiplayerChooser/playersMenu/players2");
    EXPECT_EQ(h->sceneCount(), 1u);
    EXPECT_FALSE(toolkit::SceneAudio::isMuted());
    EXPECT_EQ(host.count("more"), 0);

    ASSERT_TRUE(h->tap("popupRestart/menu/no"));
    EXPECT_FALSE(home->isBusy());
    EXPECT_FALSE(visible(home, "popupRestart"));
    EXPECT_EQ(host.count("restart"), 0);
    // Answering no must give the buttons back, so the same store button that was refused above now
    // pushes its scene.
    ASSERT_TRUE(h->tap("mainMenu/store"));
    EXPECT_EQ(h->sceneCount(), 2u);
}

TEST_F(HomeSceneTest, ConfirmingTheRestartCallsTheHostPausesAndDisablesTheButton) {
    cache("1");
    HomeScene* home = start();
    ASSERT_TRUE(h->tap("mainMenu/restart"));
    ASSERT_TRUE(h->tap("popupRestart/menu/yes"));

    EXPECT_EQ(host.count("restart"), 1);
    // Once the host has been asked to restart, the scene is paused and the yes button disabled, so
    // a second tap cannot ask again.
    EXPECT_TRUE(home->isPaused());
    auto* yes = dynamic_cast<engine::MenuItem*>(node(home, "popupRestart/menu/yes"));
    ASSERT_NE(yes, nullptr);
    EXPECT_FALSE(yes->isEnabled());
    // The tap reports success because the item is there to be touched; that it had no effect shows
    // in the host's count, which stays at 1.
    ASSERT_TRUE(h->tap("popupRestart/menu/yes"));
    EXPECT_EQ(host.count("restart"), 1);
}

TEST_F(HomeSceneTest, InTheHeartsModeTheRestartPopupTakesTheBarAwayAndYesRefills) {
    cache("2");
    // A single life is left at the start, so the refill after yes shows in the counter.
    PlayHeartsCounter::getInstance()->setCounter(PlayHeartsCounter::kLives, 1, true);
    HomeScene* home = start();
    ASSERT_NE(home->heartsBar(), nullptr);

    ASSERT_TRUE(h->tap("mainMenu/restart"));
    // The bar is removed while the popup is open, not just hidden, so the pointer is null. Either
    // answer makes a new one; a pointer kept from before the popup must not be used after it.
    EXPECT_EQ(home->heartsBar(), nullptr);
    ASSERT_TRUE(h->tap("popupRestart/menu/no"));
    ASSERT_NE(home->heartsBar(), nullptr);

    ASSERT_TRUE(h->tap("mainMenu/restart"));
    ASSERT_TRUE(h->tap("popupRestart/menu/yes"));
    EXPECT_EQ(PlayHeartsCounter::getInstance()->getCounter(PlayHeartsCounter::kLives), PlayHeartsCounter::kFullLives);
    EXPECT_FALSE(PlayHeartsCounter::getInstance()->isTimeout());
    EXPECT_NE(home->heartsBar(), nullptr);
    EXPECT_EQ(host.count("restart"), 1);
}

TEST_F(HomeSceneTest, OutsideTheHeartsModeThereIsNoBarNorSubscription) {
    Callbacks::User user = heartsPlayer();
    user.gameMode = "1";
    // All three notifications are on, so only the game mode can be the reason that no layer, bar
    // or busy state appears.
    user.timeoutExpiredNotification = user.heartsFullNotification = user.creditsNotification = true;
    cache(user);
    HomeScene* home = start();
    EXPECT_EQ(home->heartsBar(), nullptr);
    EXPECT_FALSE(home->isBusy());
    EXPECT_EQ(h->find(HomeScene::kTimeoutExpiredLayer), nullptr);
    EXPECT_EQ(h->find(HomeScene::kCreditsLayer), nullptr);

    // A timeout now changes nothing here.
    PlayHeartsCounter::getInstance()->setCounter(PlayHeartsCounter::kTimeoutFlag, 1, true);
    EXPECT_EQ(h->sceneCount(), 1u);
}

TEST_F(HomeSceneTest, ATimeoutStartingOnTheHomeScreenOpensTheTimeoutScreenOnce) {
    cache("2");
    int made = 0;
    // Counts how often the timeout screen is made. The flag is raised twice before a frame passes,
    // and the second time must find the home screen already leaving.
    harness::standIns().timeout = ([&made] {
        ++made;
        auto scene = engine::Scene::create();
        scene->setName("timeout");
        return scene;
    });
    HomeScene* home = start();

    PlayHeartsCounter::getInstance()->setCounter(PlayHeartsCounter::kTimeoutFlag, 1, true);
    PlayHeartsCounter::getInstance()->setCounter(PlayHeartsCounter::kTimeoutFlag, 1, true);
    h->step();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(home->isLeaving());
    EXPECT_EQ(h->runningSceneName(), "timeout");
}

TEST_F(HomeSceneTest, ATimeoutWhileAnotherScreenIsPushedLeavesItToThatScreen) {
    cache("2");
    int made = 0;
    harness::standIns().timeout = ([&made] {
        ++made;
        return engine::Scene::create();
    });
    start();
    ASSERT_TRUE(h->tap("mainMenu/store"));
    h->advance(1.5);

    PlayHeartsCounter::getInstance()->setCounter(PlayHeartsCounter::kTimeoutFlag, 1, true);
    h->step();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(h->sceneCount(), 2u);
    EXPECT_EQ(h->runningSceneName(), "StoreScene");
}

TEST_F(HomeSceneTest, OnlyTheTimeoutAnimationPlaysAndTheBarComesWhenItEnds) {
    Callbacks::User user = heartsPlayer();
    user.timeoutExpiredNotification = true;
    // Both notifications are set to show their order: the timeout animation takes the screen and
    // holds the bar back, although the hearts notification alone would show the bar at once.
    user.heartsFullNotification = true;
    cache(user);
    HomeScene* home = start();

    EXPECT_TRUE(home->isBusy());
    EXPECT_EQ(home->heartsBar(), nullptr);
    ASSERT_NE(node(home, HomeScene::kTimeoutExpiredLayer), nullptr);
    EXPECT_TRUE(visible(home, HomeScene::kTimeoutExpiredLayer));
    press(home, "mainMenu/play");  // blocked while the animation owns the screen
    EXPECT_EQ(h->sceneCount(), 1u);

    // The animation ends between 4.9 s and 5.2 s. Until then the scene is busy and without a bar;
    // at its end the layer is hidden, the buttons work and the bar comes.
    h->advance(4.9);
    EXPECT_EQ(home->heartsBar(), nullptr);
    h->advance(0.3);
    EXPECT_FALSE(home->isBusy());
    EXPECT_NE(home->heartsBar(), nullptr);
    EXPECT_FALSE(visible(home, HomeScene::kTimeoutExpiredLayer));

    // A second home scene in the same process shows the bar at once.
    HomeScene* again = start();
    // The cached user still carries the notification, yet the animation does not play again in the
    // new scene: it is not busy and has no animation layer.
    EXPECT_FALSE(again->isBusy());
    EXPECT_NE(again->heartsBar(), nullptr);
    EXPECT_EQ(node(again, HomeScene::kTimeoutExpiredLayer), nullptr);
}

TEST_F(HomeSceneTest, TheCreditsGrantStopsAtTheTopOfTheIntRange) {
    Callbacks::User user = heartsPlayer();
    user.creditsNotification = true;
    // The largest 32-bit int. Adding the 30 granted credits would overflow, so the sum is held at
    // this value, the cut is logged, and the host is still told the total.
    user.credits = 2147483647;
    cache(user);
    start();
    h->advance(3.6);
    ASSERT_NE(host.last("updateUserCredits"), nullptr);
    EXPECT_EQ(host.last("updateUserCredits")->text(), "updateUserCredits(2147483647)");
    EXPECT_TRUE(h->logged("HomeScene: credits: 2147483647 + 30 is past the int range; kept at 2147483647"));
}

TEST_F(HomeSceneTest, TheCreditsAnimationGrantsThirtyCreditsWhenItEnds) {
    Callbacks::User user = heartsPlayer();
    user.creditsNotification = true;
    cache(user);
    HomeScene* home = start();
    EXPECT_TRUE(home->isBusy());
    ASSERT_NE(node(home, HomeScene::kCreditsLayer), nullptr);

    // The grant waits for the end of the animation, which falls between 3.4 s and 3.6 s. Nothing
    // may reach the host before it; after it the total is 12 + 30 = 42, and the buttons and the
    // bar come back.
    h->advance(3.4);
    EXPECT_EQ(host.count("updateUserCredits"), 0);
    h->advance(0.2);
    ASSERT_NE(host.last("updateUserCredits"), nullptr);
    EXPECT_EQ(host.last("updateUserCredits")->text(), "updateUserCredits(42)");
    EXPECT_TRUE(h->logged("SUM CREDITS!"));
    EXPECT_FALSE(home->isBusy());
    EXPECT_NE(home->heartsBar(), nullptr);
}

TEST_F(HomeSceneTest, TheHeartsFullNotificationShowsTheBarAtOnce) {
    Callbacks::User user = heartsPlayer();
    user.heartsFullNotification = true;
    // The hearts notification goes before the credits one: the bar shows at once and the credits
    // layer is not made, so no 30 credits are under way in this scene.
    user.creditsNotification = true;
    cache(user);
    HomeScene* home = start();
    EXPECT_NE(home->heartsBar(), nullptr);
    EXPECT_EQ(node(home, HomeScene::kCreditsLayer), nullptr);
    EXPECT_TRUE(h->ranEvent("onHeartsFullAnimationShow"));
}

TEST_F(HomeSceneTest, TheDebugMenuIsOnlyOnTestDevicesAndStartsTheAutoPlayer) {
    cache("1");
    HomeScene* home = start();
    EXPECT_EQ(node(home, HomeScene::kDebugMenu), nullptr);

    // The first scene was built for an ordinary device and has no debug menu. The device is
    // registered and its ID set before a new scene starts, because the menu is made with the
    // scene.
    DebugIDs::getInstance()->addTestDevice("tester");
    GameApplication::setDeviceID("tester");
    home = start();
    ASSERT_NE(node(home, HomeScene::kDebugMenu), nullptr);
    for (int k = 1; k <= HomeScene::kDebugLevels; ++k)
        EXPECT_NE(node(home, std::string(HomeScene::kDebugMenu) + "/" + HomeScene::kDebugItemPrefix +
                                 std::to_string(k)),
                  nullptr)
            << k;

    press(home, std::string(HomeScene::kDebugMenu) + "/" + HomeScene::kDebugItemPrefix + "3");
    h->step();
    EXPECT_EQ(h->sceneCount(), 2u);
    // The choice travels in static members of the play scene. Item 3 sets both the level and the
    // difficulty to 3 and turns the automatic play on.
    EXPECT_EQ(PlayScene::_level, 3);
    EXPECT_EQ(PlayScene::_difficulty, 3);
    EXPECT_TRUE(PlayScene::_autoPlayMode);
    EXPECT_EQ(h->runningSceneName(), PlayScene::kNodeName);
}

// Texts made in code are drawn in the game's own font, not whatever face a
// system substitutes for a name it may not have.
TEST_F(HomeSceneTest, TheDebugMenuIsWrittenInTheShippedFont) {
    cache("1");
    DebugIDs::getInstance()->addTestDevice("tester");
    GameApplication::setDeviceID("tester");
    HomeScene* home = start();
    for (int k = 1; k <= HomeScene::kDebugLevels; ++k) {
        auto* item = dynamic_cast<engine::MenuItemLabel*>(
            node(home, std::string(HomeScene::kDebugMenu) + "/" + HomeScene::kDebugItemPrefix + std::to_string(k)));
        ASSERT_NE(item, nullptr) << k;
        auto* label = dynamic_cast<engine::Label*>(item->label());
        ASSERT_NE(label, nullptr) << k;
        // Comparing the path of the bitmap font tells a label in the shipped font from one drawn
        // with a substitute, which the text alone would not show.
        EXPECT_EQ(label->bmFontFilePath(), ShippedFontLabel::fontPath()) << k;
    }
}

// With the credits font damaged, the "+30" still shows in a shipped font.
TEST_F(HomeSceneTest, TheCreditsTextFallsBackToTheOtherShippedFont) {
    harness::TempAssets assets;
    // A font file cut off in the middle of a word. Its name carries the same suffix as the
    // resolution set below, so it is the file the scene picks at that resolution.
    assets.write(std::string(HomeScene::kNotificationsFont) + "-lowres.fnt", "info face=\"cut\"\ncommon lineHe");
    harness::Options options;
    options.assetRoot = assets.root().string();
    // The old harness goes first on its own line. An assignment alone would build the new one
    // while the old still existed, and the two would share the same global state.
    h.reset();
    h = std::make_unique<harness::Harness>(options);
    // The temporary folder is the asset root and holds just the damaged font, so the game's real
    // assets are added as a further place to look for everything else. The suffix and the atlases
    // are set again for the new harness.
    engine::FileUtils::instance().addSearchPath(harness::gameAssetDir());
    toolkit::setResolutionSuffix("-lowres");
    toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
    toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts-lowres.plist", "hearts");
    Callbacks::User user = heartsPlayer();
    user.creditsNotification = true;
    cache(user);
    HomeScene* home = start();
    engine::Node* layer = node(home, HomeScene::kCreditsLayer);
    ASSERT_NE(layer, nullptr);
    engine::Label* credits = nullptr;
    // The label is found by its text, as other children may lie in the layer. It must exist in
    // spite of the bad font, written in the fallback.
    for (const auto& child : layer->children())
        if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->string() == "+30") credits = label;
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->bmFontFilePath(), ShippedFontLabel::fontPath());
    EXPECT_TRUE(h->logged("lithos-pro-lowres.fnt"));
}

TEST_F(HomeSceneTest, TheDebugMenuOpensTheEndSceneWhenTheGameIsFinished) {
    cache("1", true);
    DebugIDs::getInstance()->addTestDevice("tester");
    GameApplication::setDeviceID("tester");
    HomeScene* home = start();
    // With a finished game a debug item leads to the end scene and not to a level, just as the
    // play button does.
    press(home, std::string(HomeScene::kDebugMenu) + "/" + HomeScene::kDebugItemPrefix + "1");
    h->step();
    EXPECT_EQ(h->runningSceneName(), "TheEndScene");
}

TEST_F(HomeSceneTest, TheLanguageChooserComesAfterAMomentAndOwnsTheScreenWhileOpen) {
    Callbacks::User user = heartsPlayer();
    user.gameMode = "1";
    // Two languages give the player something to choose, which is what brings the chooser up.
    user.languages = "enUS,ptBR";
    cache(user);
    HomeScene* home = start();
    // The chooser appears between 0.25 s and 0.35 s after the start; before that the home screen
    // has no such child.
    h->advance(0.25);
    EXPECT_EQ(home->childByName(LanguageLayer::kNodeName), nullptr);
    h->advance(0.1);
    auto* chooser = dynamic_cast<LanguageLayer*>(home->childByName(LanguageLayer::kNodeName));
    ASSERT_NE(chooser, nullptr);

    // The two callbacks are called by hand to stand for the chooser opening and closing. Between
    // them the home screen counts as busy and refuses its buttons; after the second it is free
    // again.
    chooser->onEnterCallback();
    EXPECT_TRUE(home->isBusy());
    press(home, "mainMenu/store");
    EXPECT_EQ(h->sceneCount(), 1u);
    chooser->onExitCallback();
    EXPECT_FALSE(home->isBusy());
}

TEST_F(HomeSceneTest, TheBackKeyEndsTheApplication) {
    cache("1");
    start();
    h->back();
    h->step();
    // Nothing lies under the home screen to go back to, so the key ends the director after the
    // next step.
    EXPECT_TRUE(engine::Director::instance().isEnded());
}

TEST_F(HomeSceneTest, NothingReachesAHomeSceneThatIsGone) {
    Callbacks::User user = heartsPlayer();
    // Leaves an animation under way, with its grant of credits still to come, when the scene is
    // replaced.
    user.creditsNotification = true;
    cache(user);
    start();
    auto other = engine::Scene::create();
    other->setName("other");
    h->runScene(other);
    h->step();

    // The counter's timeout, the language chooser's delay and the animation's end.
    PlayHeartsCounter::getInstance()->setCounter(PlayHeartsCounter::kTimeoutFlag, 1, true);
    // Five seconds are well past the 3.6 s by which the credits would have been granted. A
    // callback that outlived the scene would show as another running scene, a second scene on the
    // stack or a call to the host.
    h->advance(5.0);
    EXPECT_EQ(h->runningSceneName(), "other");
    EXPECT_EQ(h->sceneCount(), 1u);
    EXPECT_EQ(host.count("updateUserCredits"), 0);
}

}  // namespace
