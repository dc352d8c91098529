#pragma once
// Every screen the game can move to, one function a destination, with what
// that screen takes. Screens open each other only through
// Navigation::to().destination(...), so no screen includes another screen's
// header and no screen's code calls into another's: the destinations are
// made by the navigation the application installs (GameNavigation, the one
// class that knows every screen; docs/architecture.md).
//
// Each destination is made and returned, or null when it cannot be built
// (the screen logs why); the caller chooses the transition.
// restartThroughLoading() is the one that also changes the running scene.
// Before anything is installed every destination is null (and logged).
#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

class Navigation {
public:
    using ScenePtr = engine::Ptr<engine::Scene>;
    using LayerPtr = engine::Ptr<engine::Layer>;

    // Where a loading scene heads once it has loaded (the values of LoaderScene::FORWARD).
    enum class Loading { Home = 0, Levels = 1, Play = 2 };

    // The navigation in use; install(nullptr) puts back the one that opens nothing.
    static Navigation& to();
    static void install(Navigation* navigation);  // not owned

    virtual ~Navigation() = default;

    // The home screen.
    virtual ScenePtr home();
    // The classic level list.
    virtual ScenePtr levels();
    // The hearts-mode level list, opened fresh.
    virtual ScenePtr heartsLevels();
    // The hearts-mode level list told which level the player comes back from.
    virtual ScenePtr heartsLevelsAfter(int level, int difficulty, bool groupComplete, bool levelCompleted);
    // The level list of the player's mode (the hearts-mode one when gameMode is "2").
    virtual ScenePtr levelsForPlayer();
    // The play screen of `level` at `difficulty`; autoPlay: the game answers by itself.
    virtual ScenePtr play(int level, int difficulty, bool autoPlay);
    // The play screen of the level and difficulty played last, played by the player.
    virtual ScenePtr playCurrentLevel();
    // The store.
    virtual ScenePtr store();
    // The credits page: the works of others the game uses and their licences.
    virtual ScenePtr credits();
    // The hearts mode's timeout screen.
    virtual ScenePtr timeout();
    // The hearts mode's level report, a layer pushed over the play screen.
    virtual LayerPtr report(int level, int difficulty, bool groupComplete);
    // The same-device game for `players` (2 to 4) players.
    virtual ScenePtr multiplayer(int players);
    // The end of the game.
    virtual ScenePtr theEnd();
    // The language chooser, a layer over the home screen; it calls onOpen
    // when it shows and onClose when it goes.
    using LayerFunction = std::function<void(engine::Ref*)>;
    virtual LayerPtr languageChooser(LayerFunction onOpen, LayerFunction onClose);
    // A loading scene heading for `forward`.
    virtual ScenePtr loading(Loading forward);
    // Replaces the running scene (or runs the first one) by a loading scene
    // heading for `forward`, through a 1 s fade or at once.
    virtual void restartThroughLoading(Loading forward, bool withFade);

protected:
    // What a destination nobody provides gives: null, logged with its name.
    static ScenePtr none(const char* destination);
};
