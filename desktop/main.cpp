// quiz-desktop: the quiz game in a desktop window (or offscreen, for screenshots).
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/AssetFolderCheck.h"
#include "desktop/DesktopOptions.h"
#include "desktop/DesktopProgram.h"
#include "desktop/GameWiring.h"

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
    if (!options->demo && !options->assetRoot.empty()) {
        const std::string problem = desktop::assetFolderProblem(options->assetRoot);
        if (!problem.empty()) {
            std::fprintf(stderr, "quiz-desktop: %s\n", problem.c_str());
            return 1;
        }
    }
    desktop::GameWiring wiring = options->demo ? desktop::demoWiring() : desktop::gameWiring(*options);
    return desktop::DesktopProgram::run(*options, std::move(wiring));
}
