#pragma once
// Feeds key input into the director's event dispatcher (desktop program, tests).
namespace engine {

class KeyInput {
public:
    static void pressed(int keyCode);
    static void released(int keyCode);
    // The device's back key: pressed, then released.
    static void back();
};

}  // namespace engine
