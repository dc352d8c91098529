/*
 * Plays effects and background music through the page's Web Audio functions, remembering the ids
 * they return. Effect ids gather in a list so that all can be stopped together; the music has a
 * single id, where 0 means none.
 */
#include "web/WebAudioEngine.h"

#include <algorithm>

#include "web/WebAudio.h"

namespace web {

engine::AudioEngine::EffectId WebAudioEngine::playEffect(const std::string& path) {
    // Finished effects are forgotten as new ones start.
    std::erase_if(effects_, [](int id) { return !quiz_audio_playing(id); });
    const int id = quiz_audio_play(path.c_str(), 0, 1.f, 0);
    if (id > 0) effects_.push_back(id);
    return static_cast<EffectId>(id);
}

void WebAudioEngine::stopEffect(EffectId id) {
    quiz_audio_stop(static_cast<int>(id));
    std::erase(effects_, static_cast<int>(id));
}

void WebAudioEngine::stopAllEffects() {
    for (int id : effects_) quiz_audio_stop(id);
    effects_.clear();
}

void WebAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // The old music must stop before its id is overwritten, or nothing could stop it later.
    stopBackgroundMusic();
    music_ = quiz_audio_play(path.c_str(), loop ? 1 : 0, 1.f, 0);
}

void WebAudioEngine::stopBackgroundMusic() {
    if (music_) quiz_audio_stop(music_);
    music_ = 0;
}

bool WebAudioEngine::isBackgroundMusicPlaying() const { return music_ && quiz_audio_playing(music_); }

void WebAudioEngine::pauseAll() { quiz_audio_suspend(1); }

void WebAudioEngine::resumeAll() { quiz_audio_suspend(0); }

}  // namespace web
