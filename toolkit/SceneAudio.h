#pragma once
// Sounds and music for the screens, with a mute switch that survives restarts.
//
// A name such as "keyPress" plays "<name>.mp3", else "<name>.ogg" (the looping
// themes), from "app assets/audios/", or from "my assets/audios/" when the
// first folder has neither. The mute
// state is the bool "muted" of the current settings store. While muted nothing
// reaches the audio engine; muting stops what plays. The music last asked
// for (and not stopped) starts again when the sound is switched back on.
#include <string>

namespace toolkit {

class SceneAudio {
public:
    static constexpr const char* kMutedKey = "muted";

    // A one-shot effect. A missing file is logged and nothing plays.
    static void playSound(const std::string& name);
    // Background music, looping; replaces the music playing.
    static void playMusic(const std::string& name);
    static void stopMusic();
    // Stops every effect and the music.
    static void stopAll();
    // The application going to the background and back.
    static void pauseAll();
    static void resumeAll();

    static void mute();
    static void unmute();
    static bool isMuted();

    // The file a name plays, relative to the asset root, or "" when neither folder has it.
    static std::string soundPath(const std::string& name);

    // Forgets the music asked for (tests start clean; the settings are untouched).
    static void reset();
};

}  // namespace toolkit
