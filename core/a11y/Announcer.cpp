/*
 * Turns what happens on the screens into lines of speech and hands them to Callbacks::announce.
 * Two paths lead there: the game's calls (question, option, typed, verdict) and a per-frame check
 * that notices when another screen comes on show. They share the last question, the answer line
 * and two screen ids, so a question asked during a fade is held until its screen is visible. For
 * typed answers the answer line has to be set before the question, because the number of letters
 * is counted from it. Speech goes out through say(), which drops blank text.
 */
#include "core/a11y/Announcer.h"

#include <map>

#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/lang/Language.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/events/TwoFingerTap.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "toolkit/LayeredScene.h"

namespace {

// Together with the `this` pointer, this key identifies the scheduled check, so start() can ask
// whether it still runs and stop() can remove it.
constexpr const char* kCheckKey = "announcerScreenCheck";
// The option text the screen shows as "None of the above" in the player's language.
constexpr const char* kNoneOfTheAbove = "NONE_OF_THE_ABOVE";

// The pack's text for "#key#", its "%1" replaced by `value`.
std::string text(const std::string& key, const std::string& value = "") {
    // Only the first "%1" is filled in, and a "%1" inside `value` itself is not expanded again.
    std::string out = Language::getInstance()->string("#" + key + "#");
    if (const size_t at = out.find("%1"); at != std::string::npos) out.replace(at, 2, value);
    return out;
}

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    // An all-blank string has to leave here: substr with npos as its start would throw.
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) {
        // Empty parts are skipped so that no stray comma is left: "A", "" and "B" give "A, B".
        if (p.empty()) continue;
        if (!out.empty()) out += ", ";
        out += p;
    }
    return out;
}

// The letters (UTF-8 characters) of a line, each as its own string.
std::vector<std::string> characters(const std::string& line) {
    std::vector<std::string> out;
    for (size_t i = 0; i < line.size();) {
        size_t n = 1;
        // The cast matters where char is signed: a lead byte such as 0xC3 would be negative and
        // pass for a one-byte character. As unsigned it is at least 0xC0, so two bytes are taken.
        // A sequence cut off at the end of the line is clipped by substr, and the loop then ends.
        const auto lead = static_cast<unsigned char>(line[i]);
        if (lead >= 0xF0) n = 4;
        else if (lead >= 0xE0) n = 3;
        else if (lead >= 0xC0) n = 2;
        out.push_back(line.substr(i, n));
        i += n;
    }
    return out;
}

std::string optionText(const std::string& option) {
    return option == kNoneOfTheAbove ? text(kNoneOfTheAbove) : option;
}

// The stored answer holds "*" where the screen shows a capital C with cedilla. Going byte by byte
// is fine, since an ASCII "*" cannot occur inside a multi-byte UTF-8 character.
std::string withCedilla(const std::string& answer) {
    std::string out;
    for (char c : answer) out += c == '*' ? std::string("\xC3\x87") : std::string(1, c);
    return out;
}

// The pack key of a screen's name, by the screen's root node name; null for a node that is no screen.
const char* screenKey(const std::string& nodeName) {
    // The table also decides which pushed layers count as screens in screenOnShow(): a layer whose
    // name is added here hides the screen below it from the announcer.
    static const std::map<std::string, const char*> keys = {
        {"HomeScene", "a11y home"},         {"LevelsScene", "a11y levels"},     {"LevelsScenev2", "a11y levels"},
        {"PlayScene", "a11y play"},         {"ReportLayer", "a11y report"},     {"StoreScene", "a11y store"},
        {"CreditsScene", "a11y credits"},   {"TimeoutScene", "a11y timeout"},   {"TheEndScene", "a11y the end"},
        {"LoaderScene", "a11y loading"},    {"MultiplayerScene", "a11y multiplayer"},
        {"SettingsPopup", "a11y settings"}, {"LanguageLayer", "a11y languages"},
    };
    auto found = keys.find(nodeName);
    return found == keys.end() ? nullptr : found->second;
}

bool isPictureQuestion(const std::string& type) {
    return type == "jpg" || type == "image" || type == "croppedImage" || type == "selectFullImage";
}

}  // namespace

Announcer& Announcer::instance() {
    // Never deleted, so no destructor runs at exit while the scheduler or a listener still holds
    // the `this` captured in start().
    static Announcer* announcer = new Announcer();  // lives until the process ends
    return *announcer;
}

