/*
 * Holds the pointer to the navigation in use and supplies the behaviour for when there is none.
 * Callers reach a destination through to(), which falls back to a plain Navigation whose functions
 * log a line and open nothing. They therefore check for a null scene, not for a missing
 * navigation. A subclass that leaves a destination out inherits the same logged null.
 */
#include "core/app/Navigation.h"

#include "engine/base/Log.h"

namespace {

// Returns a reference to the pointer itself, so that install() can assign through it.
Navigation*& installed() {
    static Navigation* navigation = nullptr;
    return navigation;
}

}  // namespace

Navigation& Navigation::to() {
    static Navigation nothing;
    return installed() ? *installed() : nothing;
}

// The object must stay alive until another one, or null, is installed.
void Navigation::install(Navigation* navigation) { installed() = navigation; }

Navigation::ScenePtr Navigation::none(const char* destination) {
    engine::log("Navigation: no navigation is installed; %s is not opened", destination);
    return nullptr;
}

Navigation::ScenePtr Navigation::home() { return none("the home screen"); }
Navigation::ScenePtr Navigation::levels() { return none("the level list"); }
Navigation::ScenePtr Navigation::heartsLevels() { return none("the hearts-mode level list"); }
Navigation::ScenePtr Navigation::heartsLevelsAfter(int, int, bool, bool) { return none("the hearts-mode level list"); }
Navigation::ScenePtr Navigation::levelsForPlayer() { return none("the level list"); }
Navigation::ScenePtr Navigation::play(int, int, bool) { return none("the play screen"); }
Navigation::ScenePtr Navigation::playCurrentLevel() { return none("the play screen"); }
Navigation::ScenePtr Navigation::store() { return none("the store"); }
Navigation::ScenePtr Navigation::credits() { return none("the credits page"); }
Navigation::ScenePtr Navigation::timeout() { return none("the timeout screen"); }
Navigation::LayerPtr Navigation::report(int, int, bool) {
    // none() is typed for scenes, so it is called here for its log line and the null layer is
    // returned separately.
    none("the level report");
    return nullptr;
}
Navigation::ScenePtr Navigation::multiplayer(int) { return none("the multiplayer game"); }
Navigation::ScenePtr Navigation::theEnd() { return none("the end scene"); }
Navigation::LayerPtr Navigation::languageChooser(LayerFunction, LayerFunction) {
    none("the language chooser");
    return nullptr;
}
Navigation::ScenePtr Navigation::loading(Loading) { return none("the loading scene"); }
void Navigation::restartThroughLoading(Loading, bool) { none("the loading scene"); }
