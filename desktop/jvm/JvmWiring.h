#pragma once
// quiz-desktop --host jvm: the game's wiring with the Java host in place of
// the substitute host (desktop/jvm/JvmHost.h). Built only with the JDK.
#include "desktop/GameWiring.h"

namespace desktop {

// Starts the Java host for `options` with the player kept in `dataFolder`;
// returns the function that stops it, or an empty one when it cannot start.
HostStarter jvmHostStarter();

}  // namespace desktop