void Announcer::start() {
    engine::Director& director = engine::Director::instance();
    // A director reset (a test's new harness) drops the check and the listeners: made again here.
    if (started_ && director.scheduler().isScheduled(kCheckKey, this)) return;
    // The scheduled check stands for all three registrations: once it is gone, both listeners are
    // taken to be gone too and are replaced below.
    started_ = true;
    director.scheduler().schedule([this](float) { checkScreen(); }, this, 0.f, false, kCheckKey);

    auto keys = engine::EventListenerKeyboard::create();
    // Acting on the release gives one repeat for each press, however long the key is held.
    keys->onKeyReleased = [this](int keyCode, engine::Event*) {
        if (keyCode == engine::KeyCode::F1) repeat();
    };
    director.eventDispatcher().addEventListenerWithFixedPriority(keys, 1);
    keyListener_ = keys;
    gestureListener_ = director.eventDispatcher().addCustomEventListener(engine::TwoFingerTap::kEventName,
                                                                         [this](engine::EventCustom*) { repeat(); });
}

// Removes the check and both listeners but keeps the screen and question state, so a later start()
// does not name again a screen already announced.
void Announcer::stop() {
    if (!started_) return;
    started_ = false;
    engine::Director& director = engine::Director::instance();
    director.scheduler().unschedule(kCheckKey, this);
    if (keyListener_) director.eventDispatcher().removeEventListener(keyListener_.get());
    if (gestureListener_) director.eventDispatcher().removeEventListener(gestureListener_.get());
    keyListener_ = nullptr;
    gestureListener_ = nullptr;
}

void Announcer::resetForTesting() {
    stop();
    shownScreen_ = 0;
    shownName_.clear();
    questionScreen_ = 0;
    icon_ = {};
    line_.clear();
}

// ---------------------------------------------------------------- events

void Announcer::question(const engine::Node& screen, const bridge::Icon& icon) {
    // The id is kept rather than a pointer, so the screen may be destroyed without leaving a
    // dangling reference here.
    questionScreen_ = screen.objectId();
    icon_ = icon;
    // The answer line comes first (the keyboard is built before); other questions have none.
    if (!icon.answerType.empty() && icon.answerType != "write") line_.clear();
    if (engine::Node* shown = screenOnShow(); shown && shown->objectId() == questionScreen_) sayQuestion();
    // Otherwise checkScreen says it when the screen comes on show.
}

void Announcer::option(const std::string& shown) { say(optionText(shown)); }

// This is the baseline for typed(), which finds the changed letter by comparing the next line with
// it.
void Announcer::answerLine(const std::string& line) { line_ = line; }

void Announcer::typed(const std::string& line) {
    const std::vector<std::string> before = characters(line_), after = characters(line);
    // Stored before the loop because the loop returns early; the old line is already split into
    // `before`.
    line_ = line;
    // The first place where a blank was filled or emptied decides what is said. From "C__" to
    // "CA_" the second place differs and was "_", so "A" is said; the way back says that "A" was
    // deleted. One letter replaced by another is passed over.
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] == after[i]) continue;
        if (before[i] == "_") return say(after[i]);
        if (after[i] == "_") return say(text("a11y deleted", before[i]));
    }
}

void Announcer::verdict(bool right, bool heartsMode) {
    if (right) return say(text("correct"));
    // The answer comes from the icon kept by the last question(), so that call must come before
    // the verdict.
    std::string out = text("wrong answer") + ". " + text("the answer was") + " " + rightAnswer(icon_) + ".";
    if (heartsMode) out += " " + text("a11y heart lost") + ".";
    say(out);
}

void Announcer::repeat() {
    engine::Node* shown = screenOnShow();
    std::vector<std::string> lines;
    if (shown) lines.push_back(screenName(shown->name()));
    // With a named layer such as the settings on top, the ids differ and only that layer's name is
    // repeated, not the question beneath.
    if (shown && shown->objectId() == questionScreen_) {
        for (std::string& l : questionLines(icon_, line_)) lines.push_back(std::move(l));
        if (!line_.empty()) lines.push_back(text("a11y typed", spelt(line_)));
    }
    if (MyUser::getInstance()->getUser().isHeartsMode() && PlayHeartsCounter::hasInstance()) {
        PlayHeartsCounter* hearts = PlayHeartsCounter::getInstance();
        lines.push_back(text("a11y hearts", std::to_string(hearts->getCounter(PlayHeartsCounter::kLives))));
        if (hearts->isPlaying())
            lines.push_back(
                text("a11y seconds left", std::to_string(hearts->getCounter(PlayHeartsCounter::kLevelTimer))));
    }
    // One text, its parts ended like sentences.
    std::string out;
    for (const std::string& line : lines) {
        const std::string l = trimmed(line);
        if (l.empty()) continue;
        // A full stop is added only where the text so far does not end in one of ".?!": "Levels",
        // "Which?" and "A, B" become "Levels. Which? A, B". The last part is left as it is.
        if (!out.empty()) out += std::string(std::string(".?!").find(out.back()) == std::string::npos ? "." : "") + " ";
        out += l;
    }
    say(out);
}

