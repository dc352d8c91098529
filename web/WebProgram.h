#pragma once
// The page's life: the WebGL context on #canvas, the GLES2 renderer, input,
// audio and the game; then one frame per animation frame of the browser.
// The canvas follows the window's size (in device pixels); the page hidden
// is the game in the background. A stepped run (the page opened with
// "?stepped", for the tests) draws only when asked (quiz_web_step), 1/60 s a
// frame on a frozen clock, from the same seed as the desktop's tours.
#include <cstdint>
#include <memory>

namespace engine {
class GlRenderer;
}

namespace web {

class WebGame;

class WebProgram {
public:
    static constexpr float kMaxStep = 0.25f;
    static constexpr float kFixedStep = 1.f / 60.f;
    // The desktop tours' seed and wall clock (2023-11-14 22:13:20 UTC).
    static constexpr uint32_t kSteppedSeed = 1;
    static constexpr int64_t kSteppedClockStart = 1'700'000'000;

    // Starts everything; false (logged) when there is no WebGL.
    static bool start(bool stepped);
    // One frame of `dt` seconds.
    static void step(float dt);
    static uint64_t frameCount();
    // The canvas to the window's size now (a resize).
    static void syncSurfaceNow();

private:
    static void syncSurface();
    static void animationFrame();
};

}  // namespace web
