#pragma once
// The question sounds of a recorded or replayed session. Recording, it plays
// through the real player and writes the moment a sound ends into the
// session; replaying, it plays nothing and a sound ends when the session
// says so (finishCurrent), so the host hears of it in the same frame as when
// it was recorded.
#include <functional>
#include <string>

#include "host/SoundPlayer.h"

namespace desktop {

class SessionSoundPlayer : public host::SoundPlayer {
public:
    // `inner` (not owned) plays for real; null for a replay.
    explicit SessionSoundPlayer(host::SoundPlayer* inner) : inner_(inner) {}

    bool play(const std::string& path, std::function<void()> finished) override;
    void stop() override;
    void pause() override;
    void resume() override;

    // The replayed end of the sound playing now (nothing when none plays).
    void finishCurrent();

private:
    host::SoundPlayer* inner_;
    std::function<void()> finished_;
    unsigned generation_ = 0;
};

}  // namespace desktop
