#include "desktop/DesktopOptions.h"

#include <charconv>
#include <cmath>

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
    DesktopOptions o;
    bool sawAfter = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--frame") {
            if (!value(v)) return std::nullopt;
            if (!parseFrameSize(v, o.frameWidth, o.frameHeight)) {
                error = "--frame: '" + v + "' is not WIDTHxHEIGHT (1 to 16384 pixels each)";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath)) return std::nullopt;
            if (o.screenshotPath.empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
        } else if (a == "--after") {
            if (!value(v)) return std::nullopt;
            if (!parseSeconds(v, o.after)) {
                error = "--after: '" + v + "' is not a number of seconds from 0 to 3600";
                return std::nullopt;
            }
            sawAfter = true;
        } else if (a == "--screens") {
            if (!value(o.screensDir)) return std::nullopt;
            if (o.screensDir.empty()) {
                error = "--screens needs a folder";
                return std::nullopt;
            }
        } else if (a == "--data") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--autoplay") {
            o.autoPlay = true;
        } else if (a == "--assets") {
            if (!value(o.assetRoot)) return std::nullopt;
        } else if (a == "--host") {
            if (!value(o.host)) return std::nullopt;
            if (o.host != "substitute" && o.host != "jvm") {
                error = "--host: '" + o.host + "' is not substitute or jvm";
                return std::nullopt;
            }
        } else if (a == "--offscreen") {
            o.offscreen = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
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
           "                    [--host substitute|jvm]\n"
           "                    [--screenshot FILE.png | --screens DIR] [--after SECONDS]\n"
           "  --frame WxH         window size in pixels (default 960x640)\n"
           "  --offscreen         no visible window (works without a display)\n"
           "  --assets DIR        the game's asset folder (default: the build's assets/)\n"
           "  --data DIR          where the player's progress is kept (default $XDG_DATA_HOME/quiz)\n"
           "  --autoplay          the game answers its own questions\n"
           "  --demo              a small demo scene instead of the game\n"
           "  --host jvm          play through the Java host (host/java) over JNI in an embedded\n"
           "                      JVM instead of the in-process substitute host\n"
           "  --screenshot FILE   render offscreen, step 1/60 s frames for --after seconds\n"
           "                      (default 0), save the frame as a PNG and quit\n"
           "  --screens DIR       render offscreen for --after seconds (default 30) and save\n"
           "                      a PNG of every screen passed into DIR\n";
}

}  // namespace desktop
