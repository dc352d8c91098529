/*
 * Checks how scene audio turns a bare sound name into a file and passes it to the audio backend,
 * which records its calls here instead of playing. The fixture lays out two asset folders with
 * overlapping names to show the search order. Mute is kept in the settings and gates every call,
 * while the music last asked for is remembered so that unmuting can start it.
 */
#include "toolkit/SceneAudio.h"

#include <gtest/gtest.h>

#include "tests/harness/Harness.h"
#include "tests/harness/TempAssets.h"

namespace {

using Call = engine::RecordingAudioEngine::Call;

class SceneAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.write("app assets/audios/keyPress.mp3", "");
        assets.write("app assets/audios/theme.mp3", "");
        assets.write("my assets/audios/theme.mp3", "");  // shadowed by the app folder
        assets.write("my assets/audios/win.mp3", "");
        assets.write("app assets/audios/loop.ogg", "");
        assets.write("app assets/audios/both.mp3", "");
        assets.write("app assets/audios/both.ogg", "");  // the MP3 of the same name wins
        assets.write("my assets/audios/late.ogg", "");
    }
    std::string full(const std::string& relative) const { return assets.path(relative); }

    // The harness below takes its asset root from this member, so the order of the two
    // declarations matters.
    harness::TempAssets assets;
    harness::Harness h{harness::Options{.assetRoot = assets.root().string()}};
};

TEST_F(SceneAudioTest, PlaysFromTheAppFolderThenTheOwnFolder) {
    struct Case {
        const char* name;
        const char* file;  // "" when nothing plays
    };
    // The rows cover each step of the search: "theme" exists in both folders and the app one wins,
    // "both" prefers MP3 to OGG, and "late" is found only as an OGG in the own folder. "missing"
    // gives an empty path.
    for (const Case c : {Case{"keyPress", "app assets/audios/keyPress.mp3"}, Case{"theme", "app assets/audios/theme.mp3"},
                         Case{"win", "my assets/audios/win.mp3"}, Case{"loop", "app assets/audios/loop.ogg"},
                         Case{"both", "app assets/audios/both.mp3"}, Case{"late", "my assets/audios/late.ogg"},
                         Case{"missing", ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toolkit::SceneAudio::soundPath(c.name), c.file);
    }

    toolkit::SceneAudio::playSound("win");
    toolkit::SceneAudio::playMusic("theme");
    ASSERT_EQ(h.audio().calls().size(), 2u);
    EXPECT_EQ(h.audio().calls()[0].op, "playEffect");
    // soundPath gives a path relative to the asset root, but the backend receives the full one.
    EXPECT_EQ(h.audio().calls()[0].path, full("my assets/audios/win.mp3"));
    EXPECT_EQ(h.audio().calls()[1], (Call{"playBackgroundMusic", full("app assets/audios/theme.mp3"), true, 0}));
}

TEST_F(SceneAudioTest, MissingSoundIsLoggedAndSilent) {
    toolkit::SceneAudio::playSound("missing");
    EXPECT_TRUE(h.audio().calls().empty());
    // The log names the MP3, although an OGG of that name would have been accepted too.
    EXPECT_TRUE(h.logged("no sound 'missing.mp3'"));
}

TEST_F(SceneAudioTest, MutedIsSilentAndKeptInTheSettings) {
    toolkit::SceneAudio::playMusic("theme");
    toolkit::SceneAudio::mute();
    EXPECT_TRUE(h.settings().getBool("muted"));
    EXPECT_TRUE(toolkit::SceneAudio::isMuted());
    // Drops the calls made by starting the music and muting, so that the list below shows only
    // what happens while muted.
    h.audio().clear();

    toolkit::SceneAudio::playSound("keyPress");
    toolkit::SceneAudio::playMusic("theme");
    toolkit::SceneAudio::pauseAll();
    toolkit::SceneAudio::resumeAll();
    EXPECT_TRUE(h.audio().calls().empty());

    // Unmuting brings back the music last asked for.
    toolkit::SceneAudio::unmute();
    // The fallback is true, so this passes only if unmuting really stored false; a missing key
    // would fail.
    EXPECT_FALSE(h.settings().getBool("muted", true));
    EXPECT_EQ(h.audio().ops(), std::vector<std::string>{"playBackgroundMusic"});
    EXPECT_EQ(h.audio().musicPath(), full("app assets/audios/theme.mp3"));
}

TEST_F(SceneAudioTest, StoredMuteHoldsFromTheStart) {
    // Written straight to the settings without calling mute(), so playSound has to honour the
    // stored value.
    h.settings().setBool("muted", true);
    toolkit::SceneAudio::playSound("keyPress");
    EXPECT_TRUE(h.audio().calls().empty());
    // Stopped music is not brought back by unmuting.
    toolkit::SceneAudio::playMusic("theme");
    // Even while muted, stopping has to forget the remembered music, or unmute() would start it.
    toolkit::SceneAudio::stopMusic();
    toolkit::SceneAudio::unmute();
    EXPECT_TRUE(h.audio().calls().empty());
}

TEST_F(SceneAudioTest, StopPauseAndResumeReachTheBackend) {
    toolkit::SceneAudio::playMusic("theme");
    toolkit::SceneAudio::pauseAll();
    EXPECT_TRUE(h.audio().isPaused());
    toolkit::SceneAudio::resumeAll();
    // One stopAll() becomes two backend calls, effects first and then music.
    toolkit::SceneAudio::stopAll();
    EXPECT_EQ(h.audio().ops(), (std::vector<std::string>{"playBackgroundMusic", "pauseAll", "resumeAll",
                                                          "stopAllEffects", "stopBackgroundMusic"}));
    EXPECT_FALSE(h.audio().isBackgroundMusicPlaying());
}

}  // namespace
