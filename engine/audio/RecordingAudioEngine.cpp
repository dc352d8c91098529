/*
 * Turns play, stop, pause, resume and preload requests into entries appended to calls_, so a
 * caller can check afterwards what was asked for and in which order. Music and pause requests also
 * update the small state that the queries read, while effects change only the handle counter.
 * Queries and volume changes add no entry.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include "engine/base/Log.h"

namespace engine {

RecordingAudioEngine* RecordingAudioEngine::current() {
    return dynamic_cast<RecordingAudioEngine*>(&AudioEngine::instance());
}

AudioEngine::EffectId RecordingAudioEngine::playEffect(const std::string& path) {
    // Stays 0 for an empty path and uses up no handle: on a new recorder, playing "a", "" and "b"
    // returns 1, 0 and 2.
    EffectId id = 0;
    if (path.empty())
        log("audio: playEffect without a file");
    else
        id = nextId_++;
    calls_.push_back({"playEffect", path, false, id});
    return id;
}

void RecordingAudioEngine::stopEffect(EffectId id) { calls_.push_back({"stopEffect", "", false, id}); }

void RecordingAudioEngine::stopAllEffects() { calls_.push_back({"stopAllEffects", "", false, 0}); }

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // Recorded before the path check, so a rejected request still shows up; the track already
    // playing then keeps its state.
    calls_.push_back({"playBackgroundMusic", path, loop, 0});
    if (path.empty()) {
        log("audio: playBackgroundMusic without a file");
        return;
    }
    musicPlaying_ = true;
    musicPath_ = path;
}

void RecordingAudioEngine::stopBackgroundMusic() {
    calls_.push_back({"stopBackgroundMusic", "", false, 0});
    musicPlaying_ = false;
    musicPath_.clear();
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const { return musicPlaying_; }

void RecordingAudioEngine::pauseAll() {
    calls_.push_back({"pauseAll", "", false, 0});
    // Leaves musicPlaying_ alone, since paused music still counts as playing.
    paused_ = true;
}

void RecordingAudioEngine::resumeAll() {
    calls_.push_back({"resumeAll", "", false, 0});
    paused_ = false;
}

void RecordingAudioEngine::preloadEffect(const std::string& path) {
    calls_.push_back({"preloadEffect", path, false, 0});
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& path) {
    calls_.push_back({"preloadBackgroundMusic", path, false, 0});
}

// Builds a separate list of copies, which stays valid after clear().
std::vector<std::string> RecordingAudioEngine::ops() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const auto& c : calls_) out.push_back(c.op);
    return out;
}

}  // namespace engine
