// The real play screen drawn by the GL renderer: its full-window background
// shows the sky picture at the bottom corners and the navy top bar at the top ones.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "GlFixture.h"
#include "core/app/GameNavigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "tests/harness/ScriptedHost.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

using namespace desktoptest;

class PlayScreenPixelsTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        Callbacks::resetForTesting();
        MyUser::getInstance()->resetForTesting();
        GameNavigation::install();
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art-lowres.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts-lowres.plist", "hearts");
        bridge::User user;
        user.credits = 30;
        user.gameMode = "1";
        user.totalIcons = 90;
        host.setUser(user);
        bridge::Icon icon;
        icon.id = 1;
        icon.userCredits = 30;
        icon.questionType = "text";
        icon.questionText = "Which band sang Yesterday?";
        icon.answer = "THE BEATLES";
        host.setIcon(icon);
        host.install();
    }
    void TearDown() override {
        host.uninstall();
        GlTest::TearDown();
        Callbacks::resetForTesting();
        MyUser::getInstance()->resetForTesting();
        GameNavigation::install();
        toolkit::setResolutionSuffix("");
    }
    ScriptedHost host;
};

TEST_F(PlayScreenPixelsTest, TheSkyPictureCoversEveryCorner) {
    show(PlayScene::createScene(1, 1, false));
    frame();
    // The sky is blue at the bottom corners (blue well above red); the navy top bar spans the top ones.
    for (auto [x, y, sky] : {std::tuple{0, 0, true}, {kWidth - 1, 0, true}, {0, kHeight - 1, false},
                             {kWidth - 1, kHeight - 1, false}}) {
        const engine::Color4B c = pixelAt(x, y);
        SCOPED_TRACE("at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        if (sky) {
            EXPECT_GT(c.b, 140);
            EXPECT_GT(c.b, c.r + 50);
        } else {
            EXPECT_LT(c.b, 120);
            EXPECT_GT(c.b, c.r);
        }
    }
    // Something else is drawn on it: the keyboard's keys are white.
    bool sawKey = false;
    for (int x = 0; x < kWidth && !sawKey; x += 2)
        for (int y = 0; y < 120 && !sawKey; y += 2) sawKey = pixelAt(x, y).r > 200;
    EXPECT_TRUE(sawKey) << "the keyboard should be drawn over the background";
}

}  // namespace
