#include "core/gameplay/PlayScene.h"

#include <memory>
#include <utility>

#include "core/a11y/Announcer.h"
#include "core/app/Navigation.h"
#include "core/lang/ScreenFailureNotice.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/QuestionPictures.h"
#include "core/hearts/PlayHeartsLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/labels/Label.h"
#include "engine/nodes/DrawNode.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/MenuItem.h"
#include "toolkit/LayeredScene.h"

// Builds and drives one question screen as a chain of host replies: init asks for the icon, onIcon
// stores it and asks for the player record, and onUser then builds the nodes, the question and the
// answer input once. Touches arrive through the handlers that callbackFor returns for the scene
// file's descriptions. The flags `leaving` and `popupOpen` decide whether such a handler acts, and
// `built_` keeps later replies from rebuilding the screen. The screen ends in resetScene, which
// fades to the end scene or to a fresh PlayScene, or by popping; the store is pushed on top
// instead, and onEnter picks up the return.
int PlayScene::_level = 0;
int PlayScene::_difficulty = 0;
bool PlayScene::_autoPlayMode = false;

namespace {

constexpr float kFadeSeconds = 1.f;
constexpr float kLoseLifeDelaySeconds = 1.f;

// A host reply bound to a scene that may be gone by the time it comes.
template <class Arg>
std::function<void(Arg)> guarded(const std::shared_ptr<PlayScene*>& alive, void (PlayScene::*handler)(Arg)) {
    // Only the token is held weakly, and locking it yields a pointer to the scene, not ownership
    // of it. The destructor releases the token, so a reply that comes later fails to lock and its
    // value is dropped.
    std::weak_ptr<PlayScene*> weak = alive;
    return [weak, handler](Arg value) {
        if (auto scene = weak.lock()) ((*scene)->*handler)(std::move(value));
    };
}

}  // namespace

// --- creation ---

engine::Ptr<engine::Scene> PlayScene::createScene(const int& level, const int& difficulty, const bool& autoPlayMode) {
    // These must be set before create(), because init already requests the icon for `_level`.
    // resetScene passes these same variables in by reference, in which case each assignment copies
    // a value onto itself.
    _level = level;
    _difficulty = difficulty;
    _autoPlayMode = autoPlayMode;
    engine::Ptr<PlayScene> layer = create();
    if (!layer) return nullptr;
    return toolkit::LayeredScene::create(layer);
}

engine::Ptr<PlayScene> PlayScene::create() {
    auto scene = engine::make<PlayScene>();
    if (!scene->init()) {
        engine::log("PlayScene: initialisation failed");
        return nullptr;
    }
    return scene;
}

PlayScene::PlayScene() : alive_(std::make_shared<PlayScene*>(this)) {
    setName(kNodeName);
    subscriberKey_ = objectId();
    std::weak_ptr<PlayScene*> weak = alive_;
    const int key = static_cast<int>(subscriberKey_);
    Callbacks::getInstance()->rewardedVideoObserver.add(key, [weak] {
        if (auto scene = weak.lock()) (*scene)->popups_.showRewardedVideoButton();
    });
    Callbacks::getInstance()->levelAudioObserver.add(key, [weak] {
        if (auto scene = weak.lock()) (*scene)->question_.soundEnded();
    });
}

PlayScene::~PlayScene() {
    alive_.reset();
    hearts_.stop();  // removes only what was subscribed
    const int key = static_cast<int>(subscriberKey_);
    Callbacks::getInstance()->rewardedVideoObserver.remove(key);
    Callbacks::getInstance()->levelAudioObserver.remove(key);
    Callbacks::forgetReplies(subscriberKey_);
    Callbacks::stopLevelAudio();
    keyboard_.forgetPressedKeys();
}

bool PlayScene::init() {
    if (!engine::Layer::init() || !initSceneNode()) return false;
    Callbacks::changeBgColors("play");
    Callbacks::showBanner();
    leaving = false;

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event*) { onKeyReleased(keyCode); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    Callbacks::getIcon(_level, guarded(alive_, &PlayScene::onIcon), subscriberKey_);
    return true;
}

