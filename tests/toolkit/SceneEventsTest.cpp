/*
 * Checks the events that scene files define: named lists of steps that show, hide, disable, move
 * or animate nodes, play sounds, call back into the owner or run other events. The fixture loads
 * screen.xml, and the tests run an event by name and look at the nodes afterwards. Steps that take
 * time are driven by run() and advance(). Events normally belong to the scene that loaded them,
 * but a detached tree can carry its own.
 */
#include <gtest/gtest.h>

#include "SceneTestScene.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/ui/MenuItem.h"
#include "toolkit/NodeTypeRegistry.h"
#include "toolkit/SceneAudio.h"
#include "toolkit/SceneLayer.h"

using scenetest::SceneFixture;

namespace {

class SceneEventsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(scene->loadScene("", "screen.xml"));
    }
    engine::Node* node(const std::string& path) { return scene->childByPath(path); }
};

TEST_F(SceneEventsTest, StepsShowHideAndDisableNodes) {
    // The file starts this node hidden, so the check after the event proves a change.
    ASSERT_FALSE(node("holder")->isVisible());
    scene->runEvent("onEnter");
    EXPECT_TRUE(node("holder")->isVisible());
    EXPECT_FALSE(node("star")->isVisible());
    EXPECT_FALSE(dynamic_cast<engine::MenuItem*>(node("menu/btnPlay"))->isEnabled());
}

TEST_F(SceneEventsTest, UndefinedEventsDoNothingButAreRecorded) {
    const size_t children = scene->childCount();
    scene->runEvent("onShowGroup_nothing");
    EXPECT_EQ(scene->childCount(), children);
    EXPECT_FALSE(node("holder")->isVisible());
    // Renamed before the second run, because the log entry is expected to carry the node's name.
    scene->setName("TestScene");
    scene->runEvent("onEnter");
    const auto& log = toolkit::EventLog::entries();
    // Exactly two entries: loading the file runs no event by itself, and an undefined event is
    // recorded as well.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].event, "onShowGroup_nothing");
    EXPECT_FALSE(log[0].defined);
    EXPECT_EQ(log[1].node, "TestScene");
    EXPECT_TRUE(log[1].defined);
    EXPECT_TRUE(scene->hasEvent("onEnter"));
    EXPECT_FALSE(scene->hasEvent("onShowGroup_nothing"));
}

TEST_F(SceneEventsTest, RunStepsMoveWithTheClock) {
    run();
    scene->runEvent("onMove");
    // Half a second in, the move must still be under way; after 1.1 seconds in total it must have
    // ended exactly on its target.
    advance(0.5f);
    EXPECT_GT(node("star")->position().x, 10);  // halfway, not there yet
    advance(0.6f);
    EXPECT_EQ(node("star")->position(), engine::Vec2(10, 10));
}

TEST_F(SceneEventsTest, DelayedStepsWaitForTheirTime) {
    run();
    // Hidden by hand so that the delayed step has something to change.
    node("star")->setVisible(false);
    scene->runEvent("onLater");
    // The two checks bracket the delay: nothing at 0.4 seconds, done by 0.6.
    advance(0.4f);
    EXPECT_FALSE(node("star")->isVisible());
    advance(0.2f);
    EXPECT_TRUE(node("star")->isVisible());
}

TEST_F(SceneEventsTest, NamedActionsRunFromCodeAndFromEvents) {
    run();
    engine::Node* star = node("star");
    EXPECT_TRUE(scene->runNamedAction("star", "pulse"));
    advance(0.5f);
    // The star starts at scale 2, reaches 3 halfway and is back at 2 after one second, when the
    // action also leaves the node's running list.
    EXPECT_NEAR(star->scale(), 3, 1e-4);
    advance(0.5f);
    EXPECT_NEAR(star->scale(), 2, 1e-4);
    EXPECT_EQ(star->runningActionCount(), 0u);

    scene->runEvent("onPulse");
    // The action is attached as soon as the event runs, before any time passes.
    EXPECT_EQ(star->runningActionCount(), 1u);

    // Each run is a fresh copy; an unknown name is logged and runs nothing.
    EXPECT_NE(scene->namedAction(star, "pulse"), scene->namedAction(star, "pulse"));
    engine::LogCapture log;
    EXPECT_EQ(scene->runNamedAction(star, "wobble"), nullptr);
    // An unknown node and an unknown action both give null, so callers can test the result in one
    // way.
    EXPECT_EQ(scene->runNamedAction("nobody", "pulse"), nullptr);
    EXPECT_TRUE(log.contains("node 'star' has no action 'wobble'"));
}

