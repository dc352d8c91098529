#pragma once
// The home screen's start-up notification animations (the timeout is over,
// credits granted) and its debug menu, built on the screen's node. Each
// animation runs in a layer of its own over the screen, hides it at its end
// and then calls `done`; its steps are actions on the screen's children and
// die with the screen. A missing frame, atlas or font is logged and the
// animation runs without it.
#include <functional>
#include <string>

namespace engine {
class Node;
}

class HomeNotifications {
public:
    static constexpr const char* kAtlas = "my assets/images/images-notifications";
    static constexpr const char* kFont = "my assets/fonts/lithos-pro";

    // The locker drops in and leaves again.
    static void showTimeoutExpired(engine::Node& screen, const char* layerName, std::function<void()> done);
    // Coins fall and "+credits" grows; at its end the host is told the
    // cached balance plus `credits`.
    static void showCreditsGranted(engine::Node& screen, const char* layerName, int credits,
                                   std::function<void()> done);
    // A menu named `menuName` of `levels` items (`itemPrefix` + k) that call start(k).
    static void buildDebugMenu(engine::Node& screen, const char* menuName, const std::string& itemPrefix, int levels,
                               std::function<void(int)> start);
};