void PlayScene::onEnter() {
    // Entered again while marked leaving: uncovered by the store, where
    // credits may have been bought for this very question.
    const bool backFromStore = leaving && built_;
    leaving = false;
    engine::Layer::onEnter();
    if (backFromStore) refreshCreditsAfterStore();
}

// --- icon and player arrival ---

void PlayScene::onIcon(bridge::Icon delivered) {
    if (built_) {
        engine::log("PlayScene: a further icon for a question already on screen is ignored");
        return;
    }
    icon = std::move(delivered);

    // A full-window background in the game's blue, under everything the scene file adds.
    removeChildByName(kBackgroundName);
    const engine::Size design = engine::Director::instance().winSize();
    const float w = design.width, h = design.height;
    auto background = engine::DrawNode::create(2);
    const engine::Color4F blue(0.f, 0.35f, 0.66f, 1.f);
    background->drawPolygon({{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}}, blue, 1, blue);
    background->setPosition(w / 2, h / 2);
    background->setName(kBackgroundName);
    addChild(background);

    // Built once the player is reloaded and the question's pictures are decoded (QuestionPictures.h).
    std::weak_ptr<PlayScene*> weak = alive_;
    whenQuestionPicturesReady(icon, [weak] {
        if (auto scene = weak.lock()) MyUser::getInstance()->reloadNative(guarded(scene, &PlayScene::onUser));
    });
}

void PlayScene::onUser(bridge::User user) {
    // The pending reload stays parked in MyUser, so a later player record
    // comes here again; the screen is built once and keeps its first record.
    if (built_) return;
    user_ = std::move(user);
    if (!loadScene(kSceneFolder, kSceneFile)) {
        ScreenFailureNotice::show(*this, "PlayScene", kSceneFolder, kSceneFile, [this] {
            if (leaving) return;
            setLevelTimerPlaying(false);
            leaving = true;
            engine::Director::instance().popScene();
        });
        return;
    }
    built_ = true;
    runEvent("onEnter");
    purchases_.display(icon.userCredits);

    const std::string keyLetters = makeAnswerInput();
    question_.show(icon);

    purchases_.display(icon.userCredits);
    if (engine::Label* answered = labelAt("answeredTotal")) answered->setString(std::to_string(user_.answeredTotal));
    if (engine::Label* score = labelAt("userScore")) score->setString(std::to_string(icon.userScore));

    if (engine::Settings::instance().getBool("hasRewardedVideo", false))
        popups_.showRewardedVideoButton();
    else
        Callbacks::checkForRewardedVideo();

    if (!icon.group.empty()) {
        runEvent("onShowGroup_" + icon.group);
        runEvent("onShowGroup");
    }
    hearts_.start(subscriberKey_);
    if (_autoPlayMode) autoPlayer_.plan(icon, options_.rightOptionName(), keyLetters);
    applyEffects();
    Announcer::instance().question(*this, icon);
}

std::string PlayScene::makeAnswerInput() {
    const std::string& answerType = icon.answerType;
    if (answerType.empty() || answerType == "write") return keyboard_.buildFor(icon.id, icon.answer, _autoPlayMode);
    if (!options_.build(icon))
        engine::log("PlayScene: icon %d has the unknown answer type '%s'; no answer input is built", icon.id,
                    answerType.c_str());
    return {};
}

// --- next screen ---

void PlayScene::resetScene(const bool& next) {
    if (heartsMode()) {
        setLevelTimerPlaying(false);
        if (hearts_.mainTimerRunningOut()) return;  // the coming timeout takes over
    }
    if (leaving) return;
    auto& director = engine::Director::instance();
    if (next && user_.answeredTotal + 1 == user_.totalIcons) {
        engine::Ptr<engine::Scene> end = Navigation::to().theEnd();
        if (!end) {
            engine::log("PlayScene: the end scene cannot be created");
            return;
        }
        leaving = true;
        director.replaceScene(engine::TransitionFade::create(kFadeSeconds, end));
        return;
    }
    replaceWithNextQuestion();
}

void PlayScene::replaceWithNextQuestion() {
    engine::Ptr<engine::Scene> next = createScene(_level, _difficulty, _autoPlayMode);
    if (!next) {
        engine::log("PlayScene: the next question's scene cannot be created");
        return;
    }
    leaving = true;
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, next));
}

