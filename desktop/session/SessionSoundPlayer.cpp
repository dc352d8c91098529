/*
 * Numbers each play() and stop(), so that the end of a sound since replaced or stopped is dropped;
 * a current end is recorded, then finishCurrent() runs the stored callback.
 */
#include "desktop/session/SessionSoundPlayer.h"

#include <utility>

#include "desktop/session/SessionRecorder.h"

namespace desktop {

bool SessionSoundPlayer::play(const std::string& path, std::function<void()> finished) {
    const unsigned generation = ++generation_;
    finished_ = std::move(finished);
    if (!inner_) return true;  // replaying: the session tells when it ends
    return inner_->play(path, [this, generation] {
        if (generation != generation_) return;  // an older sound
        SessionEntry e;
        e.kind = SessionEntry::Kind::SoundEnd;
        SessionRecorder::record(e);
        finishCurrent();
    });
}

void SessionSoundPlayer::stop() {
    ++generation_;
    finished_ = nullptr;
    if (inner_) inner_->stop();
}

void SessionSoundPlayer::pause() {
    if (inner_) inner_->pause();
}

void SessionSoundPlayer::resume() {
    if (inner_) inner_->resume();
}

void SessionSoundPlayer::finishCurrent() {
    // Emptied before the call, so that a callback which starts another sound can store its own.
    if (auto done = std::exchange(finished_, nullptr)) done();
}

}  // namespace desktop
