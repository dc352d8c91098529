// The SDL2_mixer backend on whatever device there is (SDL_AUDIODRIVER=dummy in the tests).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "desktop/audio/MixerAudioEngine.h"
#include "engine/base/Log.h"
#include "tests/harness/TempAssets.h"

namespace desktoptest {
namespace {

using desktop::MixerAudioEngine;

// A second of quiet 16-bit mono sound as a WAV file.
std::string writeWav(const std::string& path) {
    // One second at 22050 samples of two bytes each makes 44100 bytes of sound data.
    const uint32_t rate = 22050, samples = rate, dataBytes = samples * 2;
    std::ofstream f(path, std::ios::binary);
    // Both helpers write a number's bytes as they lie in memory, which is the little-endian order
    // WAV needs only on a little-endian machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 44100 of
    // data is 44136.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    // The 16-byte format block follows: PCM, one channel, the rate, bytes per second, bytes per
    // sample frame, bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    // A sawtooth that climbs from 0 to 980 and restarts every 50 samples, so 441 times a second;
    // 980 of a possible 32767 keeps it quiet.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) * 20));
    return path;
}

class MixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The capture starts before the engine is created, so that a failure's log lines can go
        // into the skip message.
        engine::LogCapture log;
        audio = MixerAudioEngine::create();
        if (!audio) {
            std::string why;
            for (const std::string& line : log.lines()) why += line;
            // The skip returns from SetUp at once: no sound file is written, and TearDown then
            // resets an already null pointer, which does nothing.
            GTEST_SKIP() << "no audio device: " << why;
        }
        wav = writeWav(folder.path("quiet.wav"));
    }
    void TearDown() override { audio.reset(); }

    const harness::TempAssets folder;
    std::unique_ptr<MixerAudioEngine> audio;
    std::string wav;
};

TEST_F(MixerAudioEngineTest, EffectsPlayUntilStoppedAndAStoppedEffectIsNotReportedAsEnded) {
    std::vector<unsigned> ended;
    audio->setEffectFinishedListener([&](unsigned id) { ended.push_back(id); });
    const auto a = audio->playEffect(wav);
    const auto b = audio->playEffect(wav);
    ASSERT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio->isEffectPlaying(a));
    audio->stopEffect(a);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    audio->stopAllEffects();
    // The list is checked only after a poll, so an end that is reported from there would be caught
    // too.
    audio->poll();
    EXPECT_FALSE(audio->isEffectPlaying(b));
    EXPECT_TRUE(ended.empty());
}

TEST_F(MixerAudioEngineTest, MusicLoopsThroughPauseAndStops) {
    audio->playBackgroundMusic(wav, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseAll();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "paused music still counts as playing";
    audio->resumeAll();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(MixerAudioEngineTest, MuteSilencesWithoutForgettingTheVolumes) {
    audio->setEffectsVolume(0.5f);
    audio->setMusicVolume(2.f);  // clamped
    // In SDL_mixer a volume of -1 only asks for the current value, and channel -1 means all
    // channels.
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    audio->setMuted(true);
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio->setMuted(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1.f);
}

TEST_F(MixerAudioEngineTest, MissingOrBrokenFilesAreLoggedAndPlayNothing) {
    engine::LogCapture log;
    EXPECT_EQ(audio->playEffect("/nonexistent/sound.mp3"), 0u);
    EXPECT_TRUE(log.contains("cannot load sound '/nonexistent/sound.mp3'"));
    const std::string junk = folder.path("junk.wav");
    // The temporary stream closes at the end of this statement, so the junk is on disk before the
    // engine opens it.
    std::ofstream(junk) << "not a sound";
    audio->playBackgroundMusic(junk, false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(log.contains("cannot load music '" + junk + "'"));
}

}  // namespace
}  // namespace desktoptest
