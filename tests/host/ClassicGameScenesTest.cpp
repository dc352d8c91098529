// A whole classic game played by the auto-player on the real play screens,
// with the substitute host behind the bridge: every answer is recorded, the
// player's answered total grows, and the end scene follows the last icon.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HostFixture.h"
#include "core/app/GameNavigation.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "core/scenes/TheEndScene.h"
#include "engine/scene/Director.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

// Runs the real screens on the host fixture. The user object, the navigation, the resolution
// suffix and the director are shared by the whole process, so the fixture puts them back after
// each test as well as preparing them before it.
class ClassicGameScenesTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        MyUser::getInstance()->resetForTesting();
        GameNavigation::install();
        toolkit::setResolutionSuffix("-lowres");
        // The atlases are loaded here by their full file names, with the same "-lowres" ending as
        // the suffix set above.
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art-lowres.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts-lowres.plist", "hearts");
    }
    void TearDown() override {
        // The scenes go first, while the fixture they run on is still in place.
        engine::Director::instance().reset();
        HostTest::TearDown();
        MyUser::getInstance()->resetForTesting();
        GameNavigation::install();
        toolkit::setResolutionSuffix("");
    }
};

TEST_F(ClassicGameScenesTest, TheAutoPlayerAnswersEveryIconAndTheEndSceneFollowsTheLast) {
    // The three questions make the auto-player type letters, pick an option and type digits.
    temp.write("catalogue.xml",
               "<catalogue>\n"
               "  <question id=\"1\" type=\"text\" text=\"Two letters\" answer=\"AB\"/>\n"
               "  <question id=\"2\" type=\"text\" answerType=\"select\" text=\"Pick C\">\n"
               "    <option>A</option><option>B</option><option right=\"true\">C</option><option>D</option>\n"
               "  </question>\n"
               "  <question id=\"3\" type=\"text\" text=\"Digits\" answer=\"42\"/>\n"
               "</catalogue>\n");
    auto o = options();
    o.cataloguePath = temp.path("catalogue.xml");
    o.countAutoPlay = true;  // the auto-player's answers are the progress here
    start(o);

    h.runScene(PlayScene::createScene(1, 1, true));
    int answered = 0;
    // At most 30 steps of one second, so a game that gets stuck fails the scene check below
    // instead of looping for ever.
    for (int second = 0; second < 30 && h.runningSceneName() != TheEndScene::kNodeName; ++second) {
        h.advance(1.0);
        // Asked after each step, so the last value belongs to the step in which the end scene
        // appeared.
        answered = askUser().answeredTotal;
    }
    EXPECT_EQ(h.runningSceneName(), TheEndScene::kNodeName);
    EXPECT_EQ(answered, 3);
    const Callbacks::User user = askUser();
    EXPECT_EQ(user.totalIcons, 3);
    EXPECT_TRUE(user.gameFinished);
}

}  // namespace
