#pragma once
// The game's navigation: every destination of Navigation made by its real
// screen. The application object installs it when constructed; tests that
// drive screens without the application install it themselves, or a
// subclass that puts stand-ins in place of some destinations.
#include "core/app/Navigation.h"

class GameNavigation : public Navigation {
public:
    // Installs the process's game navigation.
    static void install();

    ScenePtr home() override;
    ScenePtr levels() override;
    ScenePtr heartsLevels() override;
    ScenePtr heartsLevelsAfter(int level, int difficulty, bool groupComplete, bool levelCompleted) override;
    ScenePtr levelsForPlayer() override;
    ScenePtr play(int level, int difficulty, bool autoPlay) override;
    ScenePtr playCurrentLevel() override;
    ScenePtr store() override;
    ScenePtr credits() override;
    ScenePtr timeout() override;
    LayerPtr report(int level, int difficulty, bool groupComplete) override;
    ScenePtr multiplayer(int players) override;
    ScenePtr theEnd() override;
    LayerPtr languageChooser(LayerFunction onOpen, LayerFunction onClose) override;
    ScenePtr loading(Loading forward) override;
    void restartThroughLoading(Loading forward, bool withFade) override;
};
