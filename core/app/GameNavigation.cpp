/*
 * Answers each navigation request by calling the matching screen's factory and returning what it
 * gives, null included. Two destinations choose rather than build: they go back through
 * Navigation::to(), so an installed subclass receives the inner call too. The object keeps no
 * state of its own; what varies comes from the arguments, the user's gameMode and PlayScene's
 * static level and difficulty.
 */
#include "core/app/GameNavigation.h"

#include <utility>

#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "core/gameplay/ReportLayer.h"
#include "core/multiplayer/MultiplayerScene.h"
#include "core/scenes/CreditsScene.h"
#include "core/scenes/HomeScene.h"
#include "core/scenes/LanguageLayer.h"
#include "core/scenes/LevelsScene.h"
#include "core/scenes/LevelsScenev2.h"
#include "core/scenes/LoaderScene.h"
#include "core/scenes/StoreScene.h"
#include "core/scenes/TheEndScene.h"
#include "core/scenes/TimeoutScene.h"

void GameNavigation::install() {
    // The base class keeps only a bare pointer, so the object has to outlive every use; a local
    // static, built on the first call, does. A later install() puts this same object back over
    // whatever replaced it.
    static GameNavigation game;
    Navigation::install(&game);
}

Navigation::ScenePtr GameNavigation::home() { return HomeScene::createScene(); }

Navigation::ScenePtr GameNavigation::levels() { return LevelsScene::createScene(); }

Navigation::ScenePtr GameNavigation::heartsLevels() { return LevelsScenev2::createScene(); }

Navigation::ScenePtr GameNavigation::heartsLevelsAfter(int level, int difficulty, bool groupComplete,
                                                       bool levelCompleted) {
    return LevelsScenev2::createScene(level, difficulty, groupComplete, levelCompleted);
}

// gameMode is compared as text, so an empty or unknown value falls through to the classic list.
Navigation::ScenePtr GameNavigation::levelsForPlayer() {
    // Dispatched through to(), so a stand-in for either list is the one used.
    if (MyUser::getInstance()->getUser().gameMode == "2") return Navigation::to().heartsLevels();
    return Navigation::to().levels();
}

Navigation::ScenePtr GameNavigation::play(int level, int difficulty, bool autoPlay) {
    return PlayScene::createScene(level, difficulty, autoPlay);
}

Navigation::ScenePtr GameNavigation::playCurrentLevel() {
    // The statics are read at the moment of the call, so whatever wrote them last decides which
    // level opens.
    return Navigation::to().play(PlayScene::_level, PlayScene::_difficulty, false);
}

Navigation::ScenePtr GameNavigation::store() { return StoreScene::createScene(); }
Navigation::ScenePtr GameNavigation::credits() { return CreditsScene::createScene(); }


Navigation::ScenePtr GameNavigation::timeout() { return TimeoutScene::createScene(); }

Navigation::LayerPtr GameNavigation::report(int level, int difficulty, bool groupComplete) {
    return ReportLayer::create(level, difficulty, groupComplete);
}

Navigation::ScenePtr GameNavigation::multiplayer(int players) { return MultiplayerScene::createScene(players); }

Navigation::ScenePtr GameNavigation::theEnd() { return TheEndScene::createScene(); }

Navigation::LayerPtr GameNavigation::languageChooser(LayerFunction onOpen, LayerFunction onClose) {
    engine::Ptr<LanguageLayer> chooser = LanguageLayer::create();
    // On a failed create both functions are dropped uncalled, so a caller must not wait for
    // onClose after a null.
    if (!chooser) return nullptr;
    chooser->setEnterCallback(std::move(onOpen));
    chooser->setExitCallback(std::move(onClose));
    return chooser;
}

// The enumerator travels as its number (Play arrives as 2), so the two enums must be changed
// together.
Navigation::ScenePtr GameNavigation::loading(Loading forward) { return LoaderScene::create(static_cast<int>(forward)); }

void GameNavigation::restartThroughLoading(Loading forward, bool withFade) {
    LoaderScene::replaceRunningScene(static_cast<int>(forward), withFade);
}
