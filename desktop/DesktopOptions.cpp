/*
 * Turns the command-line words into a DesktopOptions or one error text. parseDesktopOptions builds
 * a C argv and lets getopt_long split it; each code it returns goes to applyOption, which checks
 * the value on its own and stores it. Once the words are used up, a second group of checks refuses
 * combinations that do not fit together, so the order of the options does not matter. The first
 * problem ends the parse. getopt_long keeps its state in globals, so two parses must not run at
 * the same time.
 */
#include "desktop/DesktopOptions.h"

#include <getopt.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace desktop {

namespace {

// The number must fill the whole text: for "12x" from_chars stops at the x, end falls short and
// the result is false. A number too large for an int is refused through ec.
bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Takes fractions and exponents such as "0.5" or "1e3" (1000). from_chars also reads "inf" and
// "nan", hence the isfinite test. For "4000" out is already overwritten when the range check
// returns false, so a caller must drop it then.
bool parseSeconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && out >= 0 && out <= 3600;
}

// getopt_long's codes for the options without a short form.
enum OptionCode : int {
    // Starting at 256 keeps these codes clear of every one-byte character, so none can equal 'h'
    // or the ':' and '?' that getopt_long returns for errors.
    kFrame = 256,
    kScreenshot,
    kAfter,
    kTour,
    kTourScript,
    kRecord,
    kReplay,
    kKeepData,
    kHashes,
    kData,
    kAssets,
    kMode,
    kLang,
    kReset,
    kAutoPlay,
    kOffscreen,
    kDemo,
    kStats,
    kHost,
    kSpeak,
    kAnnouncements,
};

// With a null third field getopt_long returns the fourth as the option's code. The last row, with
// its null name, marks the end of the table for getopt_long, and longName skips it.
const option kLongOptions[] = {
    {"frame", required_argument, nullptr, kFrame},
    {"screenshot", required_argument, nullptr, kScreenshot},
    {"after", required_argument, nullptr, kAfter},
    {"tour", required_argument, nullptr, kTour},
    {"tour-script", required_argument, nullptr, kTourScript},
    {"record", required_argument, nullptr, kRecord},
    {"replay", required_argument, nullptr, kReplay},
    {"keep-data", required_argument, nullptr, kKeepData},
    {"hashes", required_argument, nullptr, kHashes},
    {"mode", required_argument, nullptr, kMode},
    {"lang", required_argument, nullptr, kLang},
    {"reset", no_argument, nullptr, kReset},
    {"data", required_argument, nullptr, kData},
    {"assets", required_argument, nullptr, kAssets},
    {"autoplay", no_argument, nullptr, kAutoPlay},
    {"offscreen", no_argument, nullptr, kOffscreen},
    {"demo", no_argument, nullptr, kDemo},
    {"stats", no_argument, nullptr, kStats},
    {"host", required_argument, nullptr, kHost},
    {"speak", no_argument, nullptr, kSpeak},
    {"announcements", required_argument, nullptr, kAnnouncements},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};

// "+": stop at the first word that is not an option (it is refused below);
// ":": a missing value comes back as ':' instead of a message on stderr.
constexpr const char* kShortOptions = "+:h";

// Looks an option's name up again from its code, for error messages, so the spelling lives in the
// table alone.
const char* longName(int code) {
    for (const option& o : kLongOptions)
        if (o.name && o.val == code) return o.name;
    return "?";
}

