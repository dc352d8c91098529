#pragma once
// The headless sound backend: plays nothing and records every call in order,
// with just enough state (music playing, paused) to answer queries.
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

class RecordingAudioEngine : public AudioEngine {
public:
    struct Call {
        std::string op;    // the member function's name, e.g. "playEffect"
        std::string path;  // empty for calls without one
        bool loop = false;
        EffectId id = 0;   // the handle returned or passed
        bool operator==(const Call&) const = default;
    };

    // The process-wide backend when it is a recorder, else null.
    static RecordingAudioEngine* current();

    ENGINE_AUDIO_BACKEND_OVERRIDES;
    ENGINE_AUDIO_PRELOAD_OVERRIDES;

    const std::vector<Call>& calls() const { return calls_; }
    // The ops alone, for tests that only check the order.
    std::vector<std::string> ops() const;
    void clear() { calls_.clear(); }

    bool isPaused() const { return paused_; }
    const std::string& musicPath() const { return musicPath_; }

private:
    std::vector<Call> calls_;
    EffectId nextId_ = 1;
    bool musicPlaying_ = false, paused_ = false;
    std::string musicPath_;
};

}  // namespace engine
