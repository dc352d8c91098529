// One copy of the program on one data folder: a second copy is refused with
// a message and leaves the player's files alone, so nothing is served or paid twice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "desktop/DataFolderLock.h"

namespace desktoptest {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id gives parallel test processes a folder each. An id can come round again,
        // so whatever an earlier run left under the same name is removed first.
        dir = fs::temp_directory_path() / ("quiz-lock-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // The locked folder sits one level down, so the log and the screenshot can go beside it
        // rather than into it.
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(DataFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    // The optional lets reset() give up the lock in mid-test, while the second holder below goes
    // at its closing brace.
    std::optional<desktop::DataFolderLock> first(std::in_place, (dir / "data").string());
    ASSERT_TRUE(first->held()) << first->problem();
    {
        desktop::DataFolderLock second((dir / "data").string());
        EXPECT_FALSE(second.held());
        EXPECT_NE(second.problem().find("another copy of the game is running on the data folder"), std::string::npos)
            << second.problem();
    }
    first.reset();
    desktop::DataFolderLock third((dir / "data").string());
    EXPECT_TRUE(third.held()) << third.problem();
}

TEST_F(DataFolderLockTest, TheProgramStopsOnAFolderAnotherCopyHolds) {
    desktop::DataFolderLock running((dir / "data").string());
    ASSERT_TRUE(running.held());
    // Paths stand in single quotes for the shell, and both output streams land in one log. Leak
    // detection is off so that a leak report can't replace the exit status under test.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                std::string(QUIZ_DESKTOP_PROGRAM) + "' --data '" + (dir / "data").string() +
                                "' --screenshot '" + (dir / "shot.png").string() + "' > '" + (dir / "log").string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "log");
    std::ostringstream log;
    log << in.rdbuf();
    // std::system returns a wait status, so the exit code can be read from it only after a normal
    // exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << log.str();
    EXPECT_NE(log.str().find("quiz-desktop: another copy of the game is running on the data folder"),
              std::string::npos)
        << log.str();
    EXPECT_FALSE(fs::exists(dir / "data" / "host.sqlite")) << "the second copy opened nothing";
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

}  // namespace
}  // namespace desktoptest
