/*
 * Plays one sound at a time through the page's audio functions, and routes the end of a voice back
 * to the latest player constructed.
 */
#include "web/WebSoundPlayer.h"

#include <emscripten.h>

#include "web/WebAudio.h"

namespace web {

WebSoundPlayer* WebSoundPlayer::current_ = nullptr;

WebSoundPlayer::WebSoundPlayer() { current_ = this; }

WebSoundPlayer::~WebSoundPlayer() {
    stop();
    if (current_ == this) current_ = nullptr;
}

bool WebSoundPlayer::play(const std::string& path, std::function<void()> finished) {
    stop();
    voice_ = quiz_audio_play(path.c_str(), 0, 1.f, 1);
    if (!voice_) return false;
    finished_ = std::move(finished);
    return true;
}

void WebSoundPlayer::stop() {
    if (voice_) quiz_audio_stop(voice_);
    voice_ = 0;
    finished_ = nullptr;  // a stopped sound reports no end
}

void WebSoundPlayer::pause() { quiz_audio_suspend(1); }

void WebSoundPlayer::resume() { quiz_audio_suspend(0); }

// An id other than the current voice is ignored, so a replaced sound cannot finish its successor.
// The callback is moved out before it runs, because it may call play, which resets finished_.
void WebSoundPlayer::ended(int id) {
    WebSoundPlayer* self = current_;
    if (!self || id != self->voice_ || !self->finished_) return;
    self->voice_ = 0;
    auto done = std::move(self->finished_);
    self->finished_ = nullptr;
    done();
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void quiz_web_sound_ended(int id) { web::WebSoundPlayer::ended(id); }
