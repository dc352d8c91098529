/*
 * Drives the director step by step and checks which scene runs, how many are stacked and in what
 * order scenes are entered, left, cleaned up and freed. Test scenes write their callbacks to a
 * shared log, which the tests compare as a whole, so a missing, extra or misplaced call shows.
 * Requests such as push, pop and replace are queued and carried out by a step, so the tests ask
 * first, step, then look. The director is a single shared object and is reset around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;

namespace {

// Callbacks in the order they ran. Tests clear it after their setup steps, so the comparison
// covers just the change being tested.
std::vector<std::string> g_log;
// Kept apart from g_log because the moment of freeing is a separate question from the order of
// callbacks.
std::vector<std::string> g_destroyed;

class NamedScene : public Scene {
public:
    static Ptr<NamedScene> make(const std::string& name) {
        auto s = Ptr<NamedScene>::adopt(new NamedScene());
        s->init();
        s->setName(name);
        return s;
    }
    // Logs after the base class has entered, while onExit and cleanup log before the base class
    // acts.
    void onEnter() override { Scene::onEnter(); g_log.push_back("enter " + name()); }
    void onExit() override { g_log.push_back("exit " + name()); Scene::onExit(); }
    void cleanup() override { g_log.push_back("cleanup " + name()); Scene::cleanup(); }
    // name() still works here, since the base part of the object is destroyed after this body.
    ~NamedScene() override { g_destroyed.push_back(name()); }
};

// Goes by name, so scenes whose freeing is checked need a name of their own within the test.
bool destroyed(const std::string& name) {
    return std::find(g_destroyed.begin(), g_destroyed.end(), name) != g_destroyed.end();
}

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the lists are cleared: a reset may let go of scenes from an earlier test,
        // and their callbacks and destructors write to those lists.
        d().reset();
        g_log.clear();
        g_destroyed.clear();
    }
    void TearDown() override { d().reset(); }
    static Director& d() { return Director::instance(); }
    static void step(float dt = 1.f / 60.f) { d().mainLoop(dt); }
    // The placeholder lets a test compare against "no scene" without dereferencing null.
    static std::string running() { return d().runningScene() ? d().runningScene()->name() : "<none>"; }
};

TEST_F(DirectorTest, SceneStackChangesTakeEffectAtTheNextStep) {
    d().runWithScene(NamedScene::make("home"));
    // The request alone runs nothing; the scene appears with the step.
    EXPECT_EQ(running(), "<none>");
    step();
    EXPECT_EQ(running(), "home");

    d().pushScene(NamedScene::make("store"));
    step();
    EXPECT_EQ(running(), "store");
    // The store covers home, which stays on the stack below it.
    EXPECT_EQ(d().sceneCount(), 2u);

    g_log.clear();
    d().popScene();
    step();
    EXPECT_EQ(running(), "home");
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit store", "cleanup store", "enter home"}))
        << "a covered scene only exits; it is entered again when uncovered";

    g_log.clear();
    d().replaceScene(NamedScene::make("play"));
    step();
    EXPECT_EQ(running(), "play");
    // A replace swaps the top scene, so the count stays at one and home is cleaned up, not just
    // left.
    EXPECT_EQ(d().sceneCount(), 1u);
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit home", "cleanup home", "enter play"}));
}

// The frames' clock: the steps' time adds up while the director animates, and a reset starts it again.
TEST_F(DirectorTest, TotalSecondsCountTheTimeTheStepsMovedOn) {
    EXPECT_EQ(d().totalSeconds(), 0.0);
    step(0.25f);
    step(0.5f);
    EXPECT_NEAR(d().totalSeconds(), 0.75, 1e-9);
    d().stopAnimation();
    step(1.f);  // a paused director moves no time
    EXPECT_NEAR(d().totalSeconds(), 0.75, 1e-9);
    d().reset();
    EXPECT_EQ(d().totalSeconds(), 0.0);
}

TEST_F(DirectorTest, PopToRootAndEnd) {
    d().runWithScene(NamedScene::make("root"));
    step();
    d().pushScene(NamedScene::make("a"));
    step();
    d().pushScene(NamedScene::make("b"));
    step();
    // Takes off two scenes in one request, leaving the first of the three.
    d().popToRootScene();
    step();
    EXPECT_EQ(running(), "root");
    EXPECT_EQ(d().sceneCount(), 1u);

    d().end();
    // Ending is a request like the others and is carried out by the next step.
    EXPECT_FALSE(d().isEnded());
    step();
    EXPECT_TRUE(d().isEnded());
}

TEST_F(DirectorTest, FadeEntersTheIncomingSceneAtOnceAndBlocksInputUntilDone) {
    d().runWithScene(NamedScene::make("home"));
    step();
    g_log.clear();
    auto levels = NamedScene::make("levels");
    d().replaceScene(TransitionFade::create(1.0f, levels));
    step();
    EXPECT_TRUE(d().isInTransition());
    // Home is still there under the fade, so neither its exit nor its cleanup has been logged yet.
    EXPECT_EQ(g_log, std::vector<std::string>{"enter levels"});
    EXPECT_FALSE(d().eventDispatcher().isEnabled()) << "no input mid-fade";

    // With the step above, 59 steps make about 0.98 s of the 1 s fade. The three after them bring
    // it to 62 steps, about 1.03 s. The margin on both sides absorbs rounding in the summed 1/60
    // s.
    for (int i = 0; i < 58; ++i) step();
    EXPECT_TRUE(d().isInTransition());
    for (int i = 0; i < 3; ++i) step();
    EXPECT_FALSE(d().isInTransition());
    // The scene inside the transition is now the running one; the transition itself has gone.
    EXPECT_EQ(running(), "levels");
    EXPECT_TRUE(d().eventDispatcher().isEnabled());
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter levels", "exit home", "cleanup home"}))
        << "the incoming scene is entered once, the outgoing one leaves when the fade ends";
}

// A handler running inside a scene whose change has not taken effect yet (the
// next question's scene, built and subscribed in the step that asked for it)
// may ask for another change: the scene it runs in is put aside, not freed.
TEST_F(DirectorTest, AScenePutAsideBeforeItRanLivesUntilTheStepEnds) {
    d().runWithScene(NamedScene::make("home"));
    step();
    g_log.clear();
    bool aliveAfterTheChange = false;
    // The requests are made from a callback inside the step, where the director is in the middle
    // of its work. The lambda holds a local by reference, so it must run before the test returns.
    d().scheduler().schedule(
        [&](float) {
            d().replaceScene(TransitionFade::create(1.0f, NamedScene::make("next")));
            d().replaceScene(TransitionFade::create(1.0f, NamedScene::make("timeout")));
            // Looked at inside the callback, right after the second request displaced the first. A
            // check after the step would come too late to tell.
            aliveAfterTheChange = !destroyed("next");
        },
        &d(), 0, 0, 0, false, "change twice");
    step();
    EXPECT_TRUE(aliveAfterTheChange);
    EXPECT_TRUE(destroyed("next")) << "released when the step ends";
    EXPECT_EQ(g_log, (std::vector<std::string>{"cleanup next", "enter timeout"}))
        << "the scene put aside never runs; the running one leaves with the fade that replaced it";
    // Together with the step above this makes 62 steps, enough to finish the 1 s fade.
    for (int i = 0; i < 61; ++i) step();
    EXPECT_EQ(running(), "timeout");
    EXPECT_EQ(d().sceneCount(), 1u);
    EXPECT_EQ(g_log, (std::vector<std::string>{"cleanup next", "enter timeout", "exit home", "cleanup home"}));
}

// Changes asked for before the first of them took effect add up as if each
// had been made in its own step, except that a scene asked for and put aside
// again in between never runs.
TEST_F(DirectorTest, ChangesAskedForBeforeOneTookEffectAddUpInOrder) {
    struct Case {
        const char* what;
        std::function<void()> changes;
        const char* running;
        size_t count;
        std::vector<std::string> log;
    };
    // In the first case home is only covered, so it exits without cleanup and the count is 2. In
    // the second it is replaced, so it is cleaned up too. In the third the stack ends as it began,
    // and home is neither left nor entered again.
    const Case cases[] = {
        {"push, then replace the pushed scene",
         [] {
             d().pushScene(NamedScene::make("store"));
             d().replaceScene(NamedScene::make("shop"));
         },
         "shop", 2, {"cleanup store", "exit home", "enter shop"}},
        {"replace twice",
         [] {
             d().replaceScene(NamedScene::make("levels"));
             d().replaceScene(NamedScene::make("play"));
         },
         "play", 1, {"cleanup levels", "exit home", "cleanup home", "enter play"}},
        {"push, then pop it again",
         [] {
             d().pushScene(NamedScene::make("store"));
             d().popScene();
         },
         "home", 1, {"cleanup store"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the stack of the case before, which would otherwise change the scene count.
        d().reset();
        d().runWithScene(NamedScene::make("home"));
        step();
        g_log.clear();
        c.changes();
        // A single step has to carry out both requests.
        step();
        EXPECT_EQ(running(), c.running);
        EXPECT_EQ(d().sceneCount(), c.count);
        EXPECT_EQ(g_log, c.log);
    }
    // The covered scene of the first case comes back when the top one goes.
    d().reset();
    d().runWithScene(NamedScene::make("home"));
    step();
    d().pushScene(NamedScene::make("store"));
    d().replaceScene(NamedScene::make("shop"));
    step();
    g_log.clear();
    d().popScene();
    step();
    EXPECT_EQ(running(), "home");
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit shop", "cleanup shop", "enter home"}));
}

// A scene that asks for a change while it is being left or entered gets it
// in the same step, after the change under way.
class HookScene : public NamedScene {
public:
    static Ptr<HookScene> make(const std::string& name, std::function<void()> onEnterHook) {
        auto s = Ptr<HookScene>::adopt(new HookScene());
        s->init();
        s->setName(name);
        // Set before the scene is handed out, so it is in place when the director enters it.
        s->hook_ = std::move(onEnterHook);
        return s;
    }
    void onEnter() override {
        NamedScene::onEnter();
        // Empties hook_ before the call, so the hook runs once even if the scene is entered again.
        // The function lives in a temporary until the call returns, so it does not depend on the
        // member while it runs.
        if (hook_) std::exchange(hook_, nullptr)();
    }

private:
    std::function<void()> hook_;
};

TEST_F(DirectorTest, AChangeAskedForWhileEnteringIsMadeInTheSameStep) {
    d().runWithScene(NamedScene::make("home"));
    step();
    g_log.clear();
    // d() is a static member of the fixture, so the lambda needs no capture.
    d().replaceScene(HookScene::make("loading", [] { d().replaceScene(NamedScene::make("levels")); }));
    step();
    EXPECT_EQ(running(), "levels");
    EXPECT_EQ(d().sceneCount(), 1u);
    // One step shows both changes in full: loading is entered, left and cleaned up before levels
    // is entered.
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit home", "cleanup home", "enter loading", "exit loading",
                                                "cleanup loading", "enter levels"}));
}

// Null requests must leave the stack empty and the next step harmless, and so must a pop with
// nothing on the stack.
TEST_F(DirectorTest, NullScenesAreIgnored) {
    d().runWithScene(nullptr);
    d().replaceScene(nullptr);
    d().pushScene(nullptr);
    step();
    EXPECT_EQ(d().runningScene(), nullptr);
    d().popScene();  // nothing to pop
    step();
}

}  // namespace

// The overlay is drawn over the running scene, stays through scene changes and goes with reset.
TEST_F(DirectorTest, TheOverlayIsDrawnOverEveryScene) {
    // Gives the bounds of the last command in the frame, which is what lies on top, or an empty
    // rectangle if nothing was drawn.
    auto lastDrawn = [] {
        // The cast to a reference throws if the director uses another renderer, which fails the
        // test instead of reading the wrong type.
        auto& r = dynamic_cast<RecordingRenderer&>(d().renderer());
        auto commands = r.frameCommands();
        return commands.empty() ? Rect() : commands.back().worldBounds();
    };
    auto first = NamedScene::make("first");
    first->addChild(LayerColor::create({0, 0, 255, 255}));
    d().runWithScene(first);
    // Small and off the origin, so its bounds cannot be mistaken for those of the scene's own
    // layer.
    auto overlay = LayerColor::create({0, 0, 0, 200}, 40, 10);
    overlay->setPosition({200, 5});
    d().setOverlay(overlay);
    step();
    EXPECT_EQ(lastDrawn(), Rect(200, 5, 40, 10)) << "drawn last, over the scene";
    auto second = NamedScene::make("second");
    second->addChild(LayerColor::create({255, 0, 0, 255}));
    d().replaceScene(second);
    step();
    EXPECT_EQ(running(), "second");
    EXPECT_EQ(lastDrawn(), Rect(200, 5, 40, 10)) << "kept over the next scene";
    d().reset();
    // The local pointer still holds the layer, so this checks that the director let go of it, not
    // that it was freed.
    EXPECT_EQ(d().overlay(), nullptr);
}
