// PlayScene: judging a typed answer or a chosen option, reporting it to the
// host, and the classic-mode right / wrong feedback.
#include <string>

#include "core/bridge/Callbacks.h"
#include "core/gameplay/PlayScene.h"
#include "toolkit/SceneAudio.h"

namespace {

constexpr float kFeedbackSeconds = 1.f;

// The answer line shows the real letter "Ç"; answers store it as "*".
std::string withStarForCedilla(const std::string& text) {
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

void PlayScene::checkAnswer(const std::string& typed) {
    if (popupOpen || leaving || judged_) return;
    if (typed.find('_') != std::string::npos) return;  // not complete yet
    const std::string normalised = withStarForCedilla(typed);
    runEvent("onTypingAnswer");
    if (heartsMode()) stopAndResetLevelTimer();
    judged_ = true;

    reportVerdict(normalised == icon.answer);
}

void PlayScene::checkSelectedOption(const std::string& description) {
    if (popupOpen || leaving || judged_) return;
    if (heartsMode()) stopAndResetLevelTimer();
    judged_ = true;
    reportVerdict(options_.choose(description));
}

void PlayScene::reportVerdict(bool right) {
    // A wrong answer counts as an attempt before the host hears of it.
    if (!right) ++icon.wrongAttempts;
    Callbacks::answer(right ? "correct" : "wrong", icon.id, icon.wrongAttempts, icon.userCredits, _autoPlayMode);
    if (heartsMode())
        resetSceneV2();
    else if (right)
        showRight();
    else
        showWrong();
}

void PlayScene::showRight() {
    toolkit::SceneAudio::playSound("right");
    runEvent("onRight");
    if (engine::Node* popup = child("popupRight")) popup->setVisible(true);
    runDelayed(kFeedbackSeconds, [this] { resetScene(true); });
}

void PlayScene::showWrong() {
    toolkit::SceneAudio::playSound("wrong");
    showRightAnswer();
    if (engine::Node* popup = child("popupWrong")) popup->setVisible(true);
    runEvent("onWrong");
    runDelayed(kFeedbackSeconds, [this] { resetScene(false); });
}
