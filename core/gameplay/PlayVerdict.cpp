/*
 * Closes a question on its first complete typed line or chosen option, then turns that answer into
 * a report to the host and feedback on screen. Both judging entries set judged_ before calling
 * report, which tells the host first and then shows the classic feedback or, in hearts mode, hands
 * over through endHeartsQuestion. The mode is asked from its hook at each step, not stored.
 */
#include "core/gameplay/PlayVerdict.h"

#include <utility>

#include "core/a11y/Announcer.h"
#include "core/bridge/Callbacks.h"
#include "core/gameplay/PlayOptions.h"
#include "toolkit/SceneAudio.h"
#include "toolkit/SceneNode.h"

namespace {

// The answer line shows the real letter "Ç"; answers store it as "*".
std::string withStarForCedilla(const std::string& text) {
    // In UTF-8 "Ç" is the two bytes C3 87, so both are consumed for one "*": "FAÇA" (five bytes)
    // becomes "FA*A" (four).
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\xC3' && i + 1 < text.size() && text[i + 1] == '\x87') {
            out += '*';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// The screen, icon, options and auto-play flag are kept as references, so they must outlive this
// object; a temporary bool would dangle.
PlayVerdict::PlayVerdict(toolkit::SceneNode& screen, bridge::Icon& icon, PlayOptions& options, const bool& autoPlay,
                         Hooks hooks)
    : screen_(screen), icon_(icon), options_(options), autoPlay_(autoPlay), hooks_(std::move(hooks)) {}

void PlayVerdict::judgeTyped(const std::string& typed) {
    if (judged_) return;
    if (typed.find('_') != std::string::npos) return;  // not complete yet
    const std::string normalised = withStarForCedilla(typed);
    screen_.runEvent("onTypingAnswer");
    if (hooks_.heartsMode()) hooks_.stopLevelTimer();
    judged_ = true;
    report(normalised == icon_.answer);
}

void PlayVerdict::judgeOption(const std::string& optionName) {
    if (judged_) return;
    if (hooks_.heartsMode()) hooks_.stopLevelTimer();
    judged_ = true;
    report(options_.choose(optionName));
}

void PlayVerdict::report(bool right) {
    // A wrong answer counts as an attempt before the host hears of it.
    if (!right) ++icon_.wrongAttempts;
    Callbacks::answer(right ? "correct" : "wrong", icon_.id, icon_.wrongAttempts, icon_.userCredits, autoPlay_);
    Announcer::instance().verdict(right, hooks_.heartsMode());
    if (hooks_.heartsMode()) {
        // The lost heart is not the only sign: the wrong answer says so, with its mark.
        if (!right) showWrongAnswerPopup();
        hooks_.endHeartsQuestion();
    } else if (right)
        showRight();
    else
        showWrong();
}

void PlayVerdict::showRight() {
    toolkit::SceneAudio::playSound("right");
    screen_.runEvent("onRight");
    if (engine::Node* popup = screen_.childByPath("popupRight")) popup->setVisible(true);
    hooks_.moveOnAfterFeedback(true);
}

void PlayVerdict::showWrong() {
    toolkit::SceneAudio::playSound("wrong");
    showWrongAnswerPopup();
    hooks_.moveOnAfterFeedback(false);
}

// Neither plays a sound nor moves the screen on: showWrong adds both, while in hearts mode report
// calls endHeartsQuestion afterwards.
void PlayVerdict::showWrongAnswerPopup() {
    options_.showRightAnswer(icon_);
    if (engine::Node* popup = screen_.childByPath("popupWrong")) popup->setVisible(true);
    screen_.runEvent("onWrong");
    if (engine::Node* options = screen_.childByPath("answerTypeSelectHolder"); options && options->isVisible())
        screen_.runEvent("onWrongBesideOptions");
}
