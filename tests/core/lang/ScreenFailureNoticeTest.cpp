// A screen whose scene file cannot be built (a damaged install) tells the
// player so, in the player's language, and goes back where the player came
// from; the log names the file. The first screen, with nothing before it,
// keeps the message up.
#include "core/lang/ScreenFailureNotice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/scenes/TimeoutScene.h"
#include "core/lang/Language.h"
#include "core/multiplayer/MultiplayerScene.h"
#include "core/scenes/HomeScene.h"
#include "core/scenes/LevelsScene.h"
#include "core/scenes/LevelsScenev2.h"
#include "core/scenes/StoreScene.h"
#include "core/scenes/TheEndScene.h"
#include "engine/labels/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

// A file cut in the middle, as a broken download or copy leaves it.
constexpr const char* kCutSceneFile = "<?xml version=\"1.0\"?>\n<scene>\n  <sprite name=\"sky\" image=\"game-art::s";

// Runs screens against a scene file cut off in the middle and looks at what the player sees, what
// is logged and where the game ends up. A test calls start() with the path of the file to damage,
// which boots a fresh harness with a user, a question and a plain scene named "root". It then
// makes and pushes the screen, lets frames run, and finds the notice through noticeLabel(). The
// last test skips the scenes and compares the message text across languages.
class ScreenFailureNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These singletons outlive a harness, so what one test leaves in them would otherwise
        // reach the next.
        harness::Harness::addResetStep("screen-failure", [] {
            PlayHeartsCounter::resetForTesting();
            Callbacks::resetForTesting();
            MyUser::getInstance()->resetForTesting();
        });
    }
    // Also called by hand at the top of the loop over the screens, the first time before any
    // start(). The harness pointer is null then, and resetting a null unique_ptr does nothing.
    void TearDown() override {
        host.uninstall();
        h.reset();
    }

    // The game's assets, with the one scene file `relative` damaged.
    void start(const std::string& relative) {
        // Written before the harness is made, which takes this directory as its asset root.
        // TearDown() does not remove the file, so a test that calls start() several times gathers
        // damaged files as it goes.
        assets.write(relative, kCutSceneFile);
        harness::Options options;
        options.assetRoot = assets.root().string();
        h = std::make_unique<harness::Harness>(options);
        // The temporary root gets nothing but the damaged file from here; the atlases and other
        // assets are found through this extra path.
        engine::FileUtils::instance().addSearchPath(harness::gameAssetDir());
        host.install();
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art-lowres.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts-lowres.plist", "hearts");
        bridge::User user;
        user.credits = 30;
        user.gameMode = "2";
        user.iconsPerLevel = 10;
        user.totalIcons = 50;
        user.answeredTotal = 4;
        user.levelTime = 300;
        host.setUser(user);
        // The user goes to the host for later requests and straight to MyUser as well, so a screen
        // made right after start() already finds the credits and game mode.
        MyUser::getInstance()->getUserCallback(user);
        bridge::Icon icon;
        icon.id = 101;
        icon.userCredits = 30;
        icon.answer = "ANNA";
        icon.questionType = "image";
        icon.answerType = "write";
        host.setIcon(icon);
        // Gives the pushed screen something beneath it; the name is how a test recognises that the
        // game went back.
        auto root = engine::Scene::create();
        root->setName("root");
        h->runScene(root);
    }

    // The notice's message label on the running scene (the one faded to), or null.
    engine::Label* noticeLabel() const {
        engine::Scene* scene = h->runningScene();
        // While a fade runs, the running scene is the transition itself, and the notice hangs in
        // the scene being faded to.
        if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) scene = fade->inScene();
        if (!scene) return nullptr;
        // Depth-first search that stops at the first node with the notice's name. It is a
        // std::function because a lambda held in an auto variable cannot name itself in its own
        // body.
        std::function<engine::Node*(engine::Node*)> find = [&](engine::Node* n) -> engine::Node* {
            if (n->name() == ScreenFailureNotice::kNodeName) return n;
            for (const auto& child : n->children())
                if (engine::Node* found = find(child.get())) return found;
            return nullptr;
        };
        engine::Node* notice = find(scene);
        // Null as well when the notice is there but has no child "message", or that child is not a
        // label.
        return notice ? dynamic_cast<engine::Label*>(notice->childByName("message")) : nullptr;
    }

    harness::TempAssets assets;
    std::unique_ptr<harness::Harness> h;
    ScriptedHost host;
};