// --- hearts mode (PlayHearts) ---

void PlayScene::levelTimeout(const int& /*value*/) {
    // The question has already ended (answered, skipped, timed out) or the
    // scene is on its way out: the time-up changes nothing.
    if (verdict_.judged() || leaving) return;
    verdict_.close();  // no answer counts any more
    if (!heartsMode()) {
        verdict_.showWrong();
        return;
    }
    runEvent("onLoseLife");
    // The question is over: its level time neither runs on under what comes
    // next (the report, the level list) nor carries over into the next question.
    hearts_.stopAndResetTimer();
    hearts_.loseLife();
    runDelayed(kLoseLifeDelaySeconds, [this] { hearts_.endQuestion(subscriberKey_); });
}

PlayHearts::Screen PlayScene::heartsScreen() {
    return {[this] { return leaving; },
            [this] {
                // Marked first: the change may take this very scene off the stack.
                leaving = true;
                if (!PlayHearts::replaceWithTimeoutScene()) leaving = false;
            },
            [this] { replaceWithNextQuestion(); },
            [this](float seconds, std::function<void()> fn) { runDelayed(seconds, std::move(fn)); },
            [this](int value) { levelTimeout(value); }};
}

PlayVerdict::Hooks PlayScene::verdictHooks() {
    return {[] { return heartsMode(); }, [this] { hearts_.stopAndResetTimer(); },
            [this] { hearts_.endQuestion(subscriberKey_); },
            [this](bool next) { runDelayed(PlayVerdict::kFeedbackSeconds, [this, next] { resetScene(next); }); }};
}

// --- back key ---

void PlayScene::onKeyReleased(int keyCode) {
    if (keyCode != engine::KeyCode::Back || leaving) return;
    setLevelTimerPlaying(false);
    engine::Director::instance().popScene();
}

// --- callback descriptions ---

// What each callback name of the scene file does, found by name (the entry is
// given the name). Every entry checks `leaving` itself; those that open
// something over the question also skip while a popup is open.
const PlayScene::CallbackTable& PlayScene::callbackTable() {
    static const CallbackTable table = [] {
        CallbackTable t{
            {"back",
             [](PlayScene& s, const std::string&) {
                 if (s.blocked()) return;
                 s.setLevelTimerPlaying(false);
                 engine::Director::instance().popScene();
             }},
            {"backspace", [](PlayScene& s, const std::string&) { s.hitBackspace(); }},
            {"showHelp",
             [](PlayScene& s, const std::string&) {
                 if (!s.blocked()) s.popups_.showHelp();
             }},
            {"hideHelp",
             [](PlayScene& s, const std::string&) {
                 if (!s.leaving) s.popups_.close("popupHelp");
             }},
            {"showSkip",
             [](PlayScene& s, const std::string&) {
                 if (!s.blocked()) s.popups_.showSkip();
             }},
            {"hideSkip",
             [](PlayScene& s, const std::string&) {
                 if (!s.leaving) s.popups_.close("popupSkip");
             }},
            {"skip", [](PlayScene& s, const std::string&) { s.buySkip(); }},
            {"cb_store", [](PlayScene& s, const std::string&) { s.openStore(); }},
            {"playLevelAudio",
             [](PlayScene& s, const std::string&) {
                 if (!s.leaving) s.question_.playSound(s.icon);
             }},
            {"showRewardedVideoPopup",
             [](PlayScene& s, const std::string&) {
                 if (!s.blocked()) s.popups_.showRewardedVideoOffer();
             }},
            {"hideRewardedVideoPopup",
             [](PlayScene& s, const std::string&) {
                 if (!s.leaving) s.popups_.declineRewardedVideo();
             }},
            {"playRewardedVideo",
             [](PlayScene& s, const std::string&) {
                 if (!s.leaving) s.popups_.playRewardedVideo();
             }},
            {"showHint1", [](PlayScene& s, const std::string&) { s.buyHint(1); }},
            {"showHint2", [](PlayScene& s, const std::string&) { s.buyHint(2); }},
            {"showHint3", [](PlayScene& s, const std::string&) { s.buyHint(3); }},
        };
        static const char* const kOptions[] = {"answerOption1", "answerOption2", "answerOption3", "answerOption4",
                                               "answerOption5"};
        for (const char* option : kOptions)
            t.emplace(option, [](PlayScene& s, const std::string& name) {
                if (!s.leaving) s.checkSelectedOption(name);
            });
        return t;
    }();
    return table;
}

