// PlayScene: the hearts mode. While a question is on screen the level timer
// of the hearts counter runs and the hearts bar sits on top of the screen; a
// level time-up costs a life and ends the question, no lives left or a
// timeout starting leave for the timeout scene, and after every answer the
// host's levels info decides whether the level is over (the report is pushed
// over the screen) or the next question comes.
//
// Every step reads the game mode from the player record MyUser caches at the
// moment it runs; in the classic mode the hooks do nothing (the level
// time-up falls back to the classic wrong-answer feedback).
#include <memory>
#include <utility>

#include "core/app/Navigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/hearts/PlayHeartsLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "toolkit/LayeredScene.h"

namespace {

constexpr float kFadeSeconds = 1.f;
constexpr float kFinishDelaySeconds = 1.f;
constexpr float kLoseLifeDelaySeconds = 1.f;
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

// Replaces the running scene with the timeout scene under a fade; false
// (logged) when it cannot be created.
bool replaceWithTimeoutScene() {
    engine::Ptr<engine::Scene> timeout = Navigation::to().timeout();
    if (!timeout) {
        engine::log("PlayScene: the timeout scene cannot be created; the question stays on screen");
        return false;
    }
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, timeout));
    return true;
}

}  // namespace

void PlayScene::initHearts() {
    if (!heartsMode() || heartsSubscribed_) return;
    PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
    counter->setPlaying(true, _level, _difficulty);

    PlayHeartsLayer::_screen = "play";
    if (engine::Ptr<PlayHeartsLayer> bar = PlayHeartsLayer::create()) {
        bar->placeOn(*this, {kHeartsBarX, kHeartsBarY});
        addChild(bar, kHeartsBarZ);
        heartsBar = bar.get();
        runEvent("onHeartsBarShown");
    } else {
        engine::log("PlayScene: the hearts bar cannot be created; the question goes on without it");
    }

    // Subscribers hold the scene weakly: a delivery under way while the scene
    // goes reaches nothing.
    std::weak_ptr<PlayScene*> weak = alive_;
    const int key = static_cast<int>(subscriberKey_);
    counter->observer(PlayHeartsCounter::kLevelTimeUp).add(key, [weak](int value) {
        if (auto scene = weak.lock()) (*scene)->levelTimeout(value);
    });
    counter->observer(PlayHeartsCounter::kLives).add(key, [weak](int value) {
        if (auto scene = weak.lock()) (*scene)->updateHearts(value);
    });
    counter->observer(PlayHeartsCounter::kTimeoutFlag).add(key, [weak](int value) {
        if (auto scene = weak.lock()) (*scene)->mainTimeout(value);
    });
    heartsSubscribed_ = true;
}

void PlayScene::destroyHearts() {
    // Whatever initHearts subscribed goes, even should the record have left the
    // hearts mode since: a stale subscriber must not outlive the scene.
    if (!heartsSubscribed_) return;
    heartsSubscribed_ = false;
    if (!PlayHeartsCounter::hasInstance()) return;
    PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
    const int key = static_cast<int>(subscriberKey_);
    counter->observer(PlayHeartsCounter::kLevelTimeUp).remove(key);
    counter->observer(PlayHeartsCounter::kLives).remove(key);
    counter->observer(PlayHeartsCounter::kTimeoutFlag).remove(key);
}

void PlayScene::levelTimeout(const int& /*value*/) {
    // The question has already ended (answered, skipped, timed out) or the
    // scene is on its way out: the time-up changes nothing.
    if (judged_ || leaving) return;
    judged_ = true;  // no answer counts any more
    if (!heartsMode()) {
        showWrong();
        return;
    }
    runEvent("onLoseLife");
    // The question is over: its level time neither runs on under what comes
    // next (the report, the level list) nor carries over into the next question.
    stopAndResetLevelTimer();
    PlayHeartsCounter::getInstance()->loseLife();
    runDelayed(kLoseLifeDelaySeconds, [this] { resetSceneV2(); });
}

