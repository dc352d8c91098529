#pragma once
// The play screen's auto-player. With auto-play on, it plays the question's
// sound, then presses the right option or types the answer, all through the
// handlers a player's touches reach. The whole schedule is made of delayed
// actions on the screen, built at once when the screen is built; they die
// with the screen.
#include <functional>
#include <string>

#include "core/bridge/Icon.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine
namespace toolkit {
class SceneNode;
}

class PlayAutoPlayer {
public:
    // `screen`: where the keyboard and option nodes are found and the
    // callbacks are asked for; `runner`: the node the schedule runs on (the
    // same screen); `pressKey`: what a touch on a keyboard key does.
    PlayAutoPlayer(toolkit::SceneNode& screen, engine::Node& runner, std::function<void(engine::Ref*)> pressKey);

    // Schedules the answer to `icon`: its sound first for a sound question,
    // then the option named `rightOptionName` (marked bigger), or the keys of
    // `keyLetters` on the keyboard one after another.
    void plan(const bridge::Icon& icon, const std::string& rightOptionName, const std::string& keyLetters);
    // Runs the callback `description` of the screen after `delay` seconds.
    void press(float delay, const std::string& description);
    // Runs the callback `description` of the screen now.
    void pressNow(const std::string& description);

private:
    void runDelayed(float seconds, std::function<void()> fn);

    toolkit::SceneNode& screen_;
    engine::Node& runner_;
    std::function<void(engine::Ref*)> pressKey_;
};
