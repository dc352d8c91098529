#pragma once
// Stand-ins for the game's destinations: a test sets the ones it watches,
// the rest are the real screens (GameNavigation). standIns() installs them
// (clearing what an earlier test set once the game navigation was installed
// again in between); GameNavigation::install() puts the real ones back.
#include <functional>

#include "core/app/GameNavigation.h"

namespace harness {

struct StandIns {
    using ScenePtr = Navigation::ScenePtr;
    std::function<ScenePtr()> home, levels, heartsLevels, levelsForPlayer, store, timeout, theEnd;
    std::function<ScenePtr(int level, int difficulty, bool groupComplete, bool levelCompleted)> heartsLevelsAfter;
    std::function<ScenePtr(int level, int difficulty, bool autoPlay)> play;
    std::function<ScenePtr(int players)> multiplayer;
};

class StandInNavigation : public GameNavigation {
public:
    StandIns with;

    ScenePtr home() override { return with.home ? with.home() : GameNavigation::home(); }
    ScenePtr levels() override { return with.levels ? with.levels() : GameNavigation::levels(); }
    ScenePtr heartsLevels() override { return with.heartsLevels ? with.heartsLevels() : GameNavigation::heartsLevels(); }
    ScenePtr heartsLevelsAfter(int level, int difficulty, bool groupComplete, bool levelCompleted) override {
        if (with.heartsLevelsAfter) return with.heartsLevelsAfter(level, difficulty, groupComplete, levelCompleted);
        return GameNavigation::heartsLevelsAfter(level, difficulty, groupComplete, levelCompleted);
    }
    ScenePtr levelsForPlayer() override {
        return with.levelsForPlayer ? with.levelsForPlayer() : GameNavigation::levelsForPlayer();
    }
    ScenePtr play(int level, int difficulty, bool autoPlay) override {
        return with.play ? with.play(level, difficulty, autoPlay) : GameNavigation::play(level, difficulty, autoPlay);
    }
    ScenePtr store() override { return with.store ? with.store() : GameNavigation::store(); }
    ScenePtr timeout() override { return with.timeout ? with.timeout() : GameNavigation::timeout(); }
    ScenePtr multiplayer(int players) override {
        return with.multiplayer ? with.multiplayer(players) : GameNavigation::multiplayer(players);
    }
    ScenePtr theEnd() override { return with.theEnd ? with.theEnd() : GameNavigation::theEnd(); }
};

// The stand-ins in use, installed.
inline StandIns& standIns() {
    static StandInNavigation navigation;
    if (&Navigation::to() != &navigation) {
        navigation.with = StandIns{};
        Navigation::install(&navigation);
    }
    return navigation.with;
}

}  // namespace harness
