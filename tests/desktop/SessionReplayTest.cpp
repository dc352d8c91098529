// Record and replay: a session recorded while a tour plays the game comes
// back frame for frame when it is replayed; the session file and the tour
// script refuse what they cannot read, naming the line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/session/SessionFile.h"
#include "desktop/tour/TourScript.h"
#include "tests/harness/TempAssets.h"

namespace desktoptest {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so the tests check for existence or size
// before they trust two files to be equal.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test works in a folder of its own, named after the test and the process; scripts, logs,
// hashes and sessions all go there.
class SessionReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quiz-replay-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));  // two builds' test runs may go side by side
        // Process ids are reused, so a folder kept by an earlier failed run may have this very
        // name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // A failing test keeps its session, so it can be watched again.
        if (HasFailure())
            std::printf("The session is kept: replay it with\n  %s --replay %s\n", QUIZ_DESKTOP_PROGRAM,
                        (dir / "session.txt").c_str());
        else
            fs::remove_all(dir);
    }
    // Runs quiz-desktop offscreen; its exit code.
    int desktop(const std::string& args, const std::string& log) {
        // The offscreen and dummy drivers let the program run without a display or sound card.
        // Leak detection is off because a leak report would change the exit code the tests
        // compare. Paths stand in single quotes so that spaces in them survive the shell, and both
        // output streams go to the log, which the tests print on failure.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                    std::string(QUIZ_DESKTOP_PROGRAM) + "' " + args + " > '" + (dir / log).string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        // std::system gives a wait status, not an exit code. A shell that did not exit normally
        // gives -1, which matches neither the 0 nor the 1 that the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

TEST_F(SessionReplayTest, ARecordedSessionReplaysToTheSameFrames) {
    // The script goes through menu, level, wrong and right answers, typing and the back key, so
    // that the session holds many kinds of entry. Like the other scripts here, it is written by a
    // temporary stream that closes with the statement, before the program starts.
    std::ofstream(dir / "tour.txt") << "until HomeScene 20\n"
                                       "tap mainMenu/play\n"
                                       "until LevelsScene\n"
                                       "tap levelItem-1\n"
                                       "answer wrong\n"
                                       "answer\n"
                                       "question\n"
                                       "type AB\n"
                                       "back\n"
                                       "wait 1\n"
                                       "shot last\n";
    const std::string session = (dir / "session.txt").string();
    // The first run plays the script and writes both the session and a hash for each frame. The
    // second is given the session alone, without the script, so its frames can only come from what
    // was recorded. Both are asserted because the comparisons below need their files.
    ASSERT_EQ(desktop("--frame 480x320 --tour '" + (dir / "shots").string() + "' --tour-script '" +
                          (dir / "tour.txt").string() + "' --record '" + session + "' --hashes '" +
                          (dir / "recorded.txt").string() + "'",
                      "record.log"),
              0)
        << readAll(dir / "record.log");
    ASSERT_EQ(desktop("--offscreen --replay '" + session + "' --hashes '" + (dir / "replayed.txt").string() + "'",
                      "replay.log"),
              0)
        << readAll(dir / "replay.log");

    const std::string recorded = readAll(dir / "recorded.txt"), replayed = readAll(dir / "replayed.txt");
    // The hash file is read as pairs of words, a frame and its hash; the set keeps each different
    // hash once.
    std::istringstream lines(recorded);
    std::set<std::string> distinct;
    size_t frames = 0;
    for (std::string frame, hash; lines >> frame >> hash; ++frames) distinct.insert(hash);
    // These two bounds give the equality below its meaning: two empty files, or two runs that
    // showed one still picture, would be equal as well.
    EXPECT_GT(frames, 300u) << "the tour played for several seconds";
    EXPECT_GT(distinct.size(), 20u) << "the frames changed as the game went on";
    EXPECT_EQ(replayed, recorded) << "every frame of the replay hashes as the recorded one did";
    const std::string text = readAll(session);
    // The leading line break ties each match to the start of a line, so that an entry's name
    // inside another line does not count.
    for (const char* entry : {"\ndown 0 ", "\nup 0 ", "\ntext ", "\nback down\n", "\nstep ", "\nclock "})
        EXPECT_NE(text.find(entry), std::string::npos) << "the session holds '" << entry << "'";
}

// A window minimised for 400 s in the hearts mode: the game comes back to
// the clock of its return, in the recording and in the replay alike, so the
// timeout screen's countdown and the stored counters match frame for frame.
// The replay leaves the player's files where --keep-data says.
TEST_F(SessionReplayTest, AMinimisedWindowReplaysWithTheTimeAway) {
    // The script minimises twice. The first absence of 14390 s, with the ten seconds left after
    // it, makes 14400 s, or four hours, and leads to the timeout screen; the second, of 400 s,
    // happens while that screen is up.
    std::ofstream(dir / "tour.txt") << "until HomeScene 20\n"
                                       "tap mainMenu/play\n"
                                       "until LevelsScenev2\n"
                                       "tap levelItem-1\n"
                                       "wait 1\n"
                                       "tap dificulty-1\n"
                                       "question\n"
                                       "away 14390\n"  // the play period runs out ten seconds after the return
                                       "until TimeoutScene 30\n"
                                       "wait 1\n"
                                       "away 400\n"
                                       "wait 2\n"
                                       "shot last\n";
    const std::string session = (dir / "session.txt").string();
    ASSERT_EQ(desktop("--frame 480x320 --mode hearts --data '" + (dir / "recorded-data").string() + "' --tour '" +
                          (dir / "shots").string() + "' --tour-script '" + (dir / "tour.txt").string() +
                          "' --record '" + session + "' --hashes '" + (dir / "recorded.txt").string() + "'",
                      "record.log"),
              0)
        << readAll(dir / "record.log");
    const std::string text = readAll(session);
    // Searching from the end finds the second return, and then the last clock entry before it.
    const size_t back = text.rfind("\nforeground\n");
    ASSERT_NE(back, std::string::npos);
    const size_t clock = text.rfind("\nclock ", back);
    ASSERT_NE(clock, std::string::npos);
    // Both searches must meet the same next step, which proves that no step lies between the clock
    // and the return. With the clock at 100, the foreground at 120 and the next step at 125, both
    // give 125; a step at 110 would make the first give 110.
    EXPECT_EQ(text.find("\nstep ", clock), text.find("\nstep ", back)) << "the clock of the return comes first";

    ASSERT_EQ(desktop("--offscreen --replay '" + session + "' --hashes '" + (dir / "replayed.txt").string() +
                          "' --keep-data '" + (dir / "kept").string() + "'",
                      "replay.log"),
              0)
        << readAll(dir / "replay.log");
    const std::string recorded = readAll(dir / "recorded.txt");
    // The size is checked first so that two missing or very short hash files cannot pass as a
    // faithful replay.
    EXPECT_GT(recorded.size(), 600u * 10) << "the tour played past the second minimise";
    EXPECT_EQ(readAll(dir / "replayed.txt"), recorded);
    // Existence is asserted because two missing databases would both read as empty and compare
    // equal.
    ASSERT_TRUE(fs::exists(dir / "kept" / "settings.sqlite"));
    EXPECT_EQ(readAll(dir / "kept" / "settings.sqlite"), readAll(dir / "recorded-data" / "settings.sqlite"))
        << "the replay leaves the hearts counters as the recording did";
    EXPECT_TRUE(fs::exists(dir / "kept" / "host.sqlite"));

    // A recording of the first version noted the clock after "foreground";
    // it replays to the same frames.
    std::string old = "quiz-session 1" + text.substr(text.find('\n'));
    // The text is now rearranged by hand: the last return's clock line is cut out and put back
    // after its foreground line. Earlier returns keep their order.
    const size_t oldBack = old.rfind("\nforeground\n"), oldClock = old.rfind("\nclock ", oldBack);
    // The length runs from the line's first letter through its line break. For "\nclock 9\n" with
    // oldClock at 0, it takes 8 characters from position 1, which is "clock 9\n".
    const std::string clockLine = old.substr(oldClock + 1, old.find('\n', oldClock + 1) - oldClock);
    old.erase(oldClock + 1, clockLine.size());
    // The erased line left the line break before it in place at oldClock, so the search can start
    // there and still match a foreground that now follows directly. The clock goes in after that
    // match's closing line break.
    old.insert(old.find("\nforeground\n", oldClock) + std::string("\nforeground\n").size(), clockLine);
    std::ofstream(dir / "old.txt", std::ios::binary) << old;
    fs::create_directories(dir / "old.txt.start");
    ASSERT_EQ(desktop("--offscreen --replay '" + (dir / "old.txt").string() + "' --hashes '" +
                          (dir / "old-replayed.txt").string() + "'",
                      "old.log"),
              0)
        << readAll(dir / "old.log");
    // The hashes are held against the original recording, so the old order must give the same
    // frames, not just replay without an error.
    EXPECT_EQ(readAll(dir / "old-replayed.txt"), recorded);
}

// A tour is run for its pictures: one whose script takes none fails at once
// and says why, and writes no screens folder.
TEST_F(SessionReplayTest, ATourWithoutAShotFailsSayingSo) {
    std::ofstream(dir / "tour.txt") << "until HomeScene 20\nwait 0.5\n";
    // The exact code 1 is expected, so a crash does not pass for a refusal.
    EXPECT_EQ(desktop("--frame 480x320 --tour '" + (dir / "shots").string() + "' --tour-script '" +
                          (dir / "tour.txt").string() + "'",
                      "tour.log"),
              1);
    EXPECT_NE(readAll(dir / "tour.log").find("the tour script has no 'shot' step"), std::string::npos)
        << readAll(dir / "tour.log");
    EXPECT_FALSE(fs::exists(dir / "shots"));
}

TEST(SessionFile, WhatItCannotReadIsRefusedWithTheLine) {
    const harness::TempAssets folder;
    const fs::path file = folder.root() / "session.txt";
    struct Case {
        const char* text;
        const char* error;  // a part of the message; "" for a good file
    };
    // The first case is the good one: frame, seed, start and option stand before the "---", and
    // the eight lines after it become the eight entries checked below.
    const Case cases[] = {
        {"quiz-session 1\nframe 480x320\nseed 7\nstart 5\noption mode hearts\n---\ndown 0 1.5 2\nstep 0x1p-6\n"
         "clock 6\ntext 41c387\nsound-end\nmode classic\nbackground\nforeground\n",
         ""},
        {"", "empty file"},
        {"something else\n", ":1: not a quiz-desktop session file"},
        {"quiz-session 1\nframe 0x320\n---\n", ":2: bad frame size"},
        {"quiz-session 1\n---\ndown 0 1\n", ":3: a touch needs an id, x and y"},
        {"quiz-session 1\n---\ntext 4\n", ":3: text needs hexadecimal bytes"},
        {"quiz-session 1\n---\nstep 5\n", ":3: bad step"},
        {"quiz-session 1\n---\nmode arcade\n", ":3: mode is classic or hearts"},
        {"quiz-session 1\n---\njump\n", ":3: unknown entry"},
        {"quiz-session 1\nframe 480x320\n", "no '---' line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(file, std::ios::trunc) << c.text;
        std::string error;
        // The result is empty on a refusal, and the reason is then in error.
        auto s = desktop::readSession(file.string(), error);
        if (!*c.error) {
            ASSERT_TRUE(s) << error;
            EXPECT_EQ(s->start.frameWidth, 480);
            EXPECT_EQ(s->start.seed, 7u);
            EXPECT_EQ(s->start.options.at("mode"), "hearts");
            ASSERT_EQ(s->entries.size(), 8u);
            EXPECT_EQ(s->entries[0].kind, desktop::SessionEntry::Kind::Down);
            EXPECT_FLOAT_EQ(s->entries[0].x, 1.5f);
            // The step was written as 0x1p-6, which is 2 to the power -6, or 1/64 s. A hexadecimal
            // float carries the exact value through the text, with no decimal rounding.
            EXPECT_DOUBLE_EQ(s->entries[1].seconds, 1.0 / 64);
            // The digits 41 c3 87 are three bytes: an A and the two UTF-8 bytes of one accented
            // letter. A lone digit, as in the refused "text 4", is only half a byte.
            EXPECT_EQ(s->entries[3].text, "A\xC3\x87");
        } else {
            EXPECT_FALSE(s);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

// The first version wrote the clock a game came back at after "foreground";
// it is read as the second version writes it, before. A clock after a step
// stays where it is, and a second-version file is read as written.
TEST(SessionFile, AFirstVersionSessionGetsItsReturnClockBeforeTheForeground) {
    using K = desktop::SessionEntry::Kind;
    // There is no fixture here, so the process id keeps parallel runs apart and the test removes
    // the file itself at the end.
    const fs::path file = fs::temp_directory_path() / ("quiz-session-v1-test-" + std::to_string(::getpid()) + ".txt");
    // The same body goes under both headings, so only the version number can change the order. In
    // version 1, clock 400 moves back past the touch as well as the foreground; clock 401 follows
    // a step and stays last.
    const std::string body = "---\nbackground\nforeground\ndown 0 1 2\nclock 400\nstep 0x1p-6\nclock 401\n";
    struct Case {
        const char* heading;
        std::vector<K> kinds;
    };
    const Case cases[] = {
        {"quiz-session 1\n", {K::Background, K::Clock, K::Foreground, K::Down, K::Step, K::Clock}},
        {"quiz-session 2\n", {K::Background, K::Foreground, K::Down, K::Clock, K::Step, K::Clock}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        std::ofstream(file, std::ios::trunc) << c.heading << body;
        std::string error;
        auto s = desktop::readSession(file.string(), error);
        ASSERT_TRUE(s) << error;
        std::vector<K> kinds;
        // Only the kinds are compared, since the order of the entries is what differs between the
        // versions.
        for (const desktop::SessionEntry& e : s->entries) kinds.push_back(e.kind);
        EXPECT_EQ(kinds, c.kinds);
    }
    // An unknown higher version is refused outright instead of being read by the rules of version
    // 2.
    std::ofstream(file, std::ios::trunc) << "quiz-session 3\n" << body;
    std::string error;
    EXPECT_FALSE(desktop::readSession(file.string(), error));
    EXPECT_NE(error.find("or of a newer version"), std::string::npos) << error;
    fs::remove(file);
}

TEST(TourScript, StepsAndTheLinesItRefuses) {
    std::string error;
    auto steps = desktop::parseTourScript("# a comment\nwait 1.5\ntap a/b  # press it\ntype THE END\nshot home-1\n"
                                          "until HomeScene 3\nmode hearts\naway 60\nanswer wrong\nfinish-level\n",
                                          error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 9u);
    EXPECT_EQ((*steps)[1].text, "a/b");
    EXPECT_EQ((*steps)[1].line, 3);
    // The text to type runs to the end of the line, so the space inside it is kept.
    EXPECT_EQ((*steps)[2].text, "THE END");
    EXPECT_DOUBLE_EQ((*steps)[4].seconds, 3);
    EXPECT_EQ((*steps)[7].text, "wrong");

    const std::pair<const char*, const char*> bad[] = {
        {"wait", "line 1: wait needs one number"}, {"wait -1", "line 1"},       {"wait 1 2", "line 1"},
        {"tap", "line 1: tap needs"},              {"shot ../x", "line 1"},     {"shot", "line 1"},
        {"mode arcade", "line 1"},                 {"fly away", "unknown step 'fly'"},
        {"\n\ntype", "line 3: type needs a text"}, {"answer maybe", "line 1"},  {"until", "line 1"},
        {"race", "line 1: race needs"},            {"race a x", "line 1: race: bad"},
    };
    for (auto [text, message] : bad) {
        EXPECT_FALSE(desktop::parseTourScript(text, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << ": " << error;
    }
}

TEST(TourScript, TheShippedTourReads) {
    std::string error;
    auto steps = desktop::readTourScript(QUIZ_TOUR_SCRIPT, error);
    ASSERT_TRUE(steps) << error;
    // A lower bound, not an exact count, lets the tour be edited without changing this test, while
    // a nearly empty script still fails.
    EXPECT_GT(steps->size(), 50u);
}

}  // namespace
}  // namespace desktoptest
