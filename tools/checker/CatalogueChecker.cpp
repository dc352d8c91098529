/*
 * Loads a catalogue and turns whatever would go wrong in play into findings, each with a path,
 * line and rule. The loader's own problems come first; if the catalogue is not usable the check
 * ends there. After that it gathers the characters that typed answers need and compares them with
 * the keyboard atlas at each density, then decodes pictures and sounds, and last does the
 * arithmetic on question counts and level time. File access goes through the probe, and results
 * are only added to the shared findings.
 */
#include "CatalogueChecker.h"

#include <set>

#include "engine/base/Log.h"
#include "host/Catalogue.h"

namespace checker {

namespace {

// Without suffix and extension; the density loop adds both.
const char* const kKeyboardAtlas = "app assets/images/playScreen/keyboard";
// The keyboard's filler keys (see the typing keyboard): their frames are needed by every answer.
const char* const kFillerLetters = "BCDFGHJKLMNPQRSTVXZDFTSHJLMN";
const char* const kFillerDigits = "9876543210987654321098764320";
// Characters an answer may contain without needing a key frame.
const std::string kSeparators = " '-.";

// The frame a key character shows: "*" is the key "Ç".
std::string keyFrame(char c) { return c == '*' ? "Ç.png" : std::string(1, c) + ".png"; }

// The question types that have a picture file named after the question's id.
bool usesPicture(const std::string& t) {
    return t == "jpg" || t == "image" || t == "croppedImage" || t == "selectFullImage";
}

}  // namespace

void CatalogueChecker::check(const std::string& path, const std::string& assetRoot) {
    host::Catalogue c;
    {
        engine::LogCapture quiet;  // every problem is reported below, with its rule
        c = host::Catalogue::load(path, assetRoot);
    }
    for (const host::Catalogue::Problem& p : c.problems())
        findings_.add({path, p.line, p.rule, p.message, p.error});
    // The later checks rely on the questions and settings of a usable catalogue. Problems already
    // recorded above are kept.
    if (!c.ok()) return;

    // Typed answers: a key frame for every key character, at every density.
    struct Use {
        int line;
        std::string answer;
    };
    // Holding one use per character limits the report to one finding per character and density,
    // however many answers share the letter. try_emplace leaves an existing entry alone, which is
    // what keeps the first use.
    std::map<char, Use> firstUse;  // key character -> the first answer that needs it
    auto need = [&](const std::string& answer, int line) {
        for (char ch : answer)
            if (kSeparators.find(ch) == std::string::npos) firstUse.try_emplace(ch, Use{line, answer});
    };
    for (const char* fillers : {kFillerLetters, kFillerDigits})
        for (const char* f = fillers; *f; ++f) firstUse.try_emplace(*f, Use{0, "the keyboard's filler keys"});
    for (const host::Catalogue::Question& q : c.questions()) {
        if (q.icon.answerType != "write") continue;
        need(q.icon.answer, q.line);
        for (const host::Catalogue::Translation& t : q.translations) {
            // A translation without its own answer adds no characters.
            auto a = t.texts.find("answer");
            if (a != t.texts.end()) need(a->second, t.line);
        }
    }
    for (const std::string& suffix : AssetProbe::densities()) {
        bool readable = false;
        const std::set<std::string>& frames = probe_.atlasFrames(kKeyboardAtlas, suffix, &readable);
        const std::string atlas = std::string(kKeyboardAtlas) + suffix + ".plist";
        if (!readable) {
            findings_.error(path, 0, "C17", "the keyboard atlas \"" + atlas + "\" cannot be read");
            // Skips the frame check for this density; the set is empty here, so otherwise each
            // needed key would be reported as well.
            continue;
        }
        for (const auto& [ch, use] : firstUse)
            if (!frames.count(keyFrame(ch)))
                findings_.error(path, use.line, "C17",
                                "the key '" + std::string(ch == '*' ? "Ç" : std::string(1, ch)) + "' of " +
                                    (use.line ? "answer \"" + use.answer + "\"" : use.answer) + " has no frame \"" +
                                    keyFrame(ch) + "\" in \"" + atlas + "\"");
    }

    // Pictures, option pictures and sounds decode.
    for (const host::Catalogue::Question& q : c.questions()) {
        const bridge::Icon& i = q.icon;
        const std::string id = std::to_string(i.id);
        if (usesPicture(i.questionType)) {
            // Only "jpg" questions use a .jpg file; the other picture types use .png. Question 12
            // gives "app assets/icons/12.jpg" or "app assets/icons/12.png".
            const std::string file = "app assets/icons/" + id + (i.questionType == "jpg" ? ".jpg" : ".png");
            const std::string why = probe_.pictureProblem(file);
            if (!why.empty()) findings_.error(path, q.line, "C12", "picture \"" + file + "\" " + why);
        }
        if (i.answerType == "selectFiveImages" || i.answerType == "selectFullImage")
            for (const std::string* o : {&i.option1, &i.option2, &i.option3, &i.option4, &i.option5}) {
                const std::string file = "app assets/icons/opts/" + id + "-" + *o + ".png";
                const std::string why = probe_.pictureProblem(file);
                if (!why.empty()) findings_.error(path, q.line, "C13", "option picture \"" + file + "\" " + why);
            }
        // Both audio types share one sound file per question id, so there is one check whatever
        // the translations.
        if (i.questionType == "audio" || i.questionType == "audioi18n") {
            const std::string file = "host assets/sounds/" + id + ".ogg";
            const std::string why = probe_.soundProblem(file);
            if (!why.empty()) findings_.error(path, q.line, "C14", "sound \"" + file + "\" " + why);
        }
    }

    // Enough questions.
    const int total = static_cast<int>(c.questions().size());
    if (total < kMinimumQuestions)
        findings_.error(path, 0, "C18",
                        std::to_string(total) + " usable questions: the game needs at least " +
                            std::to_string(kMinimumQuestions) +
                            " (with fewer the host's catalogue counts as not ready and the game waits for ever)");
    const int perLevel = c.iconsPerLevel();
    const int perEntry = perLevel * 3;  // a hearts-mode list entry: one level per difficulty
    // With 50 per level an entry is 150 questions. 320 questions leave 20 over: the last level is
    // (320 + 49) / 50 = 7 and holds 320 - 300 = 20, an error asking for 30 more. 350 questions
    // fill level 7 exactly, so only the entry is short, with 50 / 50 = 1 of its 3 levels, and that
    // is a warning. 300 questions divide evenly and report nothing.
    if (total > 0 && total % perEntry != 0) {
        const int lastLevel = (total + perLevel - 1) / perLevel;
        const int inLast = total - (lastLevel - 1) * perLevel;
        if (inLast < perLevel)
            findings_.error(path, 0, "C18",
                            "hearts mode: level " + std::to_string(lastLevel) + " has " + std::to_string(inLast) +
                                " of its " + std::to_string(perLevel) +
                                " questions and can never be completed; add " + std::to_string(perLevel - inLast) +
                                " or set iconsPerLevel");
        else
            findings_.warning(path, 0, "C18",
                              "hearts mode: the last list entry has " + std::to_string(total % perEntry / perLevel) +
                                  " of its 3 levels (one per difficulty)");
    }
    // A level time of 60 passes and 62 gives the warning; it is not an error, so the catalogue
    // remains usable.
    if (c.levelTime() % 4 != 0)
        findings_.warning(path, 0, "C2",
                          "levelTime " + std::to_string(c.levelTime()) +
                              " is not a multiple of 4: some difficulty misses its ten-second warning");
}

}  // namespace checker