struct Screen {
    const char* name;
    const char* file;  // below the asset root
    // Deferred as a function because the scene has to be made after start() has damaged its file
    // and booted the harness.
    std::function<engine::Ptr<engine::Scene>()> make;
    // True if the screen leaves by itself once the notice has been up for its time; false if the
    // message stays.
    bool goesBack;
};

TEST_F(ScreenFailureNoticeTest, AScreenThatCannotBeBuiltSaysSoAndGoesBack) {
    const Screen screens[] = {
        {"PlayScene", "app assets/scenes/PlayScreen.xml", [] { return PlayScene::createScene(3, 1, false); }, true},
        {"StoreScene", "app assets/scenes/StoreScreen.xml", [] { return StoreScene::createScene(); }, true},
        {"LevelsScene", "app assets/scenes/LevelsScreen/screen.xml", [] { return LevelsScene::createScene(); }, true},
        {"LevelsScenev2", "app assets/scenes/LevelsScreen/screen.xml", [] { return LevelsScenev2::createScene(); },
         true},
        {"TimeoutScene", "app assets/scenes/TimeoutScreen.xml", [] { return TimeoutScene::createScene(); }, true},
        {"TheEndScene", "my assets/TheEndScreen.xml", [] { return TheEndScene::createScene(); }, true},
        {"MultiplayerScene", "app assets/scenes/MultiplayerScreen.xml",
         [] { return MultiplayerScene::createScene(2); }, true},
        {"HomeScene", "app assets/scenes/HomeScreen.xml", [] { return HomeScene::createScene(); }, false},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        // Drops the harness of the previous screen, so that each row starts with a fresh scene
        // stack and log.
        TearDown();
        start(s.file);
        engine::Ptr<engine::Scene> scene = s.make();
        // Even with a damaged file the factory has to return a scene, since the notice needs one
        // to be shown on.
        ASSERT_TRUE(scene);
        engine::Director::instance().pushScene(scene);
        h->step();
        h->advance(0.5);
        engine::Label* label = noticeLabel();
        ASSERT_NE(label, nullptr) << "the player is told";
        EXPECT_EQ(label->string(), Language::getInstance()->string(ScreenFailureNotice::kText));
        // Guards the check above: a lookup that handed back its key for a missing text would
        // satisfy that one too.
        EXPECT_NE(label->string(), ScreenFailureNotice::kText) << "the catalogue has the text";
        EXPECT_TRUE(h->logged(std::string(s.name) + ": cannot build the screen from " + s.file));

        // Half a second has passed already; the extra 1.5 seconds leave room for the way back to
        // finish before the stack is checked.
        h->advance(ScreenFailureNotice::kSeconds + 1.5);
        if (s.goesBack) {
            EXPECT_EQ(h->runningSceneName(), "root") << "back where the player came from";
            EXPECT_EQ(h->sceneCount(), 1u);
        } else {
            EXPECT_NE(noticeLabel(), nullptr) << "nothing to go back to: the message stays";
            // The home screen was pushed over root like the others, so two scenes mean that it did
            // not pop itself.
            EXPECT_EQ(h->sceneCount(), 2u);
        }
    }
}

TEST_F(ScreenFailureNoticeTest, TheMessageIsInThePlayersLanguage) {
    start("app assets/scenes/PlayScreen.xml");
    Language::getInstance()->setLanguage("en", "US");  // whatever an earlier test in this process left
    const std::string english = ScreenFailureNotice::message();
    for (const char* language : {"es", "pt"}) {
        SCOPED_TRACE(language);
        Language::getInstance()->setLanguage(language, language == std::string("es") ? "ES" : "BR");
        // Differing from English shows that a translation exists; the next check shows that it is
        // the catalogue's text for the same key.
        EXPECT_NE(ScreenFailureNotice::message(), english);
        EXPECT_EQ(ScreenFailureNotice::message(), Language::getInstance()->string(ScreenFailureNotice::kText));
    }
    // Language is shared by the whole process, so English is put back for later tests. The check
    // after it also shows that the message follows the current language rather than the first one
    // asked for.
    Language::getInstance()->setLanguage("en", "US");
    EXPECT_EQ(ScreenFailureNotice::message(), english);
}

}  // namespace
