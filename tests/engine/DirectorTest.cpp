#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

class NamedScene : public Scene {
public:
    static Ptr<NamedScene> make(const std::string& name) {
        auto s = Ptr<NamedScene>::adopt(new NamedScene());
        s->init();
        s->setName(name);
        return s;
    }
    void onEnter() override { Scene::onEnter(); g_log.push_back("enter " + name()); }
    void onExit() override { g_log.push_back("exit " + name()); Scene::onExit(); }
    void cleanup() override { g_log.push_back("cleanup " + name()); Scene::cleanup(); }
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { d().reset(); g_log.clear(); }
    void TearDown() override { d().reset(); }
    static Director& d() { return Director::instance(); }
    static void step(float dt = 1.f / 60.f) { d().mainLoop(dt); }
    static std::string running() { return d().runningScene() ? d().runningScene()->name() : "<none>"; }
};

TEST_F(DirectorTest, SceneStackChangesTakeEffectAtTheNextStep) {
    d().runWithScene(NamedScene::make("home"));
    EXPECT_EQ(running(), "<none>");
    step();
    EXPECT_EQ(running(), "home");

    d().pushScene(NamedScene::make("store"));
    step();
    EXPECT_EQ(running(), "store");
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
    EXPECT_EQ(d().sceneCount(), 1u);
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit home", "cleanup home", "enter play"}));
}

TEST_F(DirectorTest, PopToRootAndEnd) {
    d().runWithScene(NamedScene::make("root"));
    step();
    d().pushScene(NamedScene::make("a"));
    step();
    d().pushScene(NamedScene::make("b"));
    step();
    d().popToRootScene();
    step();
    EXPECT_EQ(running(), "root");
    EXPECT_EQ(d().sceneCount(), 1u);

    d().end();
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
    EXPECT_EQ(g_log, std::vector<std::string>{"enter levels"});
    EXPECT_FALSE(d().eventDispatcher().isEnabled()) << "no input mid-fade";

    for (int i = 0; i < 58; ++i) step();
    EXPECT_TRUE(d().isInTransition());
    for (int i = 0; i < 3; ++i) step();
    EXPECT_FALSE(d().isInTransition());
    EXPECT_EQ(running(), "levels");
    EXPECT_TRUE(d().eventDispatcher().isEnabled());
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter levels", "exit home", "cleanup home"}))
        << "the incoming scene is entered once, the outgoing one leaves when the fade ends";
}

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
