#pragma once
// The engine's sound backend on SDL2_mixer: effects on mixer channels, one
// music track, pause and resume of everything, volumes and mute. It runs with
// SDL_AUDIODRIVER=dummy where there is no sound device. Effects that end are
// reported by poll() on the frame-loop thread (the mixer notices on its own
// thread), so a listener may touch the engine freely.
#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace desktop {

class MixerAudioEngine : public engine::AudioEngine {
public:
    // Null (logged with SDL's reason) when the audio device cannot be opened.
    static std::unique_ptr<MixerAudioEngine> create();
    ~MixerAudioEngine() override;

    ENGINE_AUDIO_BACKEND_OVERRIDES;
    ENGINE_AUDIO_PRELOAD_OVERRIDES;

    // Kept by the base and applied to the mixer's channels and music.
    void setEffectsVolume(float volume) override;
    void setMusicVolume(float volume) override;
    // Silences everything without forgetting the volumes.
    void setMuted(bool muted);
    bool isMuted() const { return muted_; }

    bool isEffectPlaying(EffectId id) const;
    // Called from poll() with every effect that ended by itself since the last poll.
    void setEffectFinishedListener(std::function<void(EffectId)> listener) { finishedListener_ = std::move(listener); }
    // Delivers ended effects; the program calls it once a frame.
    void poll();

private:
    MixerAudioEngine() = default;
    Mix_Chunk* chunk(const std::string& path);
    Mix_Music* music(const std::string& path);
    void applyVolumes();
    static void onChannelFinished(int channel);

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> tracks_;
    std::vector<EffectId> channelEffect_;  // effect playing on each channel, 0 when none
    EffectId nextEffect_ = 1;
    bool musicOn_ = false;  // from play until stop, paused or not
    bool muted_ = false;
    std::function<void(EffectId)> finishedListener_;

    // Filled by the mixer's thread.
    std::mutex finishedMutex_;
    std::vector<int> finishedChannels_;
};

}  // namespace desktop
