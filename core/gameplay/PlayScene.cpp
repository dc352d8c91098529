// PlayScene: life, flags, icon and player arrival, the build from the scene
// file, the classic-mode move to the next screen, the back key and the table
// of callback descriptions.
#include "core/gameplay/PlayScene.h"

#include <memory>
#include <utility>

#include "core/app/Navigation.h"
#include "core/lang/ScreenFailureNotice.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/MaskedAnswer.h"
#include "core/gameplay/QuestionPictures.h"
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

int PlayScene::_level = 0;
int PlayScene::_difficulty = 0;
bool PlayScene::_autoPlayMode = false;

namespace {

constexpr float kFadeSeconds = 1.f;

// A host reply bound to a scene that may be gone by the time it comes.
template <class Arg>
std::function<void(Arg)> guarded(const std::shared_ptr<PlayScene*>& alive, void (PlayScene::*handler)(Arg)) {
    std::weak_ptr<PlayScene*> weak = alive;
    return [weak, handler](Arg value) {
        if (auto scene = weak.lock()) ((*scene)->*handler)(std::move(value));
    };
}

}  // namespace

// --- creation ---

engine::Ptr<engine::Scene> PlayScene::createScene(const int& level, const int& difficulty, const bool& autoPlayMode) {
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
        if (auto scene = weak.lock()) (*scene)->showRewardedVideoButton();
    });
    Callbacks::getInstance()->levelAudioObserver.add(key, [weak] {
        if (auto scene = weak.lock()) (*scene)->playLevelAudioCallback();
    });
}

PlayScene::~PlayScene() {
    alive_.reset();
    destroyHearts();  // removes only what initHearts subscribed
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
    popupOpen = false;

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
            if (heartsMode()) setLevelTimerPlaying(false);
            leaving = true;
            engine::Director::instance().popScene();
        });
        return;
    }
    built_ = true;
    runEvent("onEnter");
    displayUserCredits(icon.userCredits);

    std::string keyLetters;
    const std::string& answerType = icon.answerType;
    if (answerType.empty() || answerType == "write") {
        keyLetters = makeKeyboard(icon.answer);
        // The keyboard has a key for each letter up to kMaxKeys: a longer or an
        // empty answer cannot be typed, so the question can only be skipped.
        if (keyLetters.empty())
            engine::log("PlayScene: icon %d has an empty answer; it cannot be typed, only skipped", icon.id);
        else if (keyLetters.size() > static_cast<size_t>(MaskedAnswer::kMaxKeys))
            engine::log("PlayScene: icon %d has an answer of %zu letters, more than the %d keys; it cannot be typed, "
                        "only skipped",
                        icon.id, keyLetters.size(), MaskedAnswer::kMaxKeys);
    } else if (answerType == "select") {
        makeSelectOptions(4);
    } else if (answerType == "selectFiveOptions") {
        makeSelectOptions(5);
    } else if (answerType == "selectFiveImages") {
        makeFiveImagesSelectOptions();
    } else if (answerType == "selectFullImage") {
        makeFiveImagesSelectOptions();
        runEvent("onSetAsFullImage");
    } else {
        engine::log("PlayScene: icon %d has the unknown answer type '%s'; no answer input is built", icon.id,
                    answerType.c_str());
    }

    const std::string& questionType = icon.questionType;
    if (questionType == "jpg" || questionType == "image" || questionType == "croppedImage" ||
        questionType == "selectFullImage") {
        makeQuestionTypeImage();
    } else if (questionType == "text") {
        makeQuestionTypeText();
    } else if (questionType == "audio" || questionType == "audioi18n") {
        makeQuestionTypeAudio();
    } else {
        engine::log("PlayScene: icon %d has the unknown question type '%s'; no question is shown", icon.id,
                    questionType.c_str());
    }

    if (engine::Label* description = labelAt("description")) {
        description->setString(icon.description);
    } else {
        engine::log("PlayScene: %s has no \"description\" label", kSceneFile);
    }
    // Where the hearts bar takes the title's place in the top row, the title shows below it.
    if (engine::Label* below = labelAt("descriptionBelowBar")) below->setString(icon.description);
    displayUserCredits(icon.userCredits);
    if (engine::Label* answered = labelAt("answeredTotal")) answered->setString(std::to_string(user_.answeredTotal));
    if (engine::Label* score = labelAt("userScore")) score->setString(std::to_string(icon.userScore));

    if (engine::Settings::instance().getBool("hasRewardedVideo", false))
        showRewardedVideoButton();
    else
        Callbacks::checkForRewardedVideo();

    if (!icon.group.empty()) {
        runEvent("onShowGroup_" + icon.group);
        runEvent("onShowGroup");
    }
    initHearts();
    robotInit(keyLetters);
    applyEffects();
}

