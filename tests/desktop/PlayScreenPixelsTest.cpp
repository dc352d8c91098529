// The real play screen drawn by the GL renderer: its full-window background
// shows the play screen's blue (red 0, green 0.35, blue 0.66) at the corners.
#include <gtest/gtest.h>

#include "GlFixture.h"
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
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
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
        toolkit::setResolutionSuffix("");
    }
    ScriptedHost host;
};

TEST_F(PlayScreenPixelsTest, TheBackgroundIsThePlayScreensBlueAtEveryCorner) {
    show(PlayScene::createScene(1, 1, false));
    frame();
    const engine::Color4B blue(0, static_cast<uint8_t>(0.35f * 255), static_cast<uint8_t>(0.66f * 255), 255);
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_TRUE(sameColor(pixelAt(x, y), blue)) << "at (" << x << ", " << y << ")";
    // Something else is drawn on it: the keyboard's keys are white.
    bool sawKey = false;
    for (int x = 0; x < kWidth && !sawKey; x += 2)
        for (int y = 0; y < 120 && !sawKey; y += 2) sawKey = pixelAt(x, y).r > 200;
    EXPECT_TRUE(sawKey) << "the keyboard should be drawn over the background";
}

}  // namespace