toolkit::SceneNode::Callback PlayScene::callbackFor(const std::string& description) {
    auto found = callbackTable().find(description);
    if (found == callbackTable().end()) return [](engine::Ref*) {};
    Action action = found->second;
    return [this, action, description](engine::Ref*) { action(*this, description); };
}

bool PlayScene::blocked() const { return leaving || popups_.isOpen(); }

void PlayScene::openStore() {
    if (leaving) return;
    engine::Ptr<engine::Scene> store = Navigation::to().store();
    if (!store) {
        engine::log("PlayScene: the store cannot be created");
        return;
    }
    setLevelTimerPlaying(false);
    pause();
    leaving = true;
    engine::Director::instance().pushScene(engine::TransitionFade::create(kFadeSeconds, store));
}

// --- credits, hints, skips (PlayPurchases) ---

void PlayScene::updateUserCredits(const int& credits) { purchases_.update(credits); }

void PlayScene::showHint(const std::string& text) { purchases_.showHint(text, heartsMode()); }

void PlayScene::hideHint() { purchases_.hideHint(); }

void PlayScene::buyHint(int k) {
    if (leaving) return;
    purchases_.buyHint(k, heartsMode());
}

void PlayScene::buySkip() {
    // A question is paid for and reported once: with the main timer running
    // out the scene stays (and its skip popup with it) until the timeout
    // takes over, and an answered question has nothing left to skip.
    if (leaving || verdict_.judged()) return;
    verdict_.close();
    purchases_.buySkip();
    // Hearts mode only: the level timer stops and starts afresh with the next question.
    hearts_.stopAndResetTimer();
    // The popup stays up and counts as open: the scene is being replaced.
    resetScene(true);
}

void PlayScene::refreshCreditsAfterStore() {
    if (built_) purchases_.refreshAfterStore(alive_, [this] { return built_ && !leaving; });
}

// --- typing keyboard (PlayKeyboard), judging (PlayVerdict), options (PlayOptions) ---

void PlayScene::letterHitCallback(engine::Ref* item) {
    // Once judged, the feedback window ignores further typing like any other answer.
    if (blocked() || verdict_.judged()) return;
    std::string typed;
    if (keyboard_.press(item, typed)) checkAnswer(typed);
}

void PlayScene::hitBackspace() {
    if (blocked() || verdict_.judged()) return;
    keyboard_.backspace();
}

void PlayScene::checkAnswer(const std::string& typed) {
    if (blocked()) return;
    verdict_.judgeTyped(typed);
}

void PlayScene::checkSelectedOption(const std::string& description) {
    if (blocked()) return;
    verdict_.judgeOption(description);
}

void PlayScene::makeSelectOptions(const int& count) { options_.makeSelect(icon, count); }

// --- helpers ---

bool PlayScene::heartsMode() { return PlayHearts::heartsMode(); }

void PlayScene::setLevelTimerPlaying(bool playing) { hearts_.setTimerPlaying(playing); }

void PlayScene::runDelayed(float seconds, std::function<void()> fn) {
    // Callers such as showRight pass lambdas that capture a bare `this`; that holds only because
    // the action runs on this scene and ends with it.
    runAction(engine::Sequence::createWithTwo(engine::DelayTime::create(seconds),
                                              engine::CallFunc::create(std::move(fn))));
}

engine::Label* PlayScene::labelAt(const std::string& path) const {
    // The cast gives null both for a missing node and for one that is not a label, so callers need
    // a single test.
    return dynamic_cast<engine::Label*>(childByPath(path));
}

void PlayScene::setVisibleAt(const std::string& path, bool visible) {
    if (engine::Node* node = childByPath(path)) {
        node->setVisible(visible);
    } else {
        engine::log("PlayScene: %s has no node \"%s\" to %s", kSceneFile, path.c_str(), visible ? "show" : "hide");
    }
}
