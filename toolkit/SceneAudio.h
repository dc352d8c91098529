#pragma once
// Sounds and music for the screens, with a mute switch that survives restarts.
//
// A name such as "keyPress" plays "<name>.mp3", else "<name>.ogg" (the looping
// themes), from "app assets/audios/", or from "my assets/audios/" when the
// first folder has neither. The mute
// state is the bool "muted" of the current settings store. While muted nothing
// reaches the audio engine; muting stops what plays. The music last asked
// for (and not stopped) starts again when the sound is switched back on.
// The music and the effects have volumes of their own (percent, ints
// "musicVolume" and "effectsVolume" of the settings store, 100 by default);
// mute silences both without changing them.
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

    static constexpr const char* kMusicVolumeKey = "musicVolume";
    static constexpr const char* kEffectsVolumeKey = "effectsVolume";
    static constexpr int kFullVolume = 100;
    // 0..100 (clamped), stored and handed to the audio engine at once.
    static void setMusicVolume(int percent);
    static void setEffectsVolume(int percent);
    // The stored volumes; a stored value out of range reads clamped.
    static int musicVolume();
    static int effectsVolume();
    // Hands the stored volumes to the audio engine (start-up, a new engine).
    static void applyStoredVolumes();

    // The file a name plays, relative to the asset root, or "" when neither folder has it.
    static std::string soundPath(const std::string& name);

    // Forgets the music asked for (tests start clean; the settings are untouched).
    static void reset();
};

}  // namespace toolkit
