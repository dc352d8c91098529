/*
 * Turns the text of a tour script into a list of steps, or into an error that names the first bad
 * line. readTourScript loads the file and passes its text to parseTourScript, which handles one
 * line at a time: it cuts the comment, reads the step word, then checks that step's arguments and
 * fills in its defaults. Names of screens and nodes are not looked up here, so a wrong one shows
 * only when the tour runs.
 */
#include "desktop/tour/TourScript.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace desktop {

namespace {

// Accepts a word only if all of it is a number from 0 to 36000: "2.5" passes, "12s" and "-1" do
// not. out may be overwritten even when the result is false.
bool number(const std::string& word, double& out) {
    // strtod would stop at once on an empty word with *end at the terminator, and it would pass as
    // 0.
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // strtod also reads "inf" and "nan", which the finite test turns away.
    return !*end && std::isfinite(out) && out >= 0 && out <= 36000;
}

// The name becomes part of a picture's file name, so separators and dots are refused. The cast is
// needed because isalnum is undefined for negative char values.
bool validName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

}  // namespace

std::optional<std::vector<TourStep>> parseTourScript(const std::string& text, std::string& error) {
    std::vector<TourStep> steps;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the numbers in errors and in the tour's log
        // match the script file.
        ++n;
        // The cut is made wherever a '#' stands, so a path or a text to type cannot contain one.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string word, arg, extra;
        if (!(words >> word)) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(n) + ": " + why;
            return std::nullopt;
        };
        TourStep s;
        s.line = n;
        if (word == "type") {
            // The rest of the line, spaces included.
            const size_t at = line.find("type") + 4;
            // Skips the one character after the word and keeps any further leading spaces;
            // trailing ones are dropped below. "  type ab c  " has at = 6 and gives "ab c".
            s.text = at < line.size() ? line.substr(at + 1) : "";
            while (!s.text.empty() && s.text.back() == ' ') s.text.pop_back();
            if (s.text.empty()) return fail("type needs a text");
            s.kind = TourStep::Kind::Type;
            steps.push_back(s);
            continue;
        }
        // arg stays empty when the line ends here, and the branches below rely on that to tell a
        // missing argument.
        words >> arg;
        if (word == "wait" || word == "clock" || word == "away") {
            s.kind = word == "wait" ? TourStep::Kind::Wait : word == "clock" ? TourStep::Kind::Clock : TourStep::Kind::Away;
            if (!number(arg, s.seconds) || (words >> extra)) return fail(word + " needs one number of seconds");
        } else if (word == "until") {
            s.kind = TourStep::Kind::Until;
            s.text = arg;
            // The default is set first and replaced only when a limit follows: "until menu" waits
            // 15 s, "until menu 30" waits 30.
            s.seconds = 15;
            std::string limit;
            if (arg.empty()) return fail("until needs a screen name");
            if ((words >> limit) && !number(limit, s.seconds)) return fail("until: bad number of seconds");
            if (words >> extra) return fail("until takes a screen name and seconds");
        } else if (word == "tap") {
            s.kind = TourStep::Kind::Tap;
            s.text = arg;
            if (arg.empty() || (words >> extra)) return fail("tap needs one node path");
        } else if (word == "back" || word == "repeat") {
            s.kind = word == "back" ? TourStep::Kind::Back : TourStep::Kind::Repeat;
            if (!arg.empty()) return fail(word + " takes nothing");
        } else if (word == "shot") {
            s.kind = TourStep::Kind::Shot;
            s.text = arg;
            if (!validName(arg) || (words >> extra)) return fail("shot needs a name of letters, digits, '-' and '_'");
        } else if (word == "mode") {
            s.kind = TourStep::Kind::Mode;
            s.text = arg;
            // Other modes are refused while parsing, before the tour has played a single frame.
            if ((arg != "classic" && arg != "hearts") || (words >> extra)) return fail("mode is classic or hearts");
        } else if (word == "race") {
            s.kind = TourStep::Kind::Race;
            s.text = arg;
            s.seconds = 180;
            std::string limit;
            if (arg.empty()) return fail("race needs the path of a player's button");
            if ((words >> limit) && !number(limit, s.seconds)) return fail("race: bad number of seconds");
        } else if (word == "finish-level") {
            s.kind = TourStep::Kind::FinishLevel;
            if (!arg.empty()) return fail("finish-level takes nothing");
        } else if (word == "question") {
            s.kind = TourStep::Kind::Question;
            if (!arg.empty()) return fail("question takes nothing");
        } else if (word == "answer") {
            s.kind = TourStep::Kind::Answer;
            s.text = arg.empty() ? "right" : arg;
            if ((s.text != "right" && s.text != "wrong") || (words >> extra)) return fail("answer is right or wrong");
        } else if (word == "answer-until" || word == "miss-until") {
            s.kind = word == "answer-until" ? TourStep::Kind::AnswerUntil : TourStep::Kind::MissUntil;
            s.text = arg;
            s.seconds = 200;
            std::string most;
            if (arg.empty()) return fail(word + " needs a screen name");
            // seconds carries the number of answers here. Less than 1 is refused, and the tour
            // rounds fractions, so 2.4 allows two answers.
            if ((words >> most) && (!number(most, s.seconds) || s.seconds < 1)) return fail(word + ": bad count");
        } else {
            return fail("unknown step '" + word + "'");
        }
        steps.push_back(s);
    }
    // A script without steps is not an error here; it gives an empty list, which runTour then
    // refuses for having no shot.
    return steps;
}

std::optional<std::vector<TourStep>> readTourScript(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the tour script '" + path + "'";
        return std::nullopt;
    }
    std::ostringstream all;
    all << in.rdbuf();
    auto steps = parseTourScript(all.str(), error);
    if (!steps) error = path + ": " + error;
    return steps;
}

}  // namespace desktop