TEST_F(SceneEventsTest, EventsRunEventsAndCallbacks) {
    // This event runs onEnter and then a callback. The callback receives the node named by the
    // step, not the scene.
    scene->runEvent("onChain");
    EXPECT_TRUE(node("holder")->isVisible());  // from onEnter
    ASSERT_EQ(scene->pressed.size(), 1u);
    EXPECT_EQ(scene->pressed[0].first, "cb_fromEvent");
    EXPECT_EQ(scene->pressed[0].second, node("holder/title"));
}

TEST_F(SceneEventsTest, AnEventRunningItselfStops) {
    engine::LogCapture log;
    // Returning from this call at all is part of the test: without a limit on nesting the
    // recursion would not end.
    scene->runEvent("onLoop");
    EXPECT_TRUE(log.contains("events run each other more than"));
}

TEST_F(SceneEventsTest, SoundStepsPlayThroughTheSceneAudio) {
    // Drops the current audio engine so that the calls read below come from a fresh recording one.
    // Unmuting matters because a stored mute would leave the record empty.
    engine::AudioEngine::setInstance(nullptr);
    toolkit::SceneAudio::unmute();
    scene->runEvent("onSound");
    auto* audio = engine::RecordingAudioEngine::current();
    ASSERT_TRUE(audio);
    ASSERT_FALSE(audio->calls().empty());
    EXPECT_EQ(audio->calls().back().op, "playEffect");
    EXPECT_NE(audio->calls().back().path.find("keyPress.mp3"), std::string::npos);
}

TEST_F(SceneEventsTest, StepsNamingMissingNodesAreLoggedWithTheirLine) {
    engine::Ptr<engine::Node> item = scene->loadNode("item.xml");
    ASSERT_TRUE(item);
    // The file is correct; removing the node afterwards makes the step's target missing when the
    // event runs. The message still points to the step's line in item.xml.
    item->removeChildByName("locker");
    engine::LogCapture log;
    scene->runEventOn(item.get(), "onLock");
    EXPECT_TRUE(log.contains("item.xml:15: event step: no node 'locker'"));
}

// A list item that is itself a scene owner.
class OwnItem : public engine::MenuItem, public toolkit::SceneNode {
public:
    // The node part is initialised first, and a failure there skips the scene part.
    bool init() override { return engine::MenuItem::init() && initSceneNode(); }
};

TEST_F(SceneEventsTest, EventsOfADetachedTreeRunOnIt) {
    // A plain root: its events stay with the loading owner, under the root.
    engine::Ptr<engine::Node> item = scene->loadNode("item.xml");
    ASSERT_TRUE(item);
    // The scene loaded the file, yet the event is tied to the item's root, so running it on the
    // scene changes nothing.
    scene->runEvent("onLock");  // not the scene's own event
    EXPECT_FALSE(item->childByName("locker")->isVisible());
    scene->runEventOn(item.get(), "onLock");
    EXPECT_TRUE(item->childByName("locker")->isVisible());

    // A root that is itself a scene owner keeps the file's events.
    auto& registry = toolkit::NodeTypeRegistry::instance();
    // The registry is shared by the process, so this type exists only for the one load and is
    // removed before the first assertion that could leave the test.
    registry.registerType("ownitem", [](toolkit::NodeBuild&) -> engine::Ptr<engine::Node> {
        auto i = engine::make<OwnItem>();
        if (!i->init()) return nullptr;
        return i;
    });
    engine::Ptr<engine::Node> own = scene->loadNode("own-item.xml");
    registry.unregisterType("ownitem");
    ASSERT_TRUE(own);
    auto* owner = dynamic_cast<toolkit::SceneNode*>(own.get());
    ASSERT_TRUE(owner);
    EXPECT_TRUE(owner->hasEvent("onLock"));
    owner->runEvent("onLock");
    EXPECT_TRUE(own->childByName("locker")->isVisible());
    // Named actions follow the same rule as events: they are found on the root that owns the
    // file's content.
    EXPECT_TRUE(owner->runNamedAction("locker", "blink"));
}

}  // namespace
