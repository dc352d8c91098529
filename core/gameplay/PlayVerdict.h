#pragma once
// The play screen's verdict: judges a typed answer or a chosen option once,
// tells the host, and shows the feedback ("popupRight", or "popupWrong" with
// the right answer and the marks on the options). After the first verdict
// (or a time-up or a skip, which close the question too) further answers are
// ignored until the screen moves on.
#include <functional>
#include <string>

#include "core/bridge/Icon.h"

namespace toolkit {
class SceneNode;
}
class PlayOptions;

class PlayVerdict {
public:
    // The classic mode's feedback window before the screen moves on.
    static constexpr float kFeedbackSeconds = 1.f;

    // What a verdict asks of the screen.
    struct Hooks {
        std::function<bool()> heartsMode;
        // Hearts mode: stops the level timer and resets it for the next question.
        std::function<void()> stopLevelTimer;
        // Hearts mode: the question is over, the levels info decides what comes.
        std::function<void()> endHeartsQuestion;
        // Classic mode: after the feedback window, the next question (`next`:
        // the question counts as answered) or the same again.
        std::function<void(bool next)> moveOnAfterFeedback;
    };

    // `screen`: where the popups are found and the events run; `icon`: the
    // question on screen (its wrong attempts are counted here); `options`:
    // the screen's options, which judge a chosen option and mark the answers;
    // `autoPlay`: told to the host with each verdict.
    PlayVerdict(toolkit::SceneNode& screen, bridge::Icon& icon, PlayOptions& options, const bool& autoPlay,
                Hooks hooks);

    // True once the question is closed: judged, timed out or skipped.
    bool judged() const { return judged_; }
    // Closes the question without a verdict (a time-up, a skip).
    void close() { judged_ = true; }

    // A typed line: judged once it is complete (no "_" left).
    void judgeTyped(const std::string& typed);
    // The option of that name ("answerOption" + N) was chosen.
    void judgeOption(const std::string& optionName);

    // Classic mode: "right" and "popupRight", then the next question.
    void showRight();
    // Classic mode: "wrong" and the wrong-answer popup, then the same question again.
    void showWrong();
    // "popupWrong" with its cross, the words and the right answer, and the
    // marks on the options (both modes).
    void showWrongAnswerPopup();

private:
    void report(bool right);

    toolkit::SceneNode& screen_;
    bridge::Icon& icon_;
    PlayOptions& options_;
    const bool& autoPlay_;
    Hooks hooks_;
    bool judged_ = false;
};
