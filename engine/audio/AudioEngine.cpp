/*
 * Keeps one audio engine for the whole program, never null: a RecordingAudioEngine stands in until
 * another is set, or when null is passed.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioEngine.h"

namespace engine {

namespace {
std::unique_ptr<AudioEngine>& current() {
    static auto* backend = new std::unique_ptr<AudioEngine>(std::make_unique<RecordingAudioEngine>());
    return *backend;
}
}  // namespace

AudioEngine& AudioEngine::instance() { return *current(); }

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    if (!engine) engine = std::make_unique<RecordingAudioEngine>();
    // Destroys the previous engine, so references obtained from instance() earlier must not be
    // used afterwards.
    current() = std::move(engine);
}

}  // namespace engine
