// The settings popup over the home screen: each control changes what the
// settings store keeps (and the audio engine's volumes at once), the values
// survive a restart of the store, the popup blocks the home screen while it
// shows, and "more time" stretches the hearts level timer.
#include "core/scenes/SettingsPopup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/app/GameNavigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/lang/Language.h"
#include "core/scenes/HomeScene.h"
#include "core/util/MoreTime.h"
#include "engine/audio/AudioEngine.h"
#include "engine/labels/Label.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/DisplayPreferences.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneAudio.h"

namespace {

using toolkit::DisplayPreferences;
using toolkit::SceneAudio;

// Runs the real home screen in a headless engine, presses the popup's buttons by node path and
// reads results back from the settings classes and the labels. The harness is held by pointer so
// that SetUp can register its reset step before building it.
class SettingsPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These singletons and statics outlive a single test, so state from one would leak into
        // the next. Navigation is installed after the callbacks are reset, the same order
        // SceneFixture uses.
        harness::Harness::addResetStep("settings-popup", [] {
            Callbacks::resetForTesting();
            MyUser::getInstance()->resetForTesting();
            GameNavigation::install();
            PlayHeartsCounter::resetForTesting();
            HomeScene::resetForTesting();
        });
        h = std::make_unique<harness::Harness>();
        Language::reloadInstanceForTesting();
        host.install();
        // The suffix is global, so TearDown sets it back to empty for later tests. The
        // low-resolution atlases are registered under their plain names.
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art-lowres.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts-lowres.plist", "hearts");
        // The same record goes to the player cache and to the scripted host, so both agree. The
        // levelTime of 60 is the base for the timer test.
        Callbacks::User user;
        user.gameMode = "2";
        user.levelTime = 60;
        user.totalIcons = 300;
        user.iconsPerLevel = 10;
        user.languages = "enUS";
        MyUser::getInstance()->getUserCallback(user);
        host.setUser(user);
    }
    void TearDown() override {
        host.uninstall();
        h.reset();
        toolkit::setResolutionSuffix("");
    }
    // Returns a plain pointer, valid only while the scene is kept alive elsewhere, since the local
    // owner ends here. The tap uses EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    HomeScene* openPopup() {
        auto scene = HomeScene::createScene();
        HomeScene* home = scene.get();
        h->runScene(scene);
        h->advance(0.2);
        EXPECT_TRUE(h->tap("utilMenu/settings"));
        h->step();
        return home;
    }
    void press(const std::string& button) { EXPECT_TRUE(h->tap("popupSettings/panel/menu/" + button)) << button; }
    std::string shown(const std::string& value) {
        auto* label = dynamic_cast<engine::Label*>(h->find("popupSettings/panel/" + value));
        return label ? label->string() : "<none>";
    }

    std::unique_ptr<harness::Harness> h;
    ScriptedHost host;
};

TEST_F(SettingsPopupTest, EachControlChangesItsStoredSettingAndTheScreenShowsIt) {
    HomeScene* home = openPopup();
    ASSERT_NE(h->find("popupSettings"), nullptr);
    EXPECT_TRUE(home->isBusy());
    EXPECT_EQ(shown("musicValue"), "100 %");
    EXPECT_EQ(shown("moreTimeValue"), "Off");

    // Each press moves a volume by 10: music goes 100, 90, 80 and effects 100, 90. The audio
    // engine works in fractions, so 80 becomes 0.8.
    press("musicDown");
    press("musicDown");
    press("effectsDown");
    EXPECT_EQ(SceneAudio::musicVolume(), 80);
    EXPECT_EQ(SceneAudio::effectsVolume(), 90);
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().musicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().effectsVolume(), 0.9f);
    EXPECT_EQ(shown("musicValue"), "80 %");
    // From 90 the first press reaches 100 and the other two must leave it there.
    for (int i = 0; i < 3; ++i) press("effectsUp");  // stops at 100
    EXPECT_EQ(SceneAudio::effectsVolume(), 100);

    press("motion");
    EXPECT_TRUE(DisplayPreferences::reducedMotion());
    // The steps are 25 wide: 100, 125, 150, and the third press changes nothing.
    press("textSizeUp");
    press("textSizeUp");
    press("textSizeUp");  // stops at 150
    EXPECT_EQ(DisplayPreferences::textScalePercent(), 150);
    press("moreTimeUp");
    EXPECT_EQ(MoreTime::percent(), 150);
    EXPECT_EQ(shown("moreTimeValue"), "x1.5");

    // Closed by its button: the home screen is free again, and built again for the new text size.
    engine::Ptr<HomeScene> before(home);
    // The extra reference keeps the old scene alive after it is replaced, so isBusy can still be
    // read and the new scene cannot reuse its address, which would spoil the inequality check
    // below.
    press("close");
    EXPECT_FALSE(before->isBusy());
    h->step();
    EXPECT_EQ(h->find("popupSettings"), nullptr);
    auto* again = dynamic_cast<HomeScene*>(h->runningScene());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, before.get());
    EXPECT_FALSE(again->isBusy());
}

