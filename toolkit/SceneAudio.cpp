#include "toolkit/SceneAudio.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"

namespace toolkit {

namespace {

constexpr const char* kFolders[] = {"app assets/audios/", "my assets/audios/"};
// The game ships Ogg Vorbis, which starts at the first sample (no encoder padding before an effect,
// no gap in a loop); an MP3 of the same name is still played first.
constexpr const char* kExtensions[] = {".mp3", ".ogg"};

// The music the screens asked for last; played again on unmute.
std::string& wantedMusic() {
    static std::string name;
    return name;
}

// The full path for the audio engine, or "" (logged) when the file is missing.
std::string resolve(const std::string& name) {
    const std::string relative = SceneAudio::soundPath(name);
    if (relative.empty()) {
        engine::log("SceneAudio: no sound '%s.mp3' (or .ogg) in '%s' or '%s'", name.c_str(), kFolders[0], kFolders[1]);
        return "";
    }
    return engine::FileUtils::instance().fullPathForFilename(relative);
}

void startMusic(const std::string& name) {
    const std::string path = resolve(name);
    if (!path.empty()) engine::AudioEngine::instance().playBackgroundMusic(path, true);
}

}  // namespace

std::string SceneAudio::soundPath(const std::string& name) {
    for (const char* folder : kFolders) {
        // The folder is the outer loop, so an .ogg in the first folder wins over an .mp3 of the
        // same name in the second.
        for (const char* extension : kExtensions) {
            const std::string candidate = std::string(folder) + name + extension;
            if (engine::FileUtils::instance().isFileExist(candidate)) return candidate;
        }
    }
    return "";
}

void SceneAudio::playSound(const std::string& name) {
    if (isMuted()) return;
    const std::string path = resolve(name);
    if (!path.empty()) engine::AudioEngine::instance().playEffect(path);
}

void SceneAudio::playMusic(const std::string& name) {
    // Recorded before the mute test, so music asked for while muted starts on unmute.
    wantedMusic() = name;
    if (!isMuted()) startMusic(name);
}

void SceneAudio::stopMusic() {
    // Cleared even while muted; otherwise unmute would bring back music that was stopped in the
    // meantime.
    wantedMusic().clear();
    if (!isMuted()) engine::AudioEngine::instance().stopBackgroundMusic();
}

void SceneAudio::stopAll() {
    wantedMusic().clear();
    if (isMuted()) return;
    engine::AudioEngine::instance().stopAllEffects();
    engine::AudioEngine::instance().stopBackgroundMusic();
}

void SceneAudio::pauseAll() {
    if (!isMuted()) engine::AudioEngine::instance().pauseAll();
}

void SceneAudio::resumeAll() {
    if (!isMuted()) engine::AudioEngine::instance().resumeAll();
}

// Leaves the wanted music's name in place, unlike stopAll, so that unmute can start it again.
void SceneAudio::mute() {
    if (isMuted()) return;
    engine::AudioEngine::instance().stopAllEffects();
    engine::AudioEngine::instance().stopBackgroundMusic();
    engine::Settings::instance().setBool(kMutedKey, true);
}

void SceneAudio::unmute() {
    // Without this return, a call while sound is on would start the current music a second time.
    if (!isMuted()) return;
    engine::Settings::instance().setBool(kMutedKey, false);
    if (!wantedMusic().empty()) startMusic(wantedMusic());
}

bool SceneAudio::isMuted() { return engine::Settings::instance().getBool(kMutedKey, false); }

// Only forgets the name: playback goes on and the muted setting stays as it was.
void SceneAudio::reset() { wantedMusic().clear(); }

}  // namespace toolkit
