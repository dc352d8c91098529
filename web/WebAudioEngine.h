#pragma once
// The engine's audio in a browser, on Web Audio (web/audio.js): effects,
// and the background music, looped or once.
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace web {

class WebAudioEngine : public engine::AudioEngine {
public:
    ENGINE_AUDIO_BACKEND_OVERRIDES;

private:
    std::vector<int> effects_;
    int music_ = 0;
};

}  // namespace web
