/*
 * Checks that the audio engine can be swapped and that the recording engine, used when nothing
 * else is installed, keeps a faithful list of calls. Code under test reaches the engine through
 * AudioEngine::instance(); a test can read back what was asked of it through
 * RecordingAudioEngine::current(). Some tests use that shared engine, others a local recorder.
 * Passing null to setInstance() drops an installed engine and brings the recorder back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Log.h"

using namespace engine;

using Call = RecordingAudioEngine::Call;

class AudioEngineTest : public ::testing::Test {
protected:
    // The installed engine is shared by the whole process, so it is dropped on both sides of a
    // test: no engine or recorded call passes from one test to the next.
    void SetUp() override { AudioEngine::setInstance(nullptr); }
    void TearDown() override { AudioEngine::setInstance(nullptr); }
};

TEST_F(AudioEngineTest, DefaultBackendRecordsEveryCallInOrder) {
    auto& audio = AudioEngine::instance();
    ASSERT_NE(RecordingAudioEngine::current(), nullptr);

    audio.preloadEffect("a/keyPress.mp3");
    auto first = audio.playEffect("a/keyPress.mp3");
    auto second = audio.playEffect("a/wrong.mp3");
    audio.playBackgroundMusic("a/theme.mp3", true);
    audio.pauseAll();
    audio.resumeAll();
    audio.stopEffect(first);
    audio.stopAllEffects();
    audio.stopBackgroundMusic();

    // Ids must differ from 0, which playEffect returns when nothing is played, and from each
    // other, so that stopEffect can name one of two sounds.
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    // A call holds the operation, path, loop flag and effect id; what an operation does not use
    // stays empty, false or 0. stopEffect is listed by the id it was given, without the path.
    EXPECT_EQ(RecordingAudioEngine::current()->calls(), (std::vector<Call>{
                                                            {"preloadEffect", "a/keyPress.mp3", false, 0},
                                                            {"playEffect", "a/keyPress.mp3", false, first},
                                                            {"playEffect", "a/wrong.mp3", false, second},
                                                            {"playBackgroundMusic", "a/theme.mp3", true, 0},
                                                            {"pauseAll", "", false, 0},
                                                            {"resumeAll", "", false, 0},
                                                            {"stopEffect", "", false, first},
                                                            {"stopAllEffects", "", false, 0},
                                                            {"stopBackgroundMusic", "", false, 0},
                                                        }));
}

TEST_F(AudioEngineTest, RecorderTracksMusicAndPause) {
    // A recorder can be used directly without being installed; its list starts empty and is
    // separate from the shared engine's.
    RecordingAudioEngine rec;
    EXPECT_FALSE(rec.isBackgroundMusicPlaying());
    rec.playBackgroundMusic("theme.mp3", false);
    EXPECT_TRUE(rec.isBackgroundMusicPlaying());
    EXPECT_EQ(rec.musicPath(), "theme.mp3");
    rec.pauseAll();
    EXPECT_TRUE(rec.isPaused());
    EXPECT_TRUE(rec.isBackgroundMusicPlaying());  // paused music still counts as playing
    rec.resumeAll();
    EXPECT_FALSE(rec.isPaused());
    rec.stopBackgroundMusic();
    EXPECT_FALSE(rec.isBackgroundMusicPlaying());
    // ops() gives the names alone, for tests where order matters and arguments do not. Queries
    // such as isPaused() do not appear in it.
    EXPECT_EQ(rec.ops(), (std::vector<std::string>{"playBackgroundMusic", "pauseAll", "resumeAll", "stopBackgroundMusic"}));
}

TEST_F(AudioEngineTest, EmptyPathsAreLoggedAndPlayNothing) {
    RecordingAudioEngine rec;
    LogCapture capture;
    EXPECT_EQ(rec.playEffect(""), 0u);
    rec.playBackgroundMusic("", true);
    EXPECT_FALSE(rec.isBackgroundMusicPlaying());
    // One log line for each of the two refused calls.
    EXPECT_EQ(capture.lines().size(), 2u);
    // Refused calls are still recorded, so the list shows what was asked for, not what was heard.
    EXPECT_EQ(rec.calls().size(), 2u);
}

TEST_F(AudioEngineTest, InstalledBackendReplacesTheRecorder) {
    struct Silent : RecordingAudioEngine {};  // stands in for a real backend
    // A minimal engine that does nothing but count plays. It leaves out preloadEffect, which shows
    // that the base class supplies one.
    class Counting : public AudioEngine {
    public:
        explicit Counting(int* plays) : plays_(plays) {}
        // The count goes up before it is returned, so the first id is 1 and stays clear of the 0
        // that means no sound.
        EffectId playEffect(const std::string&) override { return static_cast<EffectId>(++*plays_); }
        void stopEffect(EffectId) override {}
        void stopAllEffects() override {}
        void playBackgroundMusic(const std::string&, bool) override {}
        void stopBackgroundMusic() override {}
        bool isBackgroundMusicPlaying() const override { return false; }
        void pauseAll() override {}
        void resumeAll() override {}

    private:
        // Points to a counter owned by the test, because the engine itself is handed over to
        // setInstance(). The counter must outlive the engine.
        int* plays_;
    };
    int plays = 0;
    AudioEngine::setInstance(std::make_unique<Counting>(&plays));
    // current() gives null when the installed engine is not a recorder, so callers have to check
    // it once they install their own.
    EXPECT_EQ(RecordingAudioEngine::current(), nullptr);
    AudioEngine::instance().preloadEffect("x.mp3");  // optional for a backend
    EXPECT_EQ(AudioEngine::instance().playEffect("x.mp3"), 1u);
    EXPECT_EQ(plays, 1);

    // Drops the counting engine while its counter still exists.
    AudioEngine::setInstance(nullptr);
    EXPECT_NE(RecordingAudioEngine::current(), nullptr);
    (void)sizeof(Silent);
}
