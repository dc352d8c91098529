#pragma once
// The sound backend: short effects, one background music track, and pause and
// resume of everything (the application going to the background). Paths are
// as the caller resolved them. The process-wide backend is a
// RecordingAudioEngine until the program installs a real one.
#include <algorithm>
#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    // Effect handle; 0 means nothing is playing under it.
    using EffectId = unsigned int;

    virtual ~AudioEngine() = default;

    static AudioEngine& instance();
    // Installs a backend; null installs a fresh recorder.
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    virtual EffectId playEffect(const std::string& path) = 0;
    virtual void stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;

    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    // True from play until stop (or until a one-shot track ends), paused or not.
    virtual bool isBackgroundMusicPlaying() const = 0;

    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

    // 0 (silent) to 1 (full); out-of-range values are clamped. The base keeps
    // the values; a real backend also applies them. Sounds played as effects
    // (the question sounds too) follow the effects volume.
    virtual void setEffectsVolume(float volume) { effectsVolume_ = std::clamp(volume, 0.f, 1.f); }
    virtual void setMusicVolume(float volume) { musicVolume_ = std::clamp(volume, 0.f, 1.f); }
    float effectsVolume() const { return effectsVolume_; }
    float musicVolume() const { return musicVolume_; }

    // Optional warm-up so the first play does not stall.
    virtual void preloadEffect(const std::string& path) { (void)path; }
    virtual void preloadBackgroundMusic(const std::string& path) { (void)path; }

private:
    float effectsVolume_ = 1, musicVolume_ = 1;
};

}  // namespace engine

// What a backend's class declares to play sound, written once for every
// backend (the recorder, SDL_mixer, the phone's Java players, Web Audio):
// `ENGINE_AUDIO_BACKEND_OVERRIDES;` in its public part, and
// `ENGINE_AUDIO_PRELOAD_OVERRIDES;` when it warms sounds up too.
#define ENGINE_AUDIO_BACKEND_OVERRIDES                                     \
    EffectId playEffect(const std::string& path) override;                 \
    void stopEffect(EffectId id) override;                                 \
    void stopAllEffects() override;                                        \
    void playBackgroundMusic(const std::string& path, bool loop) override; \
    void stopBackgroundMusic() override;                                   \
    bool isBackgroundMusicPlaying() const override;                        \
    void pauseAll() override;                                              \
    void resumeAll() override
#define ENGINE_AUDIO_PRELOAD_OVERRIDES                      \
    void preloadEffect(const std::string& path) override; \
    void preloadBackgroundMusic(const std::string& path) override
