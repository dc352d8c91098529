#pragma once
// The game's screens on the headless harness, for benchmarks and frame tests: the game's
// assets at "-lowres", the scripted host answering inside every request with
// a player, a typed question and the levels' progress, and the atlases the
// loading scene would have loaded (shared images, keyboard).
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"

namespace harness {

class GameScreens {
public:
    // `gameMode` "1" classic, "2" hearts.
    explicit GameScreens(const std::string& gameMode = "1");
    ~GameScreens();
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

    Harness& harness() { return h; }
    ScriptedHost& host() { return host_; }

    Harness h;

private:
    ScriptedHost host_;
};

// One of the game's screens.
struct Screen {
    const char* name;
    const char* gameMode;
    // The scene files it reads (paths under the asset root).
    std::vector<std::string> files;
};
const std::vector<Screen>& screens();

// Builds the screen (a scene or a layer) as the game does; null when it fails.
engine::Ptr<engine::Node> buildScreen(const std::string& name);
// Runs it as the harness's scene (layers are put on a plain scene first).
void runScreen(Harness& h, engine::Ptr<engine::Node> screen);

// Decodes ahead what the play screen shows, as the game does before it.
void preloadPlayScreen();

// Drops every parsed scene file, so the next build reads and parses again.
void dropParsedSceneFiles();

}  // namespace harness
