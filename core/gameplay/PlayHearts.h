#pragma once
// The play screen's hearts additions (hearts mode only): the level timer of
// the hearts counter while a question is on screen, the hearts bar on top of
// the screen, the counter's notifications (a level time-up, the lives, the
// timeout flag) handed to the screen, the host's levels info after a
// question (is the level over, is its group of three complete?) and the
// level report pushed over the screen when it is.
//
// Every step reads the game mode from the player record MyUser caches at the
// moment it runs; in the classic mode the timer calls do nothing.
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Node;
}
namespace toolkit {
class SceneNode;
}
class PlayHeartsLayer;

class PlayHearts {
public:
    // What the hearts additions ask of the screen.
    struct Screen {
        std::function<bool()> leaving;  // the screen is on its way out
        // Marks the screen leaving and replaces it with the timeout scene (the
        // mark drops again should that fail).
        std::function<void()> leaveForTimeout;
        std::function<void()> nextQuestion;
        std::function<void(float seconds, std::function<void()> fn)> runDelayed;
        std::function<void(int value)> levelTimeUp;  // the counter's level time-up
    };

    // `screen`: the play screen as a node (the bar's parent, and the layer the
    // report goes over) and as scene owner (its events); `alive`: the screen's
    // token, held weakly by every reply and notification; `level`,
    // `difficulty`: the screen's level, read whenever they are needed.
    PlayHearts(engine::Node& screen, toolkit::SceneNode& events, std::weak_ptr<void> alive, const int& level,
               const int& difficulty, Screen hooks);

    // True in the hearts mode, read from the cached player record.
    static bool heartsMode();

    // Hearts mode, once: starts the level timer, puts the bar on the screen
    // ("onHeartsBarShown") and subscribes to the counter under `key`: the
    // level time-up goes to the screen, the lives and the timeout flag here.
    void start(uint32_t key);
    // Removes what start subscribed (even should the record have left the
    // hearts mode since: a stale subscriber must not outlive the screen).
    void stop();

    // Stops or restarts the level timer (hearts mode only).
    void setTimerPlaying(bool playing);
    // Stops the level timer and resets it for the next question (hearts mode only).
    void stopAndResetTimer();
    // True in the hearts mode when the main timer is about to run out (below
    // 3 s): the coming timeout, not the next question, moves on.
    bool mainTimerRunningOut() const;
    void loseLife();

    // The lives: none left stops the timer and leaves for the timeout scene.
    void livesChanged(int lives);
    // The timeout flag: 1 leaves for the timeout scene.
    void timeoutFlagChanged(int flag);

    // The question is over: asks the host for the levels info (owner `key`).
    // The first reply is judged ("onFinish" runs) and 1 s later decides what
    // comes (afterLevelsInfo); a further reply is ignored.
    void endQuestion(uint32_t key);
    // A finished level pushes the level report over the screen (once; logged
    // when it cannot), otherwise the next question comes unless the screen is leaving.
    void afterLevelsInfo(bool finished, bool groupComplete);
    // Replaces the running scene with the timeout scene under a fade; false
    // (logged) when it cannot be created.
    static bool replaceWithTimeoutScene();

    // The hearts bar on the screen (null in the classic mode), and whether the report was pushed.
    PlayHeartsLayer* bar() const { return bar_; }
    bool reportShown() const { return reportShown_; }

private:
    void levelTimeUp(int value) { hooks_.levelTimeUp(value); }

    engine::Node& screen_;
    toolkit::SceneNode& events_;
    std::weak_ptr<void> alive_;
    const int& level_;
    const int& difficulty_;
    Screen hooks_;
    PlayHeartsLayer* bar_ = nullptr;  // owned by the node tree
    bool subscribed_ = false;
    uint32_t key_ = 0;  // the subscriptions' key
    bool levelsInfoJudged_ = false;
    bool reportShown_ = false;
};
