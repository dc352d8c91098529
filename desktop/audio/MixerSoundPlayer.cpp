#include "desktop/audio/MixerSoundPlayer.h"

#include <utility>

namespace desktop {

MixerSoundPlayer::MixerSoundPlayer(MixerAudioEngine* mixer) : mixer_(mixer) {
    if (!mixer_) return;
    mixer_->setEffectFinishedListener([this](engine::AudioEngine::EffectId id) {
        if (id != current_ || !finished_) return;
        current_ = 0;
        auto done = std::move(finished_);
        finished_ = nullptr;
        done();
    });
}

MixerSoundPlayer::~MixerSoundPlayer() {
    if (mixer_) mixer_->setEffectFinishedListener(nullptr);
}

bool MixerSoundPlayer::play(const std::string& path, std::function<void()> finished) {
    stop();
    if (!mixer_) return false;
    current_ = mixer_->playEffect(path);
    if (current_ == 0) return false;
    finished_ = std::move(finished);
    return true;
}

void MixerSoundPlayer::stop() {
    finished_ = nullptr;  // a stopped sound reports no end
    if (mixer_ && current_ != 0) mixer_->stopEffect(current_);
    current_ = 0;
}

// The mixer pauses and resumes everything together; the host pauses a
// question's sound only when the whole game goes to the background.
void MixerSoundPlayer::pause() {
    if (mixer_ && current_ != 0) mixer_->pauseAll();
}

void MixerSoundPlayer::resume() {
    if (mixer_ && current_ != 0) mixer_->resumeAll();
}

}  // namespace desktop
