// quiz-desktop: the quiz game in a desktop window (or offscreen, for screenshots).
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/DesktopOptions.h"
#include "desktop/DesktopProgram.h"
#include "desktop/GameWiring.h"
#ifdef QUIZ_HAVE_JVM_HOST
#include "desktop/jvm/JvmWiring.h"
#endif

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
    desktop::HostStarter host;
    if (options->host == "jvm") {
#ifdef QUIZ_HAVE_JVM_HOST
        host = desktop::jvmHostStarter();
#else
        std::fprintf(stderr, "quiz-desktop: this build has no Java host (it was configured without the JDK)\n");
        return 2;
#endif
    }
    desktop::GameWiring wiring = options->demo ? desktop::demoWiring() : desktop::gameWiring(*options, host);
    return desktop::DesktopProgram::run(*options, std::move(wiring));
}