TEST_F(SettingsPopupTest, TheBackKeyClosesItAndTheHomeScreenIsFreeAgain) {
    HomeScene* home = openPopup();
    h->back();
    h->step();
    EXPECT_EQ(h->find("popupSettings"), nullptr);
    // No text size was changed, so the scene is not rebuilt and this plain pointer still holds;
    // the last check confirms it.
    EXPECT_FALSE(home->isBusy());
    // Only the popup heard it: the game goes on.
    h->step();
    EXPECT_FALSE(engine::Director::instance().isEnded());
    EXPECT_EQ(h->runningScene(), home);
}

TEST_F(SettingsPopupTest, TheSettingsSurviveARestart) {
    const harness::TempAssets folder;
    const std::string path = folder.path("settings.db");
    {
        auto store = engine::SqliteSettingsStore::open(path);
        ASSERT_TRUE(store);
        // Set before the popup opens, so the presses are written to the file.
        engine::Settings::setStore(store);
        openPopup();
        press("musicDown");
        press("motion");
        press("textSizeUp");
        press("moreTimeUp");
        press("moreTimeUp");
    }
    // Drops the first store before the file is opened again, so the values below come from disk.
    engine::Settings::setStore(nullptr);
    auto again = engine::SqliteSettingsStore::open(path);
    ASSERT_TRUE(again);
    engine::Settings::setStore(again);
    EXPECT_EQ(SceneAudio::musicVolume(), 90);
    EXPECT_EQ(SceneAudio::effectsVolume(), 100);
    EXPECT_TRUE(DisplayPreferences::reducedMotion());
    EXPECT_EQ(DisplayPreferences::textScalePercent(), 125);
    EXPECT_EQ(MoreTime::percent(), 200);
    // A new start gives the audio engine the kept volumes.
    engine::AudioEngine::instance().setMusicVolume(1.f);
    SceneAudio::applyStoredVolumes();
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().musicVolume(), 0.9f);
    engine::Settings::setStore(nullptr);
}

// Off by default, the level timer is the host's; x1.5 and x2 stretch it, and the player record is untouched.
TEST_F(SettingsPopupTest, MoreTimeStretchesTheHeartsLevelTimer) {
    // Each pair is a percentage and the expected seconds, such as 60 * 150 / 100 = 90.
    for (auto [percent, seconds] : {std::pair{100, 60}, {150, 90}, {200, 120}}) {
        MoreTime::setPercent(percent);
        PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
        EXPECT_EQ(PlayHeartsCounter::levelTimeInterval(), seconds) << percent;
        // The base must stay at 60, or the rounds would compound: 200 percent of an already
        // stretched 90 would give 180, not 120.
        EXPECT_EQ(MyUser::getInstance()->getUser().levelTime, 60);
        counter->resetLevelCounter();
        EXPECT_EQ(counter->getCounter(PlayHeartsCounter::kLevelTimer), seconds) << percent;
    }
}

}  // namespace
