#include "desktop/DesktopOptions.h"

#include <getopt.h>

#include <charconv>
#include <cmath>
#include <string_view>

namespace desktop {

namespace {

bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseSeconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && out >= 0 && out <= 3600;
}

// getopt_long's codes for the options without a short form.
enum OptionCode : int {
    kFrame = 256,
    kScreenshot,
    kAfter,
    kScreens,
    kData,
    kAssets,
    kAutoPlay,
    kOffscreen,
    kDemo,
};

const option kLongOptions[] = {
    {"frame", required_argument, nullptr, kFrame},
    {"screenshot", required_argument, nullptr, kScreenshot},
    {"after", required_argument, nullptr, kAfter},
    {"screens", required_argument, nullptr, kScreens},
    {"data", required_argument, nullptr, kData},
    {"assets", required_argument, nullptr, kAssets},
    {"autoplay", no_argument, nullptr, kAutoPlay},
    {"offscreen", no_argument, nullptr, kOffscreen},
    {"demo", no_argument, nullptr, kDemo},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};

// "+": stop at the first word that is not an option (it is refused below);
// ":": a missing value comes back as ':' instead of a message on stderr.
constexpr const char* kShortOptions = "+:h";

const char* longName(int code) {
    for (const option& o : kLongOptions)
        if (o.name && o.val == code) return o.name;
    return "?";
}

// One option with its value (null for a flag); false with `error` set when refused.
bool applyOption(DesktopOptions& o, int code, const char* arg, bool& sawAfter, std::string& error) {
    const std::string v = arg ? arg : "";
    switch (code) {
        case kFrame:
            if (!parseFrameSize(v, o.frameWidth, o.frameHeight)) {
                error = "--frame: '" + v + "' is not WIDTHxHEIGHT (1 to 16384 pixels each)";
                return false;
            }
            return true;
        case kScreenshot:
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            o.screenshotPath = v;
            return true;
        case kAfter:
            if (!parseSeconds(v, o.after)) {
                error = "--after: '" + v + "' is not a number of seconds from 0 to 3600";
                return false;
            }
            sawAfter = true;
            return true;
        case kScreens:
            if (v.empty()) {
                error = "--screens needs a folder";
                return false;
            }
            o.screensDir = v;
            return true;
        case kData: o.dataDir = v; return true;
        case kAssets: o.assetRoot = v; return true;
        case kAutoPlay: o.autoPlay = true; return true;
        case kOffscreen: o.offscreen = true; return true;
        case kDemo: o.demo = true; return true;
        case 'h': o.help = true; return true;
        default: error = "unhandled option"; return false;
    }
}

}  // namespace

bool parseFrameSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseInt(std::string_view(text).substr(0, x), w) || !parseInt(std::string_view(text).substr(x + 1), h))
        return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& args, std::string& error) {
    // getopt_long wants a C argv: the program name, the words, a null.
    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    words.emplace_back("quiz-desktop");
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    DesktopOptions o;
    bool sawAfter = false;
    opterr = 0;
    optind = 0;  // 0, not 1: glibc starts a fresh scan (this may run more than once)
    for (;;) {
        const int previous = optind == 0 ? 1 : optind;
        const int code = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr);
        if (code == -1) break;
        if (code == ':') {
            error = std::string("--") + longName(optopt) + " needs a value";
            return std::nullopt;
        }
        if (code == '?') {
            const std::string word = previous < argc ? words[static_cast<size_t>(previous)] : "";
            error = optopt ? "unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'"
                           : "unknown or ambiguous option '" + word + "'";
            return std::nullopt;
        }
        if (!applyOption(o, code, optarg, sawAfter, error)) return std::nullopt;
    }
    if (optind < argc) {
        error = "unexpected argument '" + words[static_cast<size_t>(optind)] + "'";
        return std::nullopt;
    }
    if (sawAfter && !o.steppedMode()) {
        error = "--after only goes with --screenshot or --screens";
        return std::nullopt;
    }
    if (o.screenshotMode() && o.tourMode()) {
        error = "--screenshot and --screens do not go together";
        return std::nullopt;
    }
    if (o.tourMode() && !sawAfter) o.after = 30;
    if (o.steppedMode()) o.offscreen = true;
    return o;
}

const char* desktopUsage() {
    return "usage: quiz-desktop [--frame WxH] [--offscreen] [--assets DIR] [--data DIR] [--autoplay] [--demo]\n"
           "                    [--screenshot FILE.png | --screens DIR] [--after SECONDS]\n"
           "  --frame WxH         window size in pixels (default 960x640)\n"
           "  --offscreen         no visible window (works without a display)\n"
           "  --assets DIR        the game's asset folder (default: the build's assets/)\n"
           "  --data DIR          where the player's progress is kept (default $XDG_DATA_HOME/quiz)\n"
           "  --autoplay          the game answers its own questions\n"
           "  --demo              a small demo scene instead of the game\n"
           "  --screenshot FILE   render offscreen, step 1/60 s frames for --after seconds\n"
           "                      (default 0), save the frame as a PNG and quit\n"
           "  --screens DIR       render offscreen for --after seconds (default 30) and save\n"
           "                      a PNG of every screen passed into DIR\n"
           "  -h, --help          this text\n"
           "Values go after a space or an '=' (--frame=1280x720).\n";
}

}  // namespace desktop
