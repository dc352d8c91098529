// The harness itself: input reaches the engine as a player's would, time
// moves only in whole frames, and nothing leaks from one harness to the next.
#include "tests/harness/Harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "toolkit/EventLog.h"
#include "toolkit/LayeredScene.h"

namespace {

using engine::Ptr;

// A menu "menu" holding one 40 x 20 item "item" at (100, 60) that counts its presses.
Ptr<engine::Menu> countingMenu(int& presses) {
    // The callback keeps a reference to the caller's counter, so the counter must live for as long
    // as the item can be pressed.
    Ptr<engine::MenuItem> item = engine::MenuItem::create([&presses](engine::Ref*) { ++presses; });
    item->setName("item");
    item->setContentSize(engine::Size(40, 20));
    item->setPosition(100, 60);
    Ptr<engine::Menu> menu = engine::Menu::createWithItems({item});
    menu->setName("menu");
    // With the menu at the origin, the item's position in the menu is also its world position,
    // which the tests rely on when they expect (100, 60).
    menu->setPosition(0, 0);
    return menu;
}

// A scene named "menuScene" showing the counting menu.
Ptr<engine::Scene> menuScene(int& presses) {
    Ptr<engine::Scene> scene = engine::Scene::create();
    // runningSceneName() reports this name.
    scene->setName("menuScene");
    scene->addChild(countingMenu(presses));
    return scene;
}

TEST(HarnessTest, TapByPathOrNodeReachesTheMenuItemCallback) {
    harness::Harness h;
    int presses = 0;
    h.runScene(menuScene(presses));
    EXPECT_EQ(h.runningSceneName(), "menuScene");

    // The path starts below the scene, so the scene's own name is not part of it.
    EXPECT_TRUE(h.tap("menu/item"));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(h.tap(h.find("menu/item")));
    EXPECT_EQ(presses, 2);
    // The centre is in world space: the item is centred on its position.
    EXPECT_EQ(harness::Harness::worldCentre(h.find("menu/item")), engine::Vec2(100, 60));
    // Beside the item nothing is hit.
    h.tapAt(engine::Vec2(300, 300));
    EXPECT_EQ(presses, 2);
}

TEST(HarnessTest, TapOnAMissingNodeFailsTheTest) {
    harness::Harness h;
    int presses = 0;
    h.runScene(menuScene(presses));
    // The macro passes only if its statement reports exactly one non-fatal failure containing this
    // text. The inner EXPECT_FALSE must therefore succeed, which shows that tap() both reports the
    // missing node and returns false.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(h.tap("menu/nothing")), "no node at 'menu/nothing'");
    EXPECT_EQ(presses, 0);
}

TEST(HarnessTest, FindLooksInsideLayersWhenThePathDoesNotStartAtTheScene) {
    harness::Harness h;
    int presses = 0;
    Ptr<engine::Node> layer = engine::Node::create();
    layer->setName("PlayScene");
    layer->addChild(countingMenu(presses));
    // The scene made around the layer is given no name here, and the harness reports the layer's
    // name as that of the running scene.
    h.runScene(toolkit::LayeredScene::create(layer));

    EXPECT_EQ(h.runningSceneName(), "PlayScene");
    // A path may start with the layer's name or directly below it, and both find the same node.
    EXPECT_EQ(h.find("PlayScene/menu/item"), h.find("menu/item"));
    ASSERT_TRUE(h.tap("menu/item"));
    EXPECT_EQ(presses, 1);
}

TEST(HarnessTest, BackKeyReachesAKeyboardListener) {
    harness::Harness h;
    Ptr<engine::Scene> scene = engine::Scene::create();
    std::vector<int> released;
    Ptr<engine::EventListenerKeyboard> keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&released](int code, engine::Event*) { released.push_back(code); };
    // The listener is tied to the scene node and is added before the scene runs, so the key has to
    // reach it through the running scene.
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene.get());
    h.runScene(scene);

    h.back();
    // Comparing the whole list checks the count as well as the code: one back() gives exactly one
    // release.
    EXPECT_EQ(released, std::vector<int>{6});
}