// One option with its value (null for a flag); false with `error` set when refused.
bool applyOption(DesktopOptions& o, int code, const char* arg, bool& sawAfter, std::string& error) {
    // Flags come with a null arg, from which a std::string must not be built; they get an empty
    // text instead.
    const std::string v = arg ? arg : "";
    switch (code) {
        case kFrame:
            if (!parseFrameSize(v, o.frameWidth, o.frameHeight)) {
                error = "--frame: '" + v + "' is not WIDTHxHEIGHT (1 to 16384 pixels each)";
                return false;
            }
            // Remembered apart from the size, because --replay refuses even an explicit --frame
            // 960x640, which equals the default.
            o.frameGiven = true;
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
            // after alone cannot tell that the option was given, since --after 0 leaves it at its
            // default; the check for --screenshot needs to know.
            sawAfter = true;
            return true;
        case kTour:
        case kTourScript:
        case kRecord:
        case kReplay:
        case kKeepData:
        case kHashes: {
            if (v.empty()) {
                error = std::string("--") + longName(code) + " needs a " +
                        (code == kTour || code == kKeepData ? "folder" : "file name");
                return false;
            }
            // The last arm takes whatever code is left, here kHashes. A new case label added to
            // this group needs an arm of its own, or its value would land in hashesPath.
            std::string& target = code == kTour         ? o.tourDir
                                  : code == kTourScript ? o.tourScript
                                  : code == kRecord     ? o.recordPath
                                  : code == kReplay     ? o.replayPath
                                  : code == kKeepData   ? o.keepDataDir
                                                        : o.hashesPath;
            target = v;
            return true;
        }
        case kMode:
            if (v != "classic" && v != "hearts") {
                error = "--mode: '" + v + "' is neither classic nor hearts";
                return false;
            }
            o.mode = v;
            return true;
        case kLang:
            if (!parseLanguage(v, o.language, o.country)) {
                error = "--lang: '" + v + "' is no language code (pt, pt_BR, ptBR)";
                return false;
            }
            return true;
        case kReset: o.reset = true; return true;
        // An empty value is accepted for --data and --assets and counts as not given:
        // DesktopProgram::run then picks its default folder.
        case kData: o.dataDir = v; return true;
        case kAssets: o.assetRoot = v; return true;
        case kAutoPlay: o.autoPlay = true; return true;
        case kOffscreen: o.offscreen = true; return true;
        case kDemo: o.demo = true; return true;
        case kStats: o.stats = true; return true;
        case kHost:
            if (v != "substitute" && v != "jvm") {
                error = "--host: '" + v + "' is neither substitute nor jvm";
                return false;
            }
            o.host = v;
            return true;
        case kSpeak: o.speak = true; return true;
        case kAnnouncements:
            if (v.empty()) {
                error = "--announcements needs a file name";
                return false;
            }
            o.announcementsPath = v;
            return true;
        // Only notes the request. The scan goes on, so a bad option after --help is still an
        // error.
        case 'h': o.help = true; return true;
        // Reached when an option is in the table but has no case here.
        default: error = "unhandled option"; return false;
    }
}

}  // namespace

// The length picks the form: 2 letters are a language, 4 are language and country run together, 5
// have a '_' or '-' in the middle. The outputs are written only on success, so a refused text
// leaves the caller's values alone.
bool parseLanguage(const std::string& text, std::string& language, std::string& country) {
    auto letters = [&](size_t from, size_t n) {
        if (from + n > text.size()) return false;
        // isalpha takes only unsigned char values (or EOF); without the cast a byte above 127
        // could arrive as a negative number.
        for (size_t i = from; i < from + n; ++i)
            if (!std::isalpha(static_cast<unsigned char>(text[i]))) return false;
        return true;
    };
    std::string l, c;
    if (text.size() == 2 && letters(0, 2)) {
        l = text;
    } else if (text.size() == 4 && letters(0, 4)) {
        l = text.substr(0, 2);
        c = text.substr(2);
    } else if (text.size() == 5 && letters(0, 2) && (text[2] == '_' || text[2] == '-') && letters(3, 2)) {
        l = text.substr(0, 2);
        c = text.substr(3);
    } else {
        return false;
    }
    // Case is evened out here, so "PT-br" and "ptBR" both end as "pt" and "BR".
    for (char& ch : l) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    language = l;
    country = c;
    return true;
}

