#include "core/scenes/TimeoutScene.h"

#include <cstdint>
#include <utility>

#include "core/app/Navigation.h"
#include "core/lang/ScreenFailureNotice.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/hearts/PlayHeartsLayer.h"
#include "core/util/ClampedMath.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/labels/Label.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/MenuItem.h"

namespace {

constexpr const char* kCreditsLabel = "userCredits";
constexpr const char* kTitleHearts = "title-hearts";
constexpr const char* kTitleTimeout = "title-timeout";
constexpr const char* kMenuHearts = "menuHearts";
constexpr const char* kMenuTimeout = "menuTimeout";
constexpr const char* kHeartsItem1 = "menu-hearts-1";
constexpr const char* kHeartsItem2 = "menu-hearts-2";
constexpr const char* kHeartsVideoItem = "menu-hearts-video";
constexpr const char* kTimeoutItem = "menu-timeout";
constexpr const char* kTimeoutVideoItem = "menu-timeout-video";
constexpr const char* kVideoPopup = "popupRewardedVideo";
constexpr const char* kShowVideoEvent = "onShowRewardedVideoButton";
constexpr uint8_t kDisabledOpacity = 110;

void showNode(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setItemEnabled(engine::Node* menu, const char* name, bool enabled) {
    auto* item = menu ? dynamic_cast<engine::MenuItem*>(menu->childByName(name)) : nullptr;
    if (item) {
        item->setEnabled(enabled);
        // A purchase the balance does not cover is shown dimmed.
        item->setOpacity(enabled ? 255 : kDisabledOpacity);
    } else
        engine::log("TimeoutScene: no menu item \"%s\" in %s", name, TimeoutScene::kSceneFile);
}

}  // namespace

engine::Ptr<TimeoutScene> TimeoutScene::createScene() {
    auto scene = engine::make<TimeoutScene>();
    if (!scene->init()) {
        engine::log("TimeoutScene: the scene cannot be initialised");
        return nullptr;
    }
    return scene;
}

// The reward for a watched rewarded video: hearts (or the end of the
// timeout) in the hearts mode, else 5 credits; then the screens restart
// through a loading scene, without a transition.
void TimeoutScene::rewardVideoCompleted() {
    const bridge::User user = MyUser::getInstance()->getUser();
    if (user.gameMode == "2") {
        PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
        if (counter->isOutOfLifes()) {
            PlayHeartsCounter::updateHearts(3);
            Navigation::to().restartThroughLoading(Navigation::Loading::Levels, false);
            return;
        }
        if (counter->isTimeout()) {
            PlayHeartsCounter::updateHearts(5);
            PlayHeartsCounter::resetMainTime();
            Navigation::to().restartThroughLoading(Navigation::Loading::Levels, false);
            return;
        }
    }
    Callbacks::updateUserCredits(ClampedMath::add("TimeoutScene: credits", user.credits, 5));
    Navigation::to().restartThroughLoading(Navigation::Loading::Play, false);
}

TimeoutScene::TimeoutScene() {
    std::weak_ptr<bool> alive = alive_;
    Callbacks::getInstance()->rewardedVideoObserver.add(static_cast<int>(objectId()), [this, alive] {
        if (!alive.expired()) showRewardedVideoButton();
    });
}

TimeoutScene::~TimeoutScene() {
    alive_.reset();
    Callbacks::getInstance()->rewardedVideoObserver.remove(static_cast<int>(objectId()));
    Callbacks::forgetReplies(objectId());
    destroyHearts();
}

bool TimeoutScene::init() {
    if (!engine::Scene::init() || !initSceneNode()) return false;
    setName(kNodeName);

    if (!loadScene(kSceneFolder, kSceneFile))
        ScreenFailureNotice::show(*this, "TimeoutScene", kSceneFolder, kSceneFile, [this] { back(); });

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event* event) { onKeyReleased(keyCode, event); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    if (engine::Settings::instance().getBool(kHasRewardedVideoKey, false))
        runEvent(kShowVideoEvent);
    else
        Callbacks::checkForRewardedVideo();

    // The host usually answers inside the request; a later answer refreshes
    // the display from getUserCallback.
    Callbacks::getUser([this](bridge::User user) { getUserCallback(std::move(user)); }, objectId());
    displayUserCredits(user_.credits);
    initialised_ = true;

    initHearts();
    runEvent("onEnter");
    applyEffects();
    return true;
}

void TimeoutScene::displayUserCredits(int credits) {
    if (auto* label = dynamic_cast<engine::Label*>(childByName(kCreditsLabel)))
        label->setString(std::to_string(credits));

    PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
    if (counter->isOutOfLifes())
        showHeartsOffer(credits);
    else if (counter->isTimeout())
        showTimeoutOffer(credits);
}

void TimeoutScene::showHeartsOffer(int credits) {
    showNode(childByName(kTitleHearts), true);
    engine::Node* menu = childByName(kMenuHearts);
    setItemEnabled(menu, kHeartsItem1, credits > kTwoHeartsPrice - 1);
    setItemEnabled(menu, kHeartsItem2, credits > kFiveHeartsPrice - 1);
    showNode(menu, true);
}

void TimeoutScene::showTimeoutOffer(int credits) {
    showNode(childByName(kTitleTimeout), true);
    engine::Node* menu = childByName(kMenuTimeout);
    setItemEnabled(menu, kTimeoutItem, credits > kEndTimeoutPrice - 1);
    showNode(menu, true);
}

void TimeoutScene::updateUserCredits(int credits) {
    user_.credits = credits;
    Callbacks::updateUserCredits(credits);
    displayUserCredits(credits);
}

void TimeoutScene::getUserCallback(bridge::User user) {
    const bool late = initialised_;
    user_ = std::move(user);
    if (late && !leaving) displayUserCredits(user_.credits);
}

void TimeoutScene::showRewardedVideoButton() { runEvent(kShowVideoEvent); }

void TimeoutScene::initHearts() {
    PlayHeartsLayer::_screen = "timeout";
    if (engine::Ptr<PlayHeartsLayer> bar = PlayHeartsLayer::create()) {
        bar->placeOn(*this, {240, 280});
        addChild(bar, kHeartsBarZ);
        heartsBar_ = bar.get();
        keepHeartsOnBar();
    } else {
        engine::log("TimeoutScene: the hearts bar cannot be created; the screen goes on without it");
    }

    PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
    std::weak_ptr<bool> alive = alive_;
    counter->observer(PlayHeartsCounter::kLives).add(static_cast<int>(objectId()), [this, alive](int lives) {
        if (!alive.expired()) livesTimeout(lives);
    });
    counter->observer(PlayHeartsCounter::kTimeoutFlag).add(static_cast<int>(objectId()), [this, alive](int flag) {
        if (!alive.expired()) mainTimeout(flag);
    });
    heartsSubscribed_ = true;
}

// Elsewhere the bar shows a timeout as a plain band in place of the hearts;
// this screen says it in words, so its bar keeps the hearts and the clock.
void TimeoutScene::keepHeartsOnBar() {
    if (!heartsBar_) return;
    showNode(heartsBar_->childByName("timeoutSign"), false);
    showNode(heartsBar_->childByName("hearts"), true);
}

void TimeoutScene::destroyHearts() {
    if (!heartsSubscribed_) return;
    heartsSubscribed_ = false;
    if (!PlayHeartsCounter::hasInstance()) return;
    PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
    counter->observer(PlayHeartsCounter::kLives).remove(static_cast<int>(objectId()));
    counter->observer(PlayHeartsCounter::kTimeoutFlag).remove(static_cast<int>(objectId()));
}

void TimeoutScene::livesTimeout(int lives) {
    // A catch-up may bring back several lives in one tick (0 -> 2), so any
    // life back moves on; the lives a starting timeout refills do not.
    if (lives >= 1 && !PlayHeartsCounter::getInstance()->isTimeout()) goToLevels();
}

void TimeoutScene::mainTimeout(int flag) {
    if (flag == 0) {
        goToLevels();
        return;
    }
    // A play period ran out while the player waited for a heart: the counter
    // refilled the lives and a timeout began, so hearts are no longer the
    // thing to buy.
    // (The lives are refilled just after the flag is set, so the offer is
    // chosen from the flag here.)
    if (flag == 1 && !leaving) {
        // The bar hears the flag after this scene and swaps its hearts for
        // the timeout band: take them back once it has.
        scheduleOnce([this](float) { keepHeartsOnBar(); }, 0, "keepHeartsOnBar");
        showNode(childByName(kTitleHearts), false);
        showNode(childByName(kMenuHearts), false);
        showTimeoutOffer(user_.credits);
    }
}

// The callback names of the scene file and what each does, found by name.
const TimeoutScene::CallbackTable& TimeoutScene::callbackTable() {
    static const CallbackTable table{
        {"back", [](TimeoutScene& s) { s.back(); }},
        {"cb_store", [](TimeoutScene& s) { s.goToStore(); }},
        {"hearts-1", [](TimeoutScene& s) { s.buy(kTwoHeartsPrice, 2, false); }},
        {"hearts-2", [](TimeoutScene& s) { s.buy(kFiveHeartsPrice, 5, false); }},
        {"full-time", [](TimeoutScene& s) { s.buy(kEndTimeoutPrice, 5, true); }},
        {"showRewardedVideoPopup", [](TimeoutScene& s) { s.openVideoOffer(); }},
        {"hideRewardedVideoPopup", [](TimeoutScene& s) { s.closeVideoOffer(); }},
        {"playRewardedVideo", [](TimeoutScene& s) { s.playVideo(); }},
    };
    return table;
}

TimeoutScene::Callback TimeoutScene::callbackFor(const std::string& description) {
    auto found = callbackTable().find(description);
    if (found == callbackTable().end()) return [](engine::Ref*) {};
    Action action = found->second;
    return [this, action](engine::Ref*) { action(*this); };
}

void TimeoutScene::openVideoOffer() {
    if (leaving || popupOpen) return;
    popupOpen = true;
    showNode(childByName(kVideoPopup), true);
    showVideoItems(false);
}

void TimeoutScene::closeVideoOffer() {
    if (leaving) return;
    Callbacks::skipRewardedVideo();
    popupOpen = false;
    showNode(childByName(kVideoPopup), false);
    showVideoItems(true);
}

void TimeoutScene::playVideo() {
    if (!leaving) Callbacks::playRewardedVideo();
}

void TimeoutScene::buy(int price, int hearts, bool endTimeout) {
    // The video offer covers the purchases while it is open.
    if (leaving || popupOpen) return;
    // The balance is the one this screen received from the host and shows;
    // the buttons were disabled beforehand when it is too low.
    const int credits = user_.credits - price;
    goToLevels();
    user_.credits = credits;
    Callbacks::updateUserCredits(credits);
    PlayHeartsCounter::updateHearts(hearts);
    if (endTimeout) PlayHeartsCounter::resetMainTime();
}

void TimeoutScene::showVideoItems(bool visible) {
    if (engine::Node* menu = childByName(kMenuHearts)) showNode(menu->childByName(kHeartsVideoItem), visible);
    if (engine::Node* menu = childByName(kMenuTimeout)) showNode(menu->childByName(kTimeoutVideoItem), visible);
}

void TimeoutScene::goToLevels() {
    if (!leaving) fadeTo(Navigation::to().heartsLevels(), "the level list");
}

void TimeoutScene::goToStore() {
    if (!leaving && !popupOpen) fadeTo(Navigation::to().store(), "the store");
}

void TimeoutScene::fadeTo(engine::Ptr<engine::Scene> next, const char* what) {
    if (!next) {
        engine::log("TimeoutScene: %s cannot be created; staying", what);
        return;
    }
    leaving = true;
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, next));
}

void TimeoutScene::onKeyReleased(int keyCode, engine::Event* event) {
    (void)event;
    if (keyCode == engine::KeyCode::Back) back();
}

void TimeoutScene::back() {
    if (leaving) return;
    leaving = true;
    engine::Director::instance().popScene();
}
