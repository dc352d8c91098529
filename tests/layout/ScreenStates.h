#pragma once
// Every state a screen of the game can be seen in, reached as a player
// reaches it (taps, answers, time) on a headless game with the scripted host:
// the list the layout check walks on every frame shape.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Size.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"

namespace layout {

// A booted game on one frame: the design resolution the application picks for
// it, the shared images, the game's language catalogue, the scripted host.
class StateRig {
public:
    explicit StateRig(engine::Size frame, const std::string& language = "enUS");
    ~StateRig();

    harness::Harness& h() { return *h_; }
    ScriptedHost host;

    // Puts the player in the cache and scripts the host with it.
    void cachePlayer(const struct bridge::User& user);
    // Replaces the running scene and lets it enter.
    void run(engine::Ptr<engine::Scene> scene);
    // Pushes a scene over the running one and lets it enter.
    void push(engine::Ptr<engine::Scene> scene);
    // Taps the node at `path` (the test fails when there is none).
    void tap(const std::string& path);

private:
    std::unique_ptr<harness::Harness> h_;
};

struct ScreenState {
    std::string name;
    std::function<void(StateRig&)> enter;
    std::string language = "enUS";
};

const std::vector<ScreenState>& screenStates();

}  // namespace layout