TEST(HarnessTest, AdvanceMovesAOneSecondDelayExactly) {
    harness::Harness h;
    Ptr<engine::Scene> scene = engine::Scene::create();
    int fired = 0;
    scene->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.f), engine::CallFunc::create([&fired] { ++fired; })}));
    h.runScene(scene);
    // Frames are counted from here, so any that runScene() may have used do not enter into the
    // sums below.
    const uint64_t start = h.frameCount();

    // 59 frames of 1/60 s leave the delay one frame short. The next step makes 60 frames, exactly
    // one second, and the callback fires; rounding that lost or gained a frame would show up in
    // one of the two checks.
    h.advance(59.0 / 60.0);
    EXPECT_EQ(fired, 0) << "fired a frame early";
    h.step(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(h.frameCount() - start, 60u);

    // Another second adds exactly 60 frames, for 120 in all, and the finished sequence does not
    // fire again.
    h.advance(1.0);
    EXPECT_EQ(h.frameCount() - start, 120u);
    EXPECT_EQ(fired, 1);
}

TEST(HarnessTest, RunSceneEntersWithoutMovingTime) {
    harness::Harness h;
    Ptr<engine::Scene> scene = engine::Scene::create();
    int fired = 0;
    // The delay lasts a single frame, so if runScene() moved time by even one frame the callback
    // would already have run before step().
    scene->runAction(engine::Sequence::create({engine::DelayTime::create(1.f / 60.f),
                                               engine::CallFunc::create([&fired] { ++fired; })}));
    h.runScene(scene);
    EXPECT_EQ(h.runningScene(), scene.get());
    EXPECT_EQ(fired, 0);
    h.step();
    EXPECT_EQ(fired, 1);
}

TEST(HarnessTest, RecordsTheLastFrameLogAndEvents) {
    harness::Harness h;
    Ptr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(10, 20, 30, 255)));
    h.runScene(scene);
    EXPECT_FALSE(h.lastFrame().empty());
    // The scene draws only one colour layer, a rectangle made of two triangles.
    EXPECT_EQ(h.renderer().triangleCount(), 2u);

    engine::log("a line for %s", "the harness");
    // The log is searched for the finished text, after the %s has been filled in.
    EXPECT_TRUE(h.logged("a line for the harness"));

    toolkit::EventLog::record("home", "onEnter", true);
    EXPECT_TRUE(h.ranEvent("onEnter"));
    // eventNames() takes the first argument given to record(), while ranEvent() looks for the
    // event's name.
    EXPECT_EQ(h.eventNames("home"), std::vector<std::string>{"onEnter"});
}

TEST(HarnessTest, EachHarnessStartsFromTheSameState) {
    uint32_t firstDraw = 0;
    {
        // This harness lives in its own block so that it is destroyed before the second is built.
        // In between it disturbs the random generator, settings, event log, running scene, clock
        // and frame count.
        harness::Harness h;
        firstDraw = engine::Random::generator()();
        engine::Settings::instance().setBool("muted", true);
        toolkit::EventLog::record("home", "onEnter", true);
        h.runScene(engine::Scene::create());
        h.advanceClock(100);
        h.step(5);
    }
    harness::Harness h;
    // An equal first draw means that each harness starts the random generator from the same state.
    EXPECT_EQ(engine::Random::generator()(), firstDraw);
    EXPECT_FALSE(engine::Settings::instance().hasKey("muted"));
    // The global settings object is the harness's own, so a value set through either is seen by
    // both.
    EXPECT_EQ(&engine::Settings::instance(), &h.settings());
    EXPECT_TRUE(h.events().empty());
    EXPECT_EQ(h.runningScene(), nullptr);
    EXPECT_EQ(h.frameCount(), 0u);
    EXPECT_EQ(engine::Clock::now(), h.options().clockStart);
    EXPECT_TRUE(h.audio().calls().empty());
}

TEST(HarnessTest, ResetStepsRunAtStartAndEnd) {
    int runs = 0;
    // Registering does not run the step by itself. The harness below runs it once when built and
    // once when destroyed, which makes the 2 expected at the end.
    harness::Harness::addResetStep("harness-test", [&runs] { ++runs; });
    { harness::Harness h; }
    // Steps outlive any one harness, so this one is removed by giving null under the same name.
    // Left in place, it would run in later tests with a reference to a `runs` that no longer
    // exists.
    harness::Harness::addResetStep("harness-test", nullptr);
    EXPECT_EQ(runs, 2);
}

}  // namespace
