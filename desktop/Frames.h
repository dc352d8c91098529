#pragma once
// The desktop program's frames: SDL's events to the input, one engine step
// at a time, audio polled. Everything that moves the game goes through here,
// so a recorded session holds all of it:
//   - stepped runs (screenshots, tours, replays) wait for every texture decode
//     before a step and run on a frozen wall clock that moves one second per
//     60 frames of 1/60 s (or as a replay says);
//   - interactive runs step with real time and read the system clock once per
//     frame, so the whole frame sees one time stamp.
// With a hash file, every frame's pixels are hashed into it (replay checks).
// A stepped frame ends with a GL flush (see SteppedFrame.h).
#include <cstdint>
#include <fstream>
#include <string>

namespace engine {
class GlRenderer;
}

namespace desktop {

class FrameStats;
class GlContext;
class SdlInput;

class Frames {
public:
    enum class ClockMode {
        System,   // the system clock, held still during each frame
        Stepped,  // frozen at the start, one second per second of steps
        Replay,   // set by the session being replayed (setClock)
    };
    Frames(GlContext& gl, engine::GlRenderer* renderer, SdlInput& input, ClockMode clock);

    // Frame size and window size to the view, renderer and input.
    void syncSurface();
    // Handles SDL's pending events; false when the program should quit.
    // Stepped runs take no input from SDL: their script or session drives them.
    bool pumpEvents();
    // One frame of `dt` seconds.
    void step(float dt);
    uint64_t frameCount() const { return frames_; }

    // The window minimised (the game goes to the background) or restored.
    void setInBackground(bool background);

    // Moves the wall clock on by whole seconds (a tour's "clock" step).
    void advanceClock(int64_t seconds);
    // Replay clock: the wall clock from the next step on.
    void setClock(int64_t secondsSinceEpoch);

    // Times every later step into `stats` (--stats); null stops.
    void setStats(FrameStats* stats) { stats_ = stats; }

    // Writes "FRAME HASH" lines (FNV-1a of the RGBA pixels) for every later frame.
    bool openHashFile(const std::string& path);

    GlContext& gl() { return gl_; }
    SdlInput& input() { return input_; }

private:
    // A "clock" entry for the session when the wall clock moved since the last one.
    void recordClock();

    GlContext& gl_;
    engine::GlRenderer* renderer_;  // owned by the director
    SdlInput& input_;
    ClockMode clockMode_;
    uint64_t frames_ = 0;
    double clockCarry_ = 0;  // stepped seconds not yet moved onto the clock
    int64_t lastRecordedClock_ = -1;
    std::ofstream hashes_;
    FrameStats* stats_ = nullptr;  // not owned
};

// The wall clock a stepped run starts at (2023-11-14 22:13:20 UTC).
constexpr int64_t kSteppedClockStart = 1'700'000'000;

}  // namespace desktop
