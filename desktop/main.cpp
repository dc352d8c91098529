// quiz-desktop: the quiz game in a desktop window (or offscreen, for tours,
// screenshots and replays).
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "desktop/AssetFolderCheck.h"
#include "desktop/DataFolderLock.h"
#include "desktop/DesktopOptions.h"
#include "desktop/DesktopProgram.h"
#include "desktop/GameWiring.h"
#ifdef QUIZ_HAVE_JVM_HOST
#include "desktop/jvm/JvmWiring.h"
#endif
#include "desktop/PlayerData.h"
#include "desktop/session/SessionFile.h"

namespace {

// What a replay starts from: the recorded frame size and player options.
void takeSessionOptions(desktop::DesktopOptions& o, const desktop::RecordedSession& s) {
    o.frameWidth = s.start.frameWidth;
    o.frameHeight = s.start.frameHeight;
    // An option the session does not name leaves the value from the command line in place.
    if (auto it = s.start.options.find("mode"); it != s.start.options.end()) o.mode = it->second;
    if (auto it = s.start.options.find("lang"); it != s.start.options.end())
        desktop::parseLanguage(it->second, o.language, o.country);
}

// A recording keeps the player's files as they were at its start beside it.
std::string startFolderOf(const std::string& sessionPath) { return sessionPath + ".start"; }

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = desktop::parseDesktopOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "quiz-desktop: %s\n%s", error.c_str(), desktop::desktopUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(desktop::desktopUsage(), stdout);
        return 0;
    }
    if (options->demo) return desktop::DesktopProgram::run(*options, desktop::demoWiring());
    desktop::HostStarter host;  // empty: the substitute host
    if (options->host == "jvm") {
#ifdef QUIZ_HAVE_JVM_HOST
        host = desktop::jvmHostStarter();
#else
        std::fprintf(stderr, "quiz-desktop: this build has no Java host (it was configured without the JDK)\n");
        return 2;
#endif
    }
    if (!options->assetRoot.empty()) {
        const std::string problem = desktop::assetFolderProblem(options->assetRoot);
        if (!problem.empty()) {
            std::fprintf(stderr, "quiz-desktop: %s\n", problem.c_str());
            return 1;
        }
    }

    std::optional<desktop::RecordedSession> session;
    if (options->replayMode()) {
        session = desktop::readSession(options->replayPath, error);
        if (!session) {
            std::fprintf(stderr, "quiz-desktop: %s\n", error.c_str());
            return 2;
        }
        takeSessionOptions(*options, *session);
    }

    // Tours, screenshots and replays play a player of their own in a
    // temporary folder, so that every run starts the same.
    std::optional<desktop::TemporaryFolder> scratch;
    if (options->steppedMode() && (options->dataDir.empty() || options->replayMode())) {
        scratch.emplace();
        if (scratch->path().empty()) return 1;
        options->dataDir = scratch->path();
        std::error_code ec;
        if (session && std::filesystem::is_directory(startFolderOf(options->replayPath), ec) &&
            !desktop::copyPlayerData(startFolderOf(options->replayPath), options->dataDir))
            return 1;
    }
    if (options->dataDir.empty()) options->dataDir = desktop::DesktopProgram::userDataDir();
    std::error_code ec;
    std::filesystem::create_directories(options->dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "quiz-desktop: cannot create '%s' (%s)\n", options->dataDir.c_str(), ec.message().c_str());
        return 1;
    }

    // One copy on one data folder: a second one would serve the same questions and charge twice.
    const desktop::DataFolderLock folderLock(options->dataDir);
    if (!folderLock.held()) {
        std::fprintf(stderr, "quiz-desktop: %s\n", folderLock.problem().c_str());
        return 1;
    }

    if (options->reset && !desktop::resetPlayerData(options->dataDir, std::cin, std::cout)) return 1;
    if (options->recordMode() && !desktop::copyPlayerData(options->dataDir, startFolderOf(options->recordPath)))
        return 1;

    const int code =
        desktop::DesktopProgram::run(*options, desktop::gameWiring(*options, host), session ? &*session : nullptr);
    // A replay's folder goes with it; --keep-data keeps a copy of what the player was left with.
    if (!options->keepDataDir.empty()) {
        if (!desktop::copyPlayerData(options->dataDir, options->keepDataDir)) return code == 0 ? 1 : code;
        std::fprintf(stderr, "quiz-desktop: the player's files after the replay are in '%s'\n",
                     options->keepDataDir.c_str());
    }
    return code;
}
