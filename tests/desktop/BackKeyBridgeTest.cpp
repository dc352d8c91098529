// Escape on the desktop: it closes the top popup first, and on the home
// screen it asks before the back key ends the game.
#include "desktop/BackKeyBridge.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/app/GameNavigation.h"
#include "core/util/DebugIDs.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/lang/Language.h"
#include "core/scenes/HomeScene.h"
#include "desktop/input/SdlInput.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

namespace desktoptest {
namespace {

// Every test starts on the running home screen with its menus shown. In the tests, handle(true)
// stands for Escape going down and handle(false) for its release; a true result means the bridge
// took the key.
class BackKeyBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These objects outlive a single test, so a popup, language or record left over from one
        // test could otherwise change the next.
        harness::Harness::addResetStep("back-key-bridge", [] {
            Callbacks::resetForTesting();
            MyUser::getInstance()->resetForTesting();
            GameNavigation::install();
            PlayHeartsCounter::resetForTesting();
            DebugIDs::getInstance()->resetForTesting();
            HomeScene::resetForTesting();
        });
        h = std::make_unique<harness::Harness>();
        Language::reloadInstanceForTesting();
        host.install();
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        Callbacks::User user;
        user.credits = 12;
        user.gameMode = "1";
        user.languages = "enUS";
        MyUser::getInstance()->getUserCallback(user);
        // The host gets the same record as the cache, so a reply to the home screen changes
        // nothing the tests rely on.
        host.setUser(user);
        auto scene = HomeScene::createScene();
        // A plain pointer that does not keep the scene alive: the running scene does, so it must
        // not be used once h has been reset.
        home = scene.get();
        h->runScene(scene);
        h->advance(3);  // the menus are shown
    }
    void TearDown() override {
        host.uninstall();
        h.reset();
        // The step is registered by name outside the fixture and would outlive it, so it is
        // replaced by an empty one.
        harness::Harness::addResetStep("back-key-bridge", nullptr);
    }
    // The path starts at the home scene. A missing node counts as not shown.
    bool shown(const char* path) const {
        engine::Node* n = home->childByPath(path);
        return n && n->isVisible();
    }

    std::unique_ptr<harness::Harness> h;
    ScriptedHost host;
    HomeScene* home = nullptr;
    desktop::SdlInput input;
};

TEST_F(BackKeyBridgeTest, EscapeClosesTheOpenPopupAndNothingElse) {
    desktop::BackKeyBridge bridge(input);
    EXPECT_EQ(desktop::BackKeyBridge::topPopupCloseItem(), nullptr) << "no popup yet";
    ASSERT_TRUE(h->tap("mainMenu/restart"));
    ASSERT_TRUE(shown("popupRestart"));
    engine::MenuItem* close = desktop::BackKeyBridge::topPopupCloseItem();
    ASSERT_NE(close, nullptr);
    // Escape works by pressing this item, so for the restart popup it means refusing, and the host
    // must get no restart call.
    EXPECT_EQ(close->name(), "no");

    EXPECT_TRUE(bridge.handle(true));
    EXPECT_TRUE(bridge.handle(false)) << "the release of that Escape is taken too";
    // Gives the pressed item a step to take effect before the popup is checked.
    h->step();
    EXPECT_FALSE(shown("popupRestart")) << "Escape pressed the popup's 'no'";
    EXPECT_FALSE(engine::Director::instance().isEnded());
    EXPECT_EQ(host.count("restart"), 0);
}

TEST_F(BackKeyBridgeTest, OnTheHomeScreenEscapeAsksInTheGamesOwnPopupBeforeTheGameEnds) {
    desktop::BackKeyBridge bridge(input);
    // The question is only for the home screen, so the test first makes sure the bridge recognises
    // it.
    EXPECT_TRUE(desktop::BackKeyBridge::onHomeScreen());
    // Escape asks, in the game's popup (no system message box, which may never get the focus).
    EXPECT_TRUE(bridge.handle(true));
    EXPECT_TRUE(bridge.handle(false));
    h->step();
    ASSERT_TRUE(shown("popupQuit"));
    EXPECT_TRUE(home->isQuitQuestionOpen());
    EXPECT_FALSE(engine::Director::instance().isEnded());
    // This message would mean that the bridge had found no way to ask.
    EXPECT_FALSE(h->logged("cannot ask before quitting"));
    auto* question = dynamic_cast<engine::Label*>(home->childByPath("popupQuit/question"));
    ASSERT_NE(question, nullptr);
    // The label's string is looked up through Language first, because it may hold the key of the
    // text and not the sentence.
    EXPECT_EQ(Language::getInstance()->string(question->string()), "Quit the game? Your progress is saved.");
    // Spanish is set only to look up its wording. The language is put back to English straight
    // after, as the Language instance is shared with the rest of the test.
    Language::getInstance()->setLanguage("es", "ES");
    EXPECT_EQ(Language::getInstance()->string("#quit question#"), "¿Salir del juego? Tu progreso queda guardado.");
    Language::getInstance()->setLanguage("en", "US");

    // Escape again closes the question, as it closes any popup; the game goes on.
    EXPECT_TRUE(bridge.handle(true));
    EXPECT_TRUE(bridge.handle(false));
    h->step();
    EXPECT_FALSE(shown("popupQuit"));
    EXPECT_FALSE(engine::Director::instance().isEnded());

    // Asked again, "yes" ends the game.
    EXPECT_TRUE(bridge.handle(true));
    EXPECT_TRUE(bridge.handle(false));
    h->step();
    // Only this answer ends the game: isEnded() was still false after the question opened and
    // after Escape closed it.
    ASSERT_TRUE(h->tap("popupQuit/menu/yes"));
    h->step();
    EXPECT_TRUE(engine::Director::instance().isEnded());
}

}  // namespace
}  // namespace desktoptest
