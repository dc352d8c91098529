#pragma once
// The substitute host's question sounds played through the desktop mixer: one
// sound at a time, its end reported through the mixer's finished listener
// (on the frame-loop thread).
#include <functional>
#include <string>

#include "desktop/audio/MixerAudioEngine.h"
#include "host/SoundPlayer.h"

namespace desktop {

class MixerSoundPlayer : public host::SoundPlayer {
public:
    // `mixer` may be null (no sound device): every sound then fails to play.
    explicit MixerSoundPlayer(MixerAudioEngine* mixer);
    ~MixerSoundPlayer() override;

    bool play(const std::string& path, std::function<void()> finished) override;
    void stop() override;
    void pause() override;
    void resume() override;

private:
    MixerAudioEngine* mixer_;  // not owned: the engine's audio instance
    engine::AudioEngine::EffectId current_ = 0;
    std::function<void()> finished_;
};

}  // namespace desktop