// --- next screen ---

void PlayScene::resetScene(const bool& next) {
    if (heartsMode()) {
        setLevelTimerPlaying(false);
        if (mainTimerRunningOut()) return;  // the coming timeout takes over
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
    engine::Ptr<engine::Scene> nextScene = createScene(_level, _difficulty, _autoPlayMode);
    if (!nextScene) {
        engine::log("PlayScene: the next question's scene cannot be created");
        return;
    }
    leaving = true;
    director.replaceScene(engine::TransitionFade::create(kFadeSeconds, nextScene));
}

void PlayScene::showRewardedVideoButton() {
    runEvent("onShowRewardedVideoButton");
    rewardedVideoShown = true;
}

// --- back key ---

void PlayScene::onKeyReleased(int keyCode) {
    if (keyCode != engine::KeyCode::Back || leaving) return;
    if (heartsMode()) setLevelTimerPlaying(false);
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
                 if (heartsMode()) s.setLevelTimerPlaying(false);
                 engine::Director::instance().popScene();
             }},
            {"backspace", [](PlayScene& s, const std::string&) { s.hitBackspace(); }},
            {"showHelp",
             [](PlayScene& s, const std::string&) {
                 if (s.blocked()) return;
                 if (heartsMode()) {
                     s.setLevelTimerPlaying(false);
                     s.runEvent("onShowHelpPopup");
                 } else {
                     s.hideHint();
                     s.setVisibleAt("popupHelp", true);
                 }
                 s.popupOpen = true;
             }},
            {"hideHelp", [](PlayScene& s, const std::string&) { s.closePopup("popupHelp"); }},
            {"showSkip",
             [](PlayScene& s, const std::string&) {
                 if (s.blocked()) return;
                 if (heartsMode()) s.setLevelTimerPlaying(false);
                 s.setVisibleAt("popupSkip", true);
                 s.popupOpen = true;
             }},
            {"hideSkip", [](PlayScene& s, const std::string&) { s.closePopup("popupSkip"); }},
            {"skip",
             [](PlayScene& s, const std::string&) {
                 if (!s.leaving) s.buySkip();
             }},
            {"cb_store", [](PlayScene& s, const std::string&) { s.openStore(); }},
            {"playLevelAudio", [](PlayScene& s, const std::string&) { s.playLevelAudio(); }},
            {"showRewardedVideoPopup",
             [](PlayScene& s, const std::string&) {
                 if (s.blocked() || !s.rewardedVideoShown) return;
                 if (heartsMode()) s.setLevelTimerPlaying(false);
                 s.setVisibleAt("popupRewardedVideo", true);
                 s.setVisibleAt("menuRewardedVideo/buttonRewardedVideo", false);
                 s.popupOpen = true;
             }},
            {"hideRewardedVideoPopup",
             [](PlayScene& s, const std::string&) {
                 if (s.leaving) return;
                 if (heartsMode()) s.setLevelTimerPlaying(true);
                 Callbacks::skipRewardedVideo();
                 s.setVisibleAt("popupRewardedVideo", false);
                 s.popupOpen = false;
             }},
            {"playRewardedVideo",
             [](PlayScene& s, const std::string&) {
                 if (s.leaving) return;
                 if (heartsMode()) s.setLevelTimerPlaying(false);
                 Callbacks::playRewardedVideo();
                 s.popupOpen = false;
             }},
            {"showHint1", [](PlayScene& s, const std::string&) { s.buyHintUnlessLeaving(1); }},
            {"showHint2", [](PlayScene& s, const std::string&) { s.buyHintUnlessLeaving(2); }},
            {"showHint3", [](PlayScene& s, const std::string&) { s.buyHintUnlessLeaving(3); }},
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

bool PlayScene::blocked() const { return leaving || popupOpen; }

