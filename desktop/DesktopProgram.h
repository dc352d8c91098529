#pragma once
// The desktop program's life: window and GL context, renderer, audio and
// input installed into the engine, the game started through its wiring, then
// the frames (Frames.h). Interactive runs step the engine with real elapsed
// time; screenshots, tours and replays step fixed or recorded amounts.
#include "desktop/DesktopOptions.h"
#include "desktop/GameWiring.h"
#include "desktop/session/SessionFile.h"

namespace desktop {

class DesktopProgram {
public:
    // Longest step one frame may take; after a stall (window dragged, debugger)
    // the game moves on by this much instead of jumping ahead.
    static constexpr float kMaxStep = 0.25f;
    static constexpr float kFixedStep = 1.f / 60.f;

    // Returns the process exit code. `session` is the one to replay (--replay),
    // else null.
    static int run(const DesktopOptions& options, GameWiring wiring, const RecordedSession* session = nullptr);

    // The per-user folder for the program's own files (SDL_GetPrefPath):
    // $XDG_DATA_HOME/quiz, else ~/.local/share/quiz, else the temporary
    // folder. Created when missing.
    static std::string userDataDir();
};

}  // namespace desktop
