#pragma once
// The engine's sound on a phone: every call goes over JNI to the static
// methods of the Java class kAudioClass, which plays with the platform's
// players (SoundPool and MediaPlayer on a phone; a recording or javax.sound
// output on the desktop JVM). Names are passed as the game resolved them
// (an asset file's full name). A call the class lacks is a silent no-op
// (one log line, from JniHelper).
#include "engine/audio/AudioEngine.h"

namespace engine {

class JavaAudioEngine : public AudioEngine {
public:
    static constexpr const char* kAudioClass = "com/brintoll/toklalibrary/phone/GameAudio";

    ENGINE_AUDIO_BACKEND_OVERRIDES;
    ENGINE_AUDIO_PRELOAD_OVERRIDES;
};

}  // namespace engine
