// The desktop's speech: the program gets the voice as arguments and the text,
// byte for byte, on its standard input (no shell between, so no text can run
// a command), the newest text stops the one being said, and a missing program
// is logged once and then left alone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "desktop/SpeechProcess.h"
#include "engine/base/Log.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits (at most 10 s) for `path` to hold `done`; the program runs on its own.
bool waitFor(const fs::path& path, const std::string& done) {
    for (int i = 0; i < 1000; ++i) {
        if (read(path).find(done) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class SpeechProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("speech-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A stand-in speaker: its arguments and its input into files, then "done".
        program = dir / "speaker";
        std::ofstream(program) << "#!/bin/sh\n"
                                  "printf '%s|' \"$@\" > \"" + (dir / "args").string() + "\"\n"
                                  "cat > \"" + (dir / "text").string() + "\"\n"
                                  "echo done >> \"" + (dir / "args").string() + "\"\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir, program;
};

TEST_F(SpeechProcessTest, TheTextGoesOnStandardInputUntouchedAndTheVoiceAsArguments) {
    const std::string text = "Question: \"$(touch " + (dir / "ran").string() + ")\"; `id` -v x ' \xC3\x87 --help";
    {
        desktop::SpeechProcess speech(program.string());
        speech.say(text, "pt", "BR");
        ASSERT_TRUE(waitFor(dir / "args", "done"));
        EXPECT_TRUE(speech.available());
    }
    EXPECT_EQ(read(dir / "args"), "-v|pt-br|--stdin|done\n");
    EXPECT_EQ(read(dir / "text"), text + "\n");
    EXPECT_FALSE(fs::exists(dir / "ran"));
}

TEST_F(SpeechProcessTest, TheNewestTextStopsTheOneBeingSaid) {
    // A speaker that takes its time: the first one is stopped before it writes.
    std::ofstream(program) << "#!/bin/sh\n"
                              "read line\n"
                              "sleep 3\n"
                              "echo \"$line\" >> \"" + (dir / "said").string() + "\"\n";
    desktop::SpeechProcess speech(program.string());
    speech.say("first", "en", "US");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    speech.say("second", "en", "US");
    ASSERT_TRUE(waitFor(dir / "said", "second"));
    EXPECT_EQ(read(dir / "said"), "second\n");
}

TEST_F(SpeechProcessTest, AMissingProgramIsLoggedOnceAndTheGameGoesOn) {
    engine::LogCapture log;
    desktop::SpeechProcess speech((dir / "no-such-speaker").string());
    speech.say("one", "en", "US");
    speech.say("two", "en", "US");
    EXPECT_FALSE(speech.available());
    int lines = 0;
    for (const std::string& line : log.lines()) lines += line.find("cannot be started") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(SpeechVoiceTest, VoicesFollowTheLanguagePacks) {
    EXPECT_EQ(desktop::SpeechProcess::voiceFor("en", "US"), "en");
    EXPECT_EQ(desktop::SpeechProcess::voiceFor("es", "ES"), "es");
    EXPECT_EQ(desktop::SpeechProcess::voiceFor("pt", "BR"), "pt-br");
    EXPECT_EQ(desktop::SpeechProcess::voiceFor("p;t", "B R"), "pt-br");  // only letters pass
    EXPECT_EQ(desktop::SpeechProcess::voiceFor("", ""), "en");
}

}  // namespace
