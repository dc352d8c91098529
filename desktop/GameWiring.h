#pragma once
// How quiz-desktop starts the game. The program calls, in order:
//   beforeWindow  - may create the application object; its surface
//                   attributes (initGLContextAttrs) are used for the window
//   startScene    - after the window, renderer, audio and input exist and the
//                   frame size is set: the first scene to run, or null when
//                   the application object already ran one (Application::run)
//   shutdown      - after the last frame, before the backends go away
// Any of them may be empty.
#include <functional>
#include <string>

#include "desktop/DesktopOptions.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace desktop {

using StartupFunction = std::function<engine::Ptr<engine::Scene>()>;

struct GameWiring {
    std::function<void()> beforeWindow;
    StartupFunction startScene;
    std::function<void()> shutdown;
    // Switches the player to "classic" or "hearts"; the game restarts through
    // its loading scene (tours, replays). False when it cannot.
    std::function<bool(const std::string& mode)> switchMode;
    // A replayed end of the question sound playing now.
    std::function<void()> soundEnded;
};

// Starts the host the game talks to, after the settings store and before the
// application's first scene, with the player kept in `dataFolder`; returns the
// function that stops it, or an empty one when it cannot start (logged).
using HostStarter = std::function<std::function<void()>(const DesktopOptions& options, const std::string& dataFolder)>;

// The game: the core's application with a host, by default the substitute host.
GameWiring gameWiring(const DesktopOptions& options, HostStarter host = {});
// The built-in demo scene (--demo).
GameWiring demoWiring();

}  // namespace desktop
