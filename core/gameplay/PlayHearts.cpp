/*
 * Ties a question on screen to the shared hearts counter and decides what follows it. start() runs
 * the timer, shows the bar and subscribes; from then on the counter's notifications either reach
 * the screen's hooks directly or make it leave for the timeout scene. endQuestion() takes the
 * other path: it asks for the levels info, judges the level and its group, and after a delay
 * afterLevelsInfo() moves to the next question or pushes the report. Replies and notifications
 * lock the screen's token before touching this object, and stop() must be called to undo the
 * subscriptions.
 */
#include "core/gameplay/PlayHearts.h"

#include <utility>

#include "core/app/Navigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/hearts/PlayHeartsLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "toolkit/LayeredScene.h"
#include "toolkit/SceneNode.h"

namespace {

constexpr float kFadeSeconds = 1.f;
constexpr float kFinishDelaySeconds = 1.f;
constexpr float kHeartsBarX = 240.f;
constexpr float kHeartsBarY = 280.f;
constexpr int kHeartsBarZ = 10;
constexpr float kReportGlobalZ = 2.f;
constexpr int kMainTimerMinimum = 3;  // below it the coming timeout moves on

// The count the levels info holds for a level position; a missing one counts
// as nothing answered.
int answeredIn(const bridge::LevelsInfo& info, int position) {
    auto it = info.find(position);
    if (it != info.end()) return it->second;
    engine::log("PlayScene: the levels info has no value for level position %d; it counts as 0", position);
    return 0;
}

}  // namespace

// Level and difficulty are kept as references, so later changes by the screen are seen here; both
// variables must outlive this object.
PlayHearts::PlayHearts(engine::Node& screen, toolkit::SceneNode& events, std::weak_ptr<void> alive,
                       const int& level, const int& difficulty, Screen hooks)
    : screen_(screen),
      events_(events),
      alive_(std::move(alive)),
      level_(level),
      difficulty_(difficulty),
      hooks_(std::move(hooks)) {}

bool PlayHearts::heartsMode() { return MyUser::getInstance()->getUser().isHeartsMode(); }

void PlayHearts::start(uint32_t key) {
    // The subscribed flag makes a second start do nothing until stop() clears it, so no handler is
    // added twice.
    if (!heartsMode() || subscribed_) return;
    PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
    counter->setPlaying(true, level_, difficulty_);

    PlayHeartsLayer::_screen = "play";
    if (engine::Ptr<PlayHeartsLayer> bar = PlayHeartsLayer::create()) {
        bar->placeOn(screen_, {kHeartsBarX, kHeartsBarY});
        screen_.addChild(bar, kHeartsBarZ);
        bar_ = bar.get();
        events_.runEvent("onHeartsBarShown");
    } else {
        engine::log("PlayScene: the hearts bar cannot be created; the question goes on without it");
    }

    // Subscribers hold the screen weakly: a delivery under way while the
    // screen goes reaches nothing.
    key_ = key;
    // Wraps a member function as an observer callback. The raw `this` is used only once the token
    // is locked, and the lock is held until the handler returns.
    const auto guarded = [this](void (PlayHearts::*handler)(int)) {
        return [this, weak = alive_, handler](int value) {
            if (auto alive = weak.lock()) (this->*handler)(value);
        };
    };
    // One key serves all three observers. stop() removes by the same value, so it has to come from
    // key_ in both places.
    const int k = static_cast<int>(key_);
    counter->observer(PlayHeartsCounter::kLevelTimeUp).add(k, guarded(&PlayHearts::levelTimeUp));
    counter->observer(PlayHeartsCounter::kLives).add(k, guarded(&PlayHearts::livesChanged));
    counter->observer(PlayHeartsCounter::kTimeoutFlag).add(k, guarded(&PlayHearts::timeoutFlagChanged));
    subscribed_ = true;
}

void PlayHearts::stop() {
    // Safe to call without a start, or twice: the flag is cleared before anything is removed. The
    // bar stays in the node tree and the timer is not paused here.
    if (!subscribed_) return;
    subscribed_ = false;
    // With no counter left there is nothing to unsubscribe from, and getInstance() is not called
    // needlessly while things are being torn down.
    if (!PlayHeartsCounter::hasInstance()) return;
    PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
    const int k = static_cast<int>(key_);
    counter->observer(PlayHeartsCounter::kLevelTimeUp).remove(k);
    counter->observer(PlayHeartsCounter::kLives).remove(k);
    counter->observer(PlayHeartsCounter::kTimeoutFlag).remove(k);
}

void PlayHearts::setTimerPlaying(bool playing) {
    if (!heartsMode()) return;
    PlayHeartsCounter::getInstance()->setPlaying(playing, level_, difficulty_);
}

