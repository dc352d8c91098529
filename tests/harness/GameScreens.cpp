/*
 * Brings the game into a known state on the headless harness and builds its screens by name. The
 * constructor resets the game's singletons, installs the scripted host, loads the atlases, hands
 * out a player and a question, and leaves an empty scene running. After that a caller passes the
 * result of buildScreen to runScreen. The order matters, because screens read the player, the
 * atlases and the host's answers while they are being built.
 */
#include "tests/harness/GameScreens.h"

#include "core/app/GameNavigation.h"
#include "core/scenes/LoaderScene.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "core/gameplay/PlayScreenPreload.h"
#include "core/gameplay/ReportLayer.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/scenes/TimeoutScene.h"
#include "core/lang/Language.h"
#include "core/multiplayer/MultiplayerScene.h"
#include "core/scenes/HomeScene.h"
#include "core/scenes/LevelsScenev2.h"
#include "core/scenes/StoreScene.h"
#include "engine/scene/Director.h"
#include "engine/textures/TextureCache.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneFile.h"

namespace harness {

namespace {

// Runs both as a harness reset step and directly from the constructor and destructor of
// GameScreens.
void resetGame() {
    Callbacks::resetForTesting();
    MyUser::getInstance()->resetForTesting();
    GameNavigation::install();
    PlayHeartsCounter::resetForTesting();
    GameNavigation::install();
}

// Every atlas the loading scene loads before a screen, read from the same list.
void loadListedAtlases() {
    auto loader = LoaderScene::create(LoaderScene::HOME);
    if (!loader) return;
    auto images = loader->resourceGroups().find(LoaderScene::kImagesGroup);
    if (images == loader->resourceGroups().end()) return;
    const std::string& suffix = toolkit::resolutionSuffix();
    // The suffix goes between path and extension: a path "a/b" with "-lowres" loads
    // a/b-lowres.plist and a/b-lowres.png.
    for (const auto& [path, name] : images->second)
        toolkit::ImageManager::instance().loadAtlas(path + suffix + ".plist", name, path + suffix + ".png");
}

}  // namespace

GameScreens::GameScreens(const std::string& gameMode) {
    // The member h is already built at this point, so its opening reset may have run without this
    // step; that is why resetGame is also called directly. Registering under the same name again
    // replaces the step and does not add a second one.
    Harness::addResetStep("game-screens", resetGame);
    resetGame();
    Language::reloadInstanceForTesting();
    host_.install();
    // Has to come before the atlases are loaded, since their file names contain the suffix.
    toolkit::setResolutionSuffix("-lowres");
    loadListedAtlases();

    bridge::User user;
    user.credits = 30;
    user.gameMode = gameMode;
    user.iconsPerLevel = 10;
    user.levelTime = 300;
    user.totalIcons = 300;
    user.answeredTotal = 25;
    user.languages = "enUS,esES,ptBR";
    host_.setUser(user);
    // Delivers the player straight away, as if the host had answered, so screens find it without a
    // request of their own.
    MyUser::getInstance()->getUserCallback(user);
    host_.setLevelsInfo("[10,3,0,]");
    bridge::Icon icon;
    icon.id = 101;
    // The same balance as the player's credits above.
    icon.userCredits = 30;
    icon.description = "Who sings it?";
    icon.answer = "THE BEATLES";
    icon.questionType = "image";
    icon.answerType = "write";
    host_.setIcon(icon);
    host_.setMultiplayerIcon(icon);

    // Only hearts mode gets counters: a full play period on the main timer and three lives.
    if (gameMode == "2") {
        PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
        counter->setCounter(PlayHeartsCounter::kMainTimer, PlayHeartsCounter::kPlayPeriod, true);
        counter->setCounter(PlayHeartsCounter::kLives, 3, true);
    }
    // Gives the director a running scene from the start; the first runScreen replaces it.
    auto root = engine::Scene::create();
    root->setName("root");
    h.runScene(root);
}

// The body runs before the members go, so the host is uninstalled while the engine is still up.
// Then host_ is destroyed, and h last.
GameScreens::~GameScreens() {
    host_.uninstall();
    resetGame();
}

// Built on the first call and kept for the rest of the process, so the reference stays valid. Each
// name here needs a branch in buildScreen, which returns null for names it does not know.
const std::vector<Screen>& screens() {
    static const std::vector<Screen> list = {
        {"play", "1", {"app assets/scenes/PlayScreen.xml"}},
        {"home", "1", {"app assets/scenes/HomeScreen.xml"}},
        {"levels", "2",
         {"app assets/scenes/LevelsScreen/screen.xml", "app assets/scenes/LevelsScreen/listBg.xml",
          "app assets/scenes/LevelsScreen/item.xml", "app assets/hearts.xml"}},
        {"store", "1", {"app assets/scenes/StoreScreen.xml"}},
        {"timeout", "2", {"app assets/scenes/TimeoutScreen.xml", "app assets/hearts.xml"}},
        {"report", "2", {"app assets/scenes/ReportScreen.xml"}},
        {"multiplayer", "1", {"app assets/scenes/MultiplayerScreen.xml"}},
    };
    return list;
}

engine::Ptr<engine::Node> buildScreen(const std::string& name) {
    if (name == "play") return PlayScene::createScene(3, 1, false);
    if (name == "home") return HomeScene::createScene();
    if (name == "levels") return LevelsScenev2::createScene();
    if (name == "store") return StoreScene::createScene();
    if (name == "timeout") return TimeoutScene::createScene();
    if (name == "report") {
        int level = 3, difficulty = 1;
        return ReportLayer::create(level, difficulty, false);
    }
    if (name == "multiplayer") return MultiplayerScene::createScene(2);
    return nullptr;
}

void runScreen(Harness& h, engine::Ptr<engine::Node> screen) {
    // The harness runs only scenes, so a layer such as the report is first put on an empty one.
    if (auto* scene = dynamic_cast<engine::Scene*>(screen.get())) {
        h.runScene(engine::Ptr<engine::Scene>(scene));
        return;
    }
    auto holder = engine::Scene::create();
    holder->addChild(screen);
    h.runScene(holder);
}

// The leading :: picks the game's own function; without it this one would call itself without end.
void preloadPlayScreen() {
    ::preloadPlayScreen();
    // Waiting must come first: the step after it can hand over only decodes that have finished.
    engine::TextureCache::instance().waitForPendingDecodes();
    engine::Director::instance().mainLoop(0.f);  // the decode is delivered inside a step
}

void dropParsedSceneFiles() { toolkit::SceneFile::clearCache(); }

}  // namespace harness
