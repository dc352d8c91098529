/*
 * Plays effects and music through SDL_mixer and tells a listener when an effect ends by itself.
 * Sounds are loaded once per path and kept until the engine goes. A table maps each mixer channel
 * to the id of the effect on it, with 0 for none. The mixer's finished hook only queues channel
 * numbers under a mutex; poll() matches them to ids and calls the listener on the caller's thread,
 * so it has to be called regularly for endings to be noticed.
 */
#include "desktop/audio/MixerAudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

#include "engine/base/Log.h"

namespace desktop {

namespace {
constexpr int kChannels = 16;
std::atomic<MixerAudioEngine*> gCurrent{nullptr};  // the mixer's finished hook is a plain function
}  // namespace

std::unique_ptr<MixerAudioEngine> MixerAudioEngine::create() {
    if (gCurrent.load()) {
        engine::log("MixerAudioEngine: only one mixer can be open at a time");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("MixerAudioEngine: cannot start SDL audio: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("MixerAudioEngine: cannot open the audio device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Built only once the device is open, because the destructor closes everything opened above.
    // The failure paths undo their own steps instead.
    std::unique_ptr<MixerAudioEngine> audio(new MixerAudioEngine());
    Mix_AllocateChannels(kChannels);
    audio->channelEffect_.assign(kChannels, 0);
    // The table has its full size and the pointer is set before the hook is installed, so the
    // first ending finds both ready.
    gCurrent = audio.get();
    Mix_ChannelFinished(&MixerAudioEngine::onChannelFinished);
    return audio;
}

MixerAudioEngine::~MixerAudioEngine() {
    // The hook goes first, or halting the channels below would queue endings into an object being
    // destroyed. Halting in turn comes before freeing, so nothing still plays from freed data.
    Mix_ChannelFinished(nullptr);
    gCurrent = nullptr;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    for (auto& [path, m] : tracks_) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL_mixer may call this from its audio thread and forbids calling its own functions here, so the
// channel is only noted for poll().
void MixerAudioEngine::onChannelFinished(int channel) {
    MixerAudioEngine* self = gCurrent.load();
    if (!self) return;
    std::lock_guard<std::mutex> lock(self->finishedMutex_);
    self->finishedChannels_.push_back(channel);
}

// A failed load is not remembered, so the next request for the path tries the file again.
Mix_Chunk* MixerAudioEngine::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        engine::log("MixerAudioEngine: cannot load sound '%s': %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = c;
    return c;
}

Mix_Music* MixerAudioEngine::music(const std::string& path) {
    if (auto it = tracks_.find(path); it != tracks_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) {
        engine::log("MixerAudioEngine: cannot load music '%s': %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    tracks_[path] = m;
    return m;
}

void MixerAudioEngine::preloadEffect(const std::string& path) { chunk(path); }

void MixerAudioEngine::preloadBackgroundMusic(const std::string& path) { music(path); }

engine::AudioEngine::EffectId MixerAudioEngine::playEffect(const std::string& path) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    poll();  // frees channels that ended, so their ids do not linger
    // Takes the first free channel. With all 16 in use, the mixer returns -1 and the caller gets
    // id 0, which no playing effect has.
    int channel = Mix_PlayChannel(-1, c, 0);
    if (channel < 0 || channel >= static_cast<int>(channelEffect_.size())) {
        engine::log("MixerAudioEngine: no free channel for '%s': %s", path.c_str(), Mix_GetError());
        return 0;
    }
    const EffectId id = nextEffect_++;
    // Skips 0 when the counter wraps, as 0 stands for no effect.
    if (nextEffect_ == 0) nextEffect_ = 1;
    channelEffect_[static_cast<size_t>(channel)] = id;
    return id;
}

bool MixerAudioEngine::isEffectPlaying(EffectId id) const {
    if (id == 0) return false;
    // The table can still hold the id of an effect that has ended but was not polled yet, so the
    // mixer has the last word.
    for (size_t ch = 0; ch < channelEffect_.size(); ++ch)
        if (channelEffect_[ch] == id) return Mix_Playing(static_cast<int>(ch)) != 0;
    return false;
}

void MixerAudioEngine::stopEffect(EffectId id) {
    if (id == 0) return;
    for (size_t ch = 0; ch < channelEffect_.size(); ++ch) {
        if (channelEffect_[ch] != id) continue;
        channelEffect_[ch] = 0;  // a stopped effect is not reported as ended by itself
        Mix_HaltChannel(static_cast<int>(ch));
    }
}

void MixerAudioEngine::stopAllEffects() {
    std::fill(channelEffect_.begin(), channelEffect_.end(), 0);
    Mix_HaltChannel(-1);
}

void MixerAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_Music* m = music(path);
    if (!m) {
        // A track that cannot be loaded leaves silence, not the previous track.
        stopBackgroundMusic();
        return;
    }
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
        engine::log("MixerAudioEngine: cannot play music '%s': %s", path.c_str(), Mix_GetError());
        musicOn_ = false;
        return;
    }
    musicOn_ = true;
    applyVolumes();
}

void MixerAudioEngine::stopBackgroundMusic() {
    Mix_HaltMusic();
    musicOn_ = false;
}

bool MixerAudioEngine::isBackgroundMusicPlaying() const {
    // musicOn_ stays true when an unlooped track runs out, so the mixer is asked as well.
    return musicOn_ && (Mix_PlayingMusic() != 0 || Mix_PausedMusic() != 0);
}

void MixerAudioEngine::pauseAll() {
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerAudioEngine::resumeAll() {
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

void MixerAudioEngine::setEffectsVolume(float volume) {
    engine::AudioEngine::setEffectsVolume(volume);
    applyVolumes();
}

void MixerAudioEngine::setMusicVolume(float volume) {
    engine::AudioEngine::setMusicVolume(volume);
    applyVolumes();
}

void MixerAudioEngine::setMuted(bool muted) {
    muted_ = muted;
    applyVolumes();
}

void MixerAudioEngine::applyVolumes() {
    // Adding 0.5 rounds to the nearest step of MIX_MAX_VOLUME (128): 0.7 gives 89.6, then 90.1, so
    // 90. Muting leaves the stored volumes alone, and unmuting brings them back.
    auto level = [this](float v) { return muted_ ? 0 : static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); };
    Mix_Volume(-1, level(effectsVolume()));
    Mix_VolumeMusic(level(musicVolume()));
}

void MixerAudioEngine::poll() {
    std::vector<int> finished;
    {
        std::lock_guard<std::mutex> lock(finishedMutex_);
        // Taking the queue in one swap keeps the lock short and leaves it free while the listener
        // runs, which may itself play or stop effects.
        finished.swap(finishedChannels_);
    }
    for (int ch : finished) {
        if (ch < 0 || ch >= static_cast<int>(channelEffect_.size())) continue;
        const EffectId id = channelEffect_[static_cast<size_t>(ch)];
        // The channel may already play something new; only a silent channel has ended.
        if (id == 0 || Mix_Playing(ch)) continue;
        // Cleared before the listener is called: if it starts a new effect on this channel,
        // clearing afterwards would wipe the new id.
        channelEffect_[static_cast<size_t>(ch)] = 0;
        if (finishedListener_) finishedListener_(id);
    }
}

}  // namespace desktop