void Announcer::checkScreen() {
    engine::Node* shown = screenOnShow();
    // A fade gives null and leaves shownScreen_ alone. Closing a named layer changes the id back,
    // so the screen below is announced again, with its question if it asked the last one.
    if (!shown || shown->objectId() == shownScreen_) return;
    shownScreen_ = shown->objectId();
    // One question screen replaces the other: its question says enough.
    if (shown->name() != shownName_) say(screenName(shown->name()));
    shownName_ = shown->name();
    if (shownScreen_ == questionScreen_) sayQuestion();
}

void Announcer::sayQuestion() {
    // Each line is a separate announcement here, whereas repeat() joins them into one.
    for (const std::string& line : questionLines(icon_, line_)) say(line);
}

void Announcer::say(const std::string& words) {
    const std::string said = trimmed(words);
    if (said.empty()) return;
    Callbacks::announce(said);
}

engine::Node* Announcer::screenOnShow() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    // While a fade runs, the running scene is the transition itself, so there is no single screen
    // to name.
    if (!scene || dynamic_cast<engine::TransitionFade*>(scene)) return nullptr;
    // The top-most layer pushed over the screen that has a name of its own (the report, the
    // settings) is on show; layers without one (a notice) leave what is under them on show.
    if (dynamic_cast<toolkit::LayeredScene*>(scene)) {
        // Children are walked from last to first to meet the top-most holder first; holders
        // without a known layer are passed over.
        const auto& children = scene->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->name() != toolkit::LayeredScene::kHolderName) continue;
            for (const engine::Ptr<engine::Node>& layer : (*it)->children())
                if (screenKey(layer->name())) return layer.get();
        }
    }
    // A name missing from the screenKey() table is still returned here; its spoken name is then
    // empty and say() drops it. The pointer is not owned, so callers use it at once and keep only
    // the id.
    if (!scene->name().empty()) return scene;
    for (const engine::Ptr<engine::Node>& child : scene->children())
        if (!child->name().empty()) return child.get();
    return nullptr;
}

// ---------------------------------------------------------------- texts

std::string Announcer::screenName(const std::string& nodeName) {
    const char* key = screenKey(nodeName);
    return key ? text(key) : "";
}

// Depends only on its arguments and the current language. An unknown question or answer type adds
// no line of its own, but a description is still included.
std::vector<std::string> Announcer::questionLines(const bridge::Icon& icon, const std::string& answerLine) {
    std::vector<std::string> lines;
    const std::string& type = icon.questionType;
    if (type == "text") {
        lines.push_back(text("a11y question", icon.questionText));
    } else if (type == "audio" || type == "audioi18n") {
        lines.push_back(icon.questionText.empty() ? text("a11y sound question")
                                                  : text("a11y sound question") + ": " + icon.questionText);
    } else if (isPictureQuestion(type)) {
        lines.push_back(text("a11y picture question"));
    }
    if (!icon.description.empty()) lines.push_back(icon.description);

    const std::string& answer = icon.answerType;
    if (answer == "select" || answer == "selectFiveOptions") {
        std::vector<std::string> options = {optionText(icon.option1), optionText(icon.option2),
                                            optionText(icon.option3), optionText(icon.option4)};
        if (answer == "selectFiveOptions") options.push_back(optionText(icon.option5));
        lines.push_back(text("a11y options", joined(options)));
    } else if (answer == "selectFiveImages" || answer == "selectFullImage") {
        lines.push_back(text("a11y picture options",
                             joined({optionText(icon.option1), optionText(icon.option2), optionText(icon.option3),
                                     optionText(icon.option4), optionText(icon.option5)})));
    } else if (answer.empty() || answer == "write") {
        // Counts the blanks still open, so a repeat after some typing gives the remaining number:
        // "C__" gives 2, "CA_" takes the one-letter text, and a full line adds nothing.
        int blanks = 0;
        for (const std::string& c : characters(answerLine)) blanks += c == "_";
        if (blanks == 1) lines.push_back(text("a11y type one letter"));
        else if (blanks > 1) lines.push_back(text("a11y type answer", std::to_string(blanks)));
    }
    return lines;
}

std::string Announcer::spelt(const std::string& line) {
    std::vector<std::string> parts;
    for (const std::string& c : characters(line)) {
        if (c == "_") parts.push_back(text("a11y blank"));
        else if (c != " ") parts.push_back(c);
    }
    return joined(parts);
}

std::string Announcer::rightAnswer(const bridge::Icon& icon) {
    // An empty answer type counts as a typed answer, as it does in question() and questionLines().
    // Typed answers are read from `answer`, chosen ones from `rightOption`.
    if (icon.answerType.empty() || icon.answerType == "write") return withCedilla(icon.answer);
    return optionText(icon.rightOption);
}
