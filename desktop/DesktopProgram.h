#pragma once
// The desktop program's life: window and GL context, renderer, audio and
// input installed into the engine, the game started through its wiring, then
// the frame loop. Interactive runs step the engine with real elapsed time;
// screenshot runs step fixed 1/60 s frames offscreen and save the last one.
#include "desktop/DesktopOptions.h"
#include "desktop/GameWiring.h"

namespace desktop {

class DesktopProgram {
public:
    // Longest step one frame may take; after a stall (window dragged, debugger)
    // the game moves on by this much instead of jumping ahead.
    static constexpr float kMaxStep = 0.25f;
    static constexpr float kFixedStep = 1.f / 60.f;

    // Returns the process exit code.
    static int run(const DesktopOptions& options, GameWiring wiring);

    // The per-user folder for the program's own files: $XDG_DATA_HOME/quiz,
    // else ~/.local/share/quiz, else the temporary folder. Created when missing.
    static std::string userDataDir();
};

}  // namespace desktop
