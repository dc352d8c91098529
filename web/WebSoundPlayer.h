#pragma once
// The substitute host's question sounds in a browser (Web Audio): the end of
// a sound that plays out is reported to the host.
#include <functional>
#include <string>

#include "host/SoundPlayer.h"

namespace web {

class WebSoundPlayer : public host::SoundPlayer {
public:
    WebSoundPlayer();
    ~WebSoundPlayer() override;
    bool play(const std::string& path, std::function<void()> finished) override;
    void stop() override;
    void pause() override;
    void resume() override;

    // web/audio.js: the voice `id` ended by itself.
    static void ended(int id);

private:
    static WebSoundPlayer* current_;
    int voice_ = 0;
    std::function<void()> finished_;
};

}  // namespace web
