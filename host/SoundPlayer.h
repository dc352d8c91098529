#pragma once
// Plays the sound of an audio question for the substitute host. The desktop
// program plugs in its mixer; tests plug in a fake. `finished` is called once
// when the sound ends by itself (not after stop); it may be called from any
// thread, the host moves it onto the frame-loop thread.
#include <functional>
#include <string>

namespace host {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Starts `path` (a full file path), stopping whatever played before.
    // False when the file cannot be played; `finished` is then never called.
    virtual bool play(const std::string& path, std::function<void()> finished) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

}  // namespace host