void PlayScene::closePopup(const char* popup) {
    if (leaving) return;
    if (heartsMode()) setLevelTimerPlaying(true);
    setVisibleAt(popup, false);
    popupOpen = false;
}

void PlayScene::buyHintUnlessLeaving(int k) {
    if (!leaving) buyHint(k);
}

void PlayScene::openStore() {
    if (leaving) return;
    engine::Ptr<engine::Scene> store = Navigation::to().store();
    if (!store) {
        engine::log("PlayScene: the store cannot be created");
        return;
    }
    if (heartsMode()) setLevelTimerPlaying(false);
    pause();
    leaving = true;
    engine::Director::instance().pushScene(engine::TransitionFade::create(kFadeSeconds, store));
}

// --- credits, hints, skips (PlayPurchases) ---

void PlayScene::displayUserCredits(const int& credits) { purchases_.display(credits); }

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
    if (leaving || judged_) return;
    judged_ = true;
    purchases_.buySkip();
    // Hearts mode only: the level timer stops and starts afresh with the next question.
    stopAndResetLevelTimer();
    // The popup stays up and popupOpen stays set: the scene is being replaced.
    resetScene(true);
}

void PlayScene::refreshCreditsAfterStore() {
    if (!built_) return;
    // The reply may come inside the request or later; it holds the scene
    // weakly (a reply after the scene went does nothing) and counts once,
    // since the reload stays parked in MyUser for every later player record.
    std::weak_ptr<PlayScene*> weak = alive_;
    const int asked = icon.userCredits;
    auto taken = std::make_shared<bool>(false);
    MyUser::getInstance()->reloadNative([weak, asked, taken](Callbacks::User user) {
        if (*taken) return;
        *taken = true;
        auto alive = weak.lock();
        if (!alive) return;
        PlayScene& scene = **alive;
        if (!scene.built_ || scene.leaving) return;
        scene.purchases_.takeStoreBalance(asked, user.credits);
    });
}

// --- typing keyboard (PlayKeyboard) ---

std::string PlayScene::makeKeyboard(const std::string& answer) { return keyboard_.build(answer, _autoPlayMode); }

void PlayScene::letterHitCallback(engine::Ref* item) {
    // Once judged, the feedback window ignores further typing like any other answer.
    if (popupOpen || leaving || judged_) return;
    std::string typed;
    if (keyboard_.press(item, typed)) checkAnswer(typed);
}

void PlayScene::hitBackspace() {
    if (popupOpen || leaving || judged_) return;
    keyboard_.backspace();
}

// --- options (PlayOptions) ---

void PlayScene::makeSelectOptions(const int& count) { options_.makeSelect(icon, count); }

void PlayScene::makeFiveImagesSelectOptions() { options_.makeFiveImages(icon); }

void PlayScene::makeFullImageSelectOptions() { options_.makeFullImage(icon); }

void PlayScene::showRightAnswer() { options_.showRightAnswer(icon); }

// --- auto-player (PlayAutoPlayer) ---

void PlayScene::robotInit(const std::string& keyLetters) {
    if (_autoPlayMode) autoPlayer_.plan(icon, options_.rightOptionName(), keyLetters);
}

void PlayScene::robotAction(const float& delay, const std::string& description) {
    autoPlayer_.press(delay, description);
}

void PlayScene::robotActionCallback(const std::string& description) { autoPlayer_.pressNow(description); }

// --- helpers ---

bool PlayScene::heartsMode() { return MyUser::getInstance()->getUser().isHeartsMode(); }

void PlayScene::runDelayed(float seconds, std::function<void()> fn) {
    runAction(engine::Sequence::createWithTwo(engine::DelayTime::create(seconds),
                                              engine::CallFunc::create(std::move(fn))));
}

engine::Node* PlayScene::child(const std::string& name) const { return childByName(name); }

engine::Label* PlayScene::labelAt(const std::string& path) const {
    return dynamic_cast<engine::Label*>(childByPath(path));
}

void PlayScene::setVisibleAt(const std::string& path, bool visible) {
    if (engine::Node* node = childByPath(path)) {
        node->setVisible(visible);
    } else {
        engine::log("PlayScene: %s has no node \"%s\" to %s", kSceneFile, path.c_str(), visible ? "show" : "hide");
    }
}