void PlayHearts::stopAndResetTimer() {
    if (!heartsMode()) return;
    PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
    counter->setPlaying(false, level_, difficulty_);
    counter->resetLevelCounter();
}

bool PlayHearts::mainTimerRunningOut() const {
    if (!heartsMode()) return false;
    // The comparison is strict: a main timer at 2 counts as running out, one at 3 does not.
    return PlayHeartsCounter::getInstance()->getCounter(PlayHeartsCounter::kMainTimer) < kMainTimerMinimum;
}

void PlayHearts::loseLife() { PlayHeartsCounter::getInstance()->loseLife(); }

void PlayHearts::livesChanged(int lives) {
    if (hooks_.leaving() || lives > 0) return;
    setTimerPlaying(false);
    // Asked again because the screen may have begun to leave while the timer was being stopped;
    // without this it could be sent to the timeout scene twice.
    if (hooks_.leaving()) return;
    hooks_.leaveForTimeout();
}

void PlayHearts::timeoutFlagChanged(int flag) {
    if (flag != 1 || hooks_.leaving()) return;
    hooks_.leaveForTimeout();
}

void PlayHearts::endQuestion(uint32_t key) {
    const bridge::User user = MyUser::getInstance()->getUser();
    Callbacks::getLevelsInfo(
        user.totalIcons,
        [this, weak = alive_](Callbacks::LevelsInfo& info) {
            // The reply may come after the screen has gone, so nothing of this object is read
            // before the lock succeeds.
            auto alive = weak.lock();
            if (!alive) return;
            if (levelsInfoJudged_) {
                engine::log("PlayScene: a further levels info for a question already ended is ignored");
                return;
            }
            // Nothing here sets this back to false, so one object judges a single question.
            levelsInfoJudged_ = true;

            // Read again at reply time, as the cached record may have changed since the request
            // was sent.
            const int iconsPerLevel = MyUser::getInstance()->getUser().iconsPerLevel;
            bool finished = false;
            bool groupComplete = false;
            if (iconsPerLevel <= 0) {
                engine::log("PlayScene: the player record gives %d icons per level; the level is taken as not "
                            "finished",
                            iconsPerLevel);
            } else {
                // A count beyond the level's size cannot mean the level is still open.
                finished = answeredIn(info, level_ - 1) >= iconsPerLevel;
                if (finished) {
                    // Levels count from 1 and positions from 0. Level 5 with difficulty 2 sits at
                    // position 4 and its group starts at 5 - 2 = 3, so positions 3, 4 and 5 must
                    // all be full. For difficulties 1 to 3 the level's own position lies within
                    // that range.
                    const int first = level_ - difficulty_;
                    groupComplete = true;
                    for (int position = first; position <= first + 2; ++position)
                        if (answeredIn(info, position) < iconsPerLevel) groupComplete = false;
                }
            }
            events_.runEvent("onFinish");
            // Both results are copied into the delayed call because `info` belongs to the reply.
            // The call holds a bare `this`, so the hook must not run it once the screen is gone.
            hooks_.runDelayed(kFinishDelaySeconds,
                              [this, finished, groupComplete] { afterLevelsInfo(finished, groupComplete); });
        },
        key);
}

void PlayHearts::afterLevelsInfo(bool finished, bool groupComplete) {
    if (!finished) {
        if (!hooks_.leaving()) hooks_.nextQuestion();
        return;
    }
    if (reportShown_) return;
    auto* layered = dynamic_cast<toolkit::LayeredScene*>(screen_.parent());
    // Falls back to the running scene when the screen's parent is missing or is not a layered
    // scene.
    if (!layered) layered = dynamic_cast<toolkit::LayeredScene*>(engine::Director::instance().runningScene());
    if (!layered) {
        engine::log("PlayScene: the play scene is not in a layered scene; the level report cannot be shown");
        return;
    }
    engine::Ptr<engine::Layer> report = Navigation::to().report(level_, difficulty_, groupComplete);
    if (!report) {
        engine::log("PlayScene: the level report cannot be created");
        return;
    }
    report->setGlobalZOrder(kReportGlobalZ);
    layered->pushLayer(report, true, true);
    // Set only after the push, so a call that failed earlier can still be followed by one that
    // shows the report.
    reportShown_ = true;
}

bool PlayHearts::replaceWithTimeoutScene() {
    engine::Ptr<engine::Scene> timeout = Navigation::to().timeout();
    // The new scene is created before the director is touched, so a failure leaves the current
    // question running.
    if (!timeout) {
        engine::log("PlayScene: the timeout scene cannot be created; the question stays on screen");
        return false;
    }
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, timeout));
    return true;
}