bool parseFrameSize(const std::string& text, int& width, int& height) {
    // The split is at the first x. "640x480x2" leaves "480x2" as the height, which parseInt
    // refuses because of the second x.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    // A missing side gives an empty view, which parseInt refuses. With "640x", x + 1 equals the
    // text's size, a position substr still allows.
    if (!parseInt(std::string_view(text).substr(0, x), w) || !parseInt(std::string_view(text).substr(x + 1), h))
        return false;
    // A minus sign gets through parseInt, so "-5x10" is stopped here. The caller's width and
    // height are untouched until both sides have passed.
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
    // The pointers are taken only once words is complete, because a vector that grows may move its
    // strings. words must outlive argv and stay unchanged in size during the scan.
    for (std::string& w : words) argv.push_back(w.data());
    // The closing null is not counted in argc, which comes from words.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    DesktopOptions o;
    bool sawAfter = false;
    // Keeps getopt_long from printing its own messages; the caller gets the text in error instead.
    opterr = 0;
    optind = 0;  // 0, not 1: glibc starts a fresh scan (this may run more than once)
    for (;;) {
        // Index of the word about to be scanned, kept for the error text because getopt_long moves
        // optind past it. On the first round optind is 0, which stands for word 1: for the single
        // argument "--bogus" this gives 1, and words[1] is quoted.
        const int previous = optind == 0 ? 1 : optind;
        const int code = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr);
        if (code == -1) break;
        if (code == ':') {
            // After ':' optopt holds the code of the option that lacks its value, so a final
            // "--tour" gives "--tour needs a value".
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
    // The scan stopped before the end, at a plain word or after "--". Nothing here takes
    // positional arguments, so the first one left is refused.
    if (optind < argc) {
        error = "unexpected argument '" + words[static_cast<size_t>(optind)] + "'";
        return std::nullopt;
    }
    // Stores the message and hands back nullopt, so each check below can refuse in one return.
    auto refuse = [&](const std::string& why) {
        error = why;
        return std::nullopt;
    };
    if (sawAfter && !o.screenshotMode()) return refuse("--after only goes with --screenshot");
    // Counts the modes asked for: --tour with --replay makes 0 + 1 + 1 = 2 and is refused, while
    // none or one passes.
    if ((o.screenshotMode() ? 1 : 0) + (o.tourMode() ? 1 : 0) + (o.replayMode() ? 1 : 0) > 1)
        return refuse("--screenshot, --tour and --replay do not go together");
    if (!o.tourScript.empty() && !o.tourMode()) return refuse("--tour-script only goes with --tour");
    if (o.replayMode() && o.recordMode()) return refuse("--record and --replay do not go together");
    if (!o.keepDataDir.empty() && !o.replayMode()) return refuse("--keep-data only goes with --replay");
    if (o.replayMode() && (o.frameGiven || !o.mode.empty() || !o.language.empty() || o.reset || o.autoPlay))
        return refuse("--replay takes the frame size, mode, language and player from the session");
    if (o.demo && (o.steppedMode() || o.recordMode() || o.reset)) return refuse("--demo shows the demo scene only");
    // host starts as "substitute", so both options also work when --host is not given.
    if ((o.speak || !o.announcementsPath.empty()) && o.host != "substitute")
        return refuse("--speak and --announcements go with the substitute host only");
    // Set after the checks, whatever the user gave. Replay is left out on purpose of its window:
    // without --offscreen it can be watched, and replay() then paces it.
    if (o.screenshotMode() || o.tourMode()) o.offscreen = true;
    return o;
}

// The defaults named in this text are typed by hand; a change to one in DesktopOptions, such as
// the 960x640 frame, has to be made here too.
const char* desktopUsage() {
    return "usage: quiz-desktop [OPTION]...\n"
           "Plays the quiz game in a window.\n"
           "  --frame WxH          window size in pixels (default 960x640)\n"
           "  --offscreen          no visible window (works without a display)\n"
           "  --mode classic|hearts  play in this game mode (the player keeps it)\n"
           "  --lang CODE          play in this language: pt, es_ES, ptBR ... (the player keeps it)\n"
           "  --reset              delete the player's progress first (asks for 'yes')\n"
           "  --autoplay           the game answers its own questions\n"
           "  --data DIR           where the player's progress is kept (default $XDG_DATA_HOME/quiz)\n"
           "  --assets DIR         the game's asset folder (default: the build's assets/)\n"
           "  --speak              say what a screen reader would (the question, the options, the\n"
           "                       letters typed, the verdict, the screen's name) with the espeak-ng\n"
           "                       program, if installed; F1 says the current state again\n"
           "  --host jvm           play through the Java host (host/java) over JNI in a JVM the\n"
           "                       program starts (builds with the JDK), not the substitute host\n"
           "For testers (all deterministic: stepped 1/60 s frames, a frozen clock, a seeded\n"
           "random generator, loading waited for, a new player in a temporary folder):\n"
           "  --tour DIR           play the tour script offscreen and save a PNG of every\n"
           "                       screen it shows into DIR\n"
           "  --tour-script FILE   another tour script (format: docs/desktop.md)\n"
           "  --screenshot FILE    render offscreen for --after SECONDS (default 0), save the\n"
           "                       frame as a PNG and quit\n"
           "  --record FILE        write every input, clock step and host event of the session\n"
           "  --replay FILE        play a recorded session back (same frames)\n"
           "  --keep-data DIR      after --replay, copy the player's files it left into DIR\n"
           "  --hashes FILE        write a hash of every frame's pixels\n"
           "  --announcements FILE write every announcement (see --speak) as a line of FILE\n"
           "  --demo               a small demo scene instead of the game\n"
           "  --stats              at exit, print frame times (min, median, p99, max) and fps\n"
           "  -h, --help           this text\n"
           "Values go after a space or an '=' (--frame=1280x720).\n";
}

}  // namespace desktop
