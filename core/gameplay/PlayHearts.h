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
    // What the counter's notifications do on the screen; each gets the counter's value.
    struct Handlers {
        std::function<void(int)> levelTimeUp;
        std::function<void(int)> lives;
        std::function<void(int)> timeoutFlag;
    };
    // The levels info judged: whether the question's level is now finished and
    // whether its group of three levels is complete.
    using Decided = std::function<void(bool finished, bool groupComplete)>;

    // `screen`: the play screen as a node (the bar's parent, and the layer the
    // report goes over) and as scene owner (its events); `alive`: the screen's
    // token, held weakly by every reply and notification; `level`,
    // `difficulty`: the screen's level, read whenever they are needed.
    PlayHearts(engine::Node& screen, toolkit::SceneNode& events, std::weak_ptr<void> alive, const int& level,
               const int& difficulty);

    // True in the hearts mode, read from the cached player record.
    static bool heartsMode();

    // Hearts mode, once: starts the level timer, puts the bar on the screen
    // ("onHeartsBarShown") and subscribes the handlers under `key`.
    void start(uint32_t key, Handlers handlers);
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

    // Asks the host for the levels info (owner `key`); the first reply is
    // judged ("onFinish" runs) and handed to `decided`, a further one is ignored.
    void askLevelsInfo(uint32_t key, Decided decided);
    // Pushes the level report over the screen, once; false (logged) when it cannot.
    bool showReport(bool groupComplete);
    // Replaces the running scene with the timeout scene under a fade; false
    // (logged) when it cannot be created.
    static bool replaceWithTimeoutScene();

    // The hearts bar on the screen (null in the classic mode), and whether the report was pushed.
    PlayHeartsLayer* bar() const { return bar_; }
    bool reportShown() const { return reportShown_; }

private:
    engine::Node& screen_;
    toolkit::SceneNode& events_;
    std::weak_ptr<void> alive_;
    const int& level_;
    const int& difficulty_;
    PlayHeartsLayer* bar_ = nullptr;  // owned by the node tree
    bool subscribed_ = false;
    uint32_t key_ = 0;  // the subscriptions' key
    bool levelsInfoJudged_ = false;
    bool reportShown_ = false;
};