void PlayScene::updateHearts(const int& value) {
    if (leaving || value > 0) return;
    if (heartsMode()) setLevelTimerPlaying(false);
    if (leaving) return;
    leaveForTheTimeoutScene();
}

void PlayScene::mainTimeout(const int& value) {
    if (value != 1 || leaving) return;
    leaveForTheTimeoutScene();
}

void PlayScene::leaveForTheTimeoutScene() {
    // Marked first: the change may take this very scene off the stack.
    leaving = true;
    if (!replaceWithTimeoutScene()) leaving = false;
}

void PlayScene::resetSceneV2() {
    const bridge::User user = MyUser::getInstance()->getUser();
    std::weak_ptr<PlayScene*> weak = alive_;
    Callbacks::getLevelsInfo(
        user.totalIcons,
        [weak](Callbacks::LevelsInfo& info) {
            if (auto scene = weak.lock()) (*scene)->onLevelsInfo(info);
        },
        subscriberKey_);
}

void PlayScene::onLevelsInfo(const bridge::LevelsInfo& info) {
    if (levelsInfoJudged_) {
        engine::log("PlayScene: a further levels info for a question already ended is ignored");
        return;
    }
    levelsInfoJudged_ = true;

    const int iconsPerLevel = MyUser::getInstance()->getUser().iconsPerLevel;
    bool finished = false;
    bool groupComplete = false;
    if (iconsPerLevel <= 0) {
        engine::log("PlayScene: the player record gives %d icons per level; the level is taken as not finished",
                    iconsPerLevel);
    } else {
        // A count beyond the level's size cannot mean the level is still open.
        finished = answeredIn(info, _level - 1) >= iconsPerLevel;
        if (finished) {
            const int first = _level - _difficulty;
            groupComplete = true;
            for (int position = first; position <= first + 2; ++position)
                if (answeredIn(info, position) < iconsPerLevel) groupComplete = false;
        }
    }

    runEvent("onFinish");
    runDelayed(kFinishDelaySeconds, [this, finished, groupComplete] { resetSceneV2Delayed(finished, groupComplete); });
}

void PlayScene::resetSceneV2Delayed(const bool& finished, const bool& groupComplete) {
    if (finished) {
        if (reportShown_) return;
        auto* layered = dynamic_cast<toolkit::LayeredScene*>(parent());
        if (!layered) layered = dynamic_cast<toolkit::LayeredScene*>(engine::Director::instance().runningScene());
        if (!layered) {
            engine::log("PlayScene: the play scene is not in a layered scene; the level report cannot be shown");
            return;
        }
        engine::Ptr<engine::Layer> report = Navigation::to().report(_level, _difficulty, groupComplete);
        if (!report) {
            engine::log("PlayScene: the level report cannot be created");
            return;
        }
        report->setGlobalZOrder(kReportGlobalZ);
        layered->pushLayer(report, true, true);
        reportShown_ = true;
        return;
    }
    if (leaving) return;
    engine::Ptr<engine::Scene> next = createScene(_level, _difficulty, _autoPlayMode);
    if (!next) {
        engine::log("PlayScene: the next question's scene cannot be created");
        return;
    }
    leaving = true;
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, next));
}

void PlayScene::setLevelTimerPlaying(bool playing) {
    if (!heartsMode()) return;
    PlayHeartsCounter::getInstance()->setPlaying(playing, _level, _difficulty);
}

void PlayScene::stopAndResetLevelTimer() {
    if (!heartsMode()) return;
    PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
    counter->setPlaying(false, _level, _difficulty);
    counter->resetLevelCounter();
}

bool PlayScene::mainTimerRunningOut() const {
    if (!heartsMode()) return false;
    return PlayHeartsCounter::getInstance()->getCounter(PlayHeartsCounter::kMainTimer) < kMainTimerMinimum;
}
