#pragma once
// The engine's audio in a browser, on Web Audio (web/audio.js): effects,
// and the background music, looped or once.
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace web {

class WebAudioEngine : public engine::AudioEngine {
public:
    EffectId playEffect(const std::string& path) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void pauseAll() override;
    void resumeAll() override;

private:
    std::vector<int> effects_;
    int music_ = 0;
};

}  // namespace web
