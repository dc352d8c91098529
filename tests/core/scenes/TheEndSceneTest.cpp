/*
 * Drives the game's closing screen through the fixture's harness h and its scripted host, usually
 * as the third scene on the stack, above "play" and root. The scene asks the host for the player
 * record and builds its children only when that record arrives. The tests therefore choose when
 * the host answers: at once, held back until releaseAll, or not at all. They then check what was
 * built and where back leads.
 */
#include "core/scenes/TheEndScene.h"

#include "engine/events/KeyCode.h"
#include "tests/core/scenes/SceneFixture.h"

namespace {

class TheEndSceneTest : public SceneFixture {
protected:
    // root -> "play" -> the end scene, as when the last question was answered
    // on a screen pushed over the first one.
    TheEndScene* openOverPlay() {
        auto play = engine::Scene::create();
        play->setName("play");
        push(play);
        auto end = TheEndScene::createScene();
        // The returned pointer owns nothing. It may be used only while the scene is on the stack.
        TheEndScene* raw = end.get();
        push(end);
        return raw;
    }
};

TEST_F(TheEndSceneTest, BuildsTheScreenOnceThePlayerRecordArrives) {
    host.setUser(userWithCredits(3));
    TheEndScene* end = openOverPlay();

    EXPECT_EQ(host.count("getUser"), 1);
    EXPECT_TRUE(end->isBuilt());
    EXPECT_EQ(h.runningSceneName(), TheEndScene::kNodeName);
    EXPECT_NE(h.find("menu/back"), nullptr);
    EXPECT_NE(h.find("theEndTitle"), nullptr);

    // The finished game is celebrated once, with the fanfare.
    EXPECT_TRUE(h.ranEvent(TheEndScene::kCelebrateEvent));
    // Counts by file name alone, so the folder in front of it does not matter.
    auto played = [&] {
        int n = 0;
        for (const auto& call : h.audio().calls())
            if (call.op == "playEffect" && call.path.find("/congrats.ogg") != std::string::npos) ++n;
        return n;
    };
    EXPECT_EQ(played(), 1);
    EXPECT_NE(h.find("celebration/trophy"), nullptr);

    // Later records (from anyone's reload) do not build the screen again.
    const size_t children = end->children().size();
    Callbacks::callback_getUser(userWithCredits(4));
    EXPECT_EQ(end->children().size(), children);
    EXPECT_EQ(played(), 1);
}

TEST_F(TheEndSceneTest, StaysEmptyWhileTheHostHasNotAnswered) {
    host.setAnswerImmediately(false);
    host.setUser(userWithCredits(3));
    TheEndScene* end = openOverPlay();

    EXPECT_FALSE(end->isBuilt());
    EXPECT_TRUE(end->children().empty());
    // Time passing alone must not build the screen; only the reply does.
    h.advance(2.0);
    EXPECT_TRUE(end->children().empty());

    host.releaseAll();
    EXPECT_TRUE(end->isBuilt());
    EXPECT_NE(h.find("menu/back"), nullptr);
}

TEST_F(TheEndSceneTest, BackButtonAndBackKeyReturnToTheRootNotToThePlayScreen) {
    host.setUser(Callbacks::User());
    // Both rounds share one fixture. The first ends with root alone, so the second again starts
    // from three scenes.
    for (bool useKey : {false, true}) {
        SCOPED_TRACE(useKey ? "back key" : "back button");
        openOverPlay();
        ASSERT_EQ(h.sceneCount(), 3u);
        if (useKey)
            h.back();
        else
            ASSERT_TRUE(h.tap("menu/back"));
        h.step();
        EXPECT_EQ(h.sceneCount(), 1u);
        EXPECT_EQ(h.runningSceneName(), "root");
    }
}

TEST_F(TheEndSceneTest, WithAHostThatNeverAnswersOnlyTheBackKeyLeaves) {
    TheEndScene* end = openOverPlay();  // nothing scripted: no answer ever
    EXPECT_EQ(h.find("menu/back"), nullptr);

    // A key other than back must leave all three scenes in place.
    end->onKeyReleased(engine::KeyCode::Menu);
    h.step();
    EXPECT_EQ(h.sceneCount(), 3u);

    h.back();
    h.step();
    EXPECT_EQ(h.runningSceneName(), "root");
}

TEST_F(TheEndSceneTest, AsTheOnlySceneBackStaysOnTheEndScreen) {
    host.setUser(Callbacks::User());
    h.runScene(TheEndScene::createScene());
    ASSERT_EQ(h.sceneCount(), 1u);

    h.back();
    // The tap needs the button to be there still, so it also shows that the back key just before
    // did not take the screen down.
    ASSERT_TRUE(h.tap("menu/back"));
    h.step();
    EXPECT_EQ(h.sceneCount(), 1u);
    EXPECT_EQ(h.runningSceneName(), TheEndScene::kNodeName);
}

TEST_F(TheEndSceneTest, APlayerRecordArrivingAfterTheSceneIsGoneBuildsNothing) {
    host.setAnswerImmediately(false);
    host.setUser(userWithCredits(1));
    openOverPlay();
    h.back();
    h.step();  // the end scene is released
    ASSERT_EQ(h.runningSceneName(), "root");

    // Under the sanitizers a call into the freed scene would be reported.
    host.releaseAll();
    // A second way in besides the held reply: the record goes straight to MyUser, which must store
    // it (credits 2) although the scene is gone.
    MyUser::getInstance()->getUserCallback(userWithCredits(2));
    EXPECT_EQ(MyUser::getInstance()->getUser().credits, 2);
    EXPECT_EQ(h.runningSceneName(), "root");
}

}  // namespace
