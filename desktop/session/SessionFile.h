#pragma once
// A recorded session of quiz-desktop: how it started, then every input, clock
// step, wall-clock second and host event in the order they happened, one per
// line, so that a replay gives the same frames.
//
//   quiz-session 2           the format's version (1 is read too, see SessionFile.cpp)
//   frame 960x640            the frame size in pixels
//   seed 12345               the shared random generator's seed
//   start 1700000000         the wall clock at start (seconds since the epoch)
//   option mode hearts       a player option the session ran with
//   ---
//   down 0 412 300           touch 0 (the mouse; fingers are 1, 2, ...) began at a frame pixel
//   move 0 415 302
//   up 0 415 302
//   back down                the back key (Escape) pressed / released
//   text 5a                  typed text, UTF-8 bytes in hexadecimal
//   backspace
//   step 0x1.1111111111111p-6   one frame step of that many seconds (exact)
//   clock 1700000001         the wall clock moved to this second
//   sound-end                the question sound came to its end
//   mode hearts              the player was switched to another game mode
//   background / foreground  the window was minimised / restored
//
// A frame's inputs come before its step; a sound that ended during a frame
// comes after it. A clock that moved while the game was away comes before
// the "background" or "foreground" entry, so the game's return reads it.
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct SessionStart {
    int frameWidth = 960, frameHeight = 640;
    uint32_t seed = 1;
    int64_t clockStart = 0;
    std::map<std::string, std::string> options;  // "mode" -> "hearts", ...
};

struct SessionEntry {
    enum class Kind { Down, Move, Up, BackDown, BackUp, Text, Backspace, Step, Clock, SoundEnd, Mode, Background, Foreground };
    Kind kind = Kind::Step;
    int touch = 0;       // Down, Move, Up: the engine's touch id
    float x = 0, y = 0;  // Down, Move, Up: frame pixels
    std::string text;    // Text: the UTF-8 typed; Mode: "classic" or "hearts"
    double seconds = 0;  // Step
    int64_t clock = 0;   // Clock
};

class SessionWriter {
public:
    // Null (logged) when the file cannot be written.
    static std::optional<SessionWriter> open(const std::string& path, const SessionStart& start);
    void write(const SessionEntry& entry);
    void flush() { out_.flush(); }

private:
    std::ofstream out_;
};

struct RecordedSession {
    SessionStart start;
    std::vector<SessionEntry> entries;
};

// Reads a whole session; null with `error` naming the line that is wrong.
std::optional<RecordedSession> readSession(const std::string& path, std::string& error);

}  // namespace desktop
