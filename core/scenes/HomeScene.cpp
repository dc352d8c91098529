/*
 * Runs the title screen from its construction until another scene covers it. init() loads the
 * scene file, decides whether a notification or the hearts bar comes first and schedules the
 * language chooser; onEnter() follows at each entry, also on the return from a pushed scene.
 * Buttons reach the code by name through callbackTable(), and those that open a scene end in
 * pushWithFade(), which lets one push through per entry. A notification holds busy until
 * notificationDone(), which then brings the hearts bar. The subscription made with that bar can
 * open the timeout screen without a button being pressed.
 */
#include "core/scenes/HomeScene.h"

#include <utility>
#include <vector>

#include "core/app/Navigation.h"
#include "core/lang/ScreenFailureNotice.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/hearts/PlayHeartsLayer.h"
#include "core/lang/Language.h"
#include "core/util/DebugIDs.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/MenuItem.h"
#include "toolkit/SceneAudio.h"

bool HomeScene::_firstRun = true;
bool HomeScene::_isMultiplayerSelected = false;

namespace {

// Returns a copy, so a caller that tests several fields sees them all from the same moment.
bridge::User cachedUser() { return MyUser::getInstance()->getUser(); }

}  // namespace

void HomeScene::resetForTesting() {
    _firstRun = true;
    _isMultiplayerSelected = false;
}

engine::Ptr<HomeScene> HomeScene::createScene() {
    auto scene = engine::make<HomeScene>();
    if (!scene->init()) {
        engine::log("HomeScene: the home scene could not be initialised");
        return nullptr;
    }
    return scene;
}

HomeScene::HomeScene() = default;

// When destroyHearts() has already run, the later unsubscribe finds subscribed_ false and does
// nothing, so the two calls do not clash.
HomeScene::~HomeScene() {
    if (isHeartsMode()) destroyHearts();
    // Never leave a subscription behind, whatever the mode is by now.
    unsubscribeTimeout();
    Callbacks::forgetReplies(objectId());
}

bool HomeScene::isHeartsMode() { return cachedUser().gameMode == "2"; }

// The order matters: the nodes must be loaded before setAsMuted() can switch the menu items, and
// busy must be false before a notification tries to take it. _firstRun can still be true here
// because onEnter(), which clears it, comes later. A scene file that cannot be loaded puts up a
// notice but does not make init() fail.
bool HomeScene::init() {
    if (!engine::Scene::init() || !initSceneNode()) return false;
    setName(kNodeName);

    Callbacks::changeBgColors("home");

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event*) { onKeyReleased(keyCode); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // The first screen: with nothing before it, the message stays.
    if (!loadScene(kSceneFolder, kSceneFile))
        ScreenFailureNotice::show(*this, "HomeScene", kSceneFolder, kSceneFile, {});
    busy = false;
    runEvent("onEnter");

    if (toolkit::SceneAudio::isMuted()) setAsMuted();

    if (DebugIDs::getInstance()->isTestDevice()) buildDebugMenu();

    if (isHeartsMode()) {
        const bridge::User user = cachedUser();
        // At most one notification plays, in this order of precedence: with both the timeout and
        // the credits flagged, the timeout one is shown. The timeout and credits animations start
        // without the hearts bar, which notificationDone() adds when they end.
        if (_firstRun && user.timeoutExpiredNotification) {
            showTimeoutExpired();
        } else if (_firstRun && user.heartsFullNotification) {
            initHearts();
            if (heartsBar_) heartsBar_->showHeartsFull();
        } else if (_firstRun && user.creditsNotification) {
            showUserCreditsUpdate();
        } else {
            initHearts();
        }
    }

    runAction(engine::Sequence::createWithTwo(engine::DelayTime::create(kLanguageChooserDelay),
                                              engine::CallFunc::create([this] { openLanguageChooser(); })));

    // The event name carries the id from the language pack: an id of "es", say, would run
    // "onSetLanguage-es".
    runEvent("onSetLanguage-" + Language::getInstance()->string("#languageid#"));

    applyEffects();
    return true;
}

// Clearing leaving lets the buttons push again once the player has come back. The music is started
// again here because choosePlay(), chooseStore() and others stop it before they push. _firstRun
// falls last, so home scenes built later in this process skip the notifications.
void HomeScene::onEnter() {
    engine::Scene::onEnter();
    leaving = false;
    toolkit::SceneAudio::playMusic(kMusic);
    runEvent("onEnterAsNotLogged");
    Callbacks::showBanner();
    _firstRun = false;
}

void HomeScene::openLanguageChooser() {
    // The first callback blocks the page's buttons through busy and the second releases them, so
    // they have to come in pairs or the buttons stay blocked.
    engine::Ptr<engine::Layer> chooser = Navigation::to().languageChooser([this](engine::Ref*) { busy = true; },
                                                                          [this](engine::Ref*) { busy = false; });
    if (!chooser) return;
    addChild(chooser);
}

// The callback names of the scene file and what each does, found by name.
const HomeScene::CallbackTable& HomeScene::callbackTable() {
    // Built once, on the first call. The lambdas capture nothing and so convert to plain function
    // pointers; the scene is passed in at the call, which lets one table serve all scene objects.
    static const CallbackTable table{
        {"cb_play", [](HomeScene& s, engine::Ref*) { s.choosePlay(); }},
        {"cb_store", [](HomeScene& s, engine::Ref*) { s.chooseStore(); }},
        {"cb_credits", [](HomeScene& s, engine::Ref*) { s.chooseCredits(); }},
        {"cb_popupQuit-yes", [](HomeScene&, engine::Ref*) { engine::Director::instance().end(); }},
        {"cb_popupQuit-no", [](HomeScene& s, engine::Ref*) {
             if (engine::Node* popup = s.childByName(kPopupQuit)) popup->setVisible(false);
         }},
        {"cb_more", [](HomeScene& s, engine::Ref*) { s.chooseMore(); }},
        {"cb_mute", [](HomeScene& s, engine::Ref*) { s.chooseMute(); }},
        {"cb_unmute", [](HomeScene& s, engine::Ref*) { s.chooseUnmute(); }},
        {"cb_restart", [](HomeScene& s, engine::Ref*) { s.chooseRestart(); }},
        {"cb_popupRestart-no", [](HomeScene& s, engine::Ref*) { s.cancelRestart(); }},
        {"cb_popupRestart-yes", [](HomeScene& s, engine::Ref* sender) { s.confirmRestart(sender); }},
        {"cb_multiplayer", [](HomeScene& s, engine::Ref*) { s.toggleMultiplayer(); }},
        {"cb_num_players_chooser2", [](HomeScene& s, engine::Ref*) { s.chooseMultiplayer(2); }},
        {"cb_num_players_chooser3", [](HomeScene& s, engine::Ref*) { s.chooseMultiplayer(3); }},
        {"cb_num_players_chooser4", [](HomeScene& s, engine::Ref*) { s.chooseMultiplayer(4); }},
    };
    return table;
}

HomeScene::Callback HomeScene::callbackFor(const std::string& description) {
    auto found = callbackTable().find(description);
    // An unknown name gets a function that does nothing, so pressing its node simply has no
    // effect.
    if (found == callbackTable().end()) return [](engine::Ref*) {};
    Action action = found->second;
    return [this, action](engine::Ref* sender) { action(*this, sender); };
}

// A finished game is tested first, then the mode, then the hearts, so a player who has finished
// reaches the end scene even while out of lifes. Testing leaving before each Navigation call saves
// building a scene that pushWithFade() would drop.
void HomeScene::choosePlay() {
    if (busy) return;
    toolkit::SceneAudio::stopMusic();
    const bridge::User user = cachedUser();
    if (user.gameFinished) {
        pushWithFade(leaving ? nullptr : Navigation::to().theEnd(), "the end scene");
    } else if (user.gameMode != "2") {
        pushWithFade(leaving ? nullptr : Navigation::to().levels(), "the levels");
    } else {
        PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
        if (counter->isTimeout() || counter->isOutOfLifes())
            pushTimeoutScene();
        else
            pushWithFade(leaving ? nullptr : Navigation::to().heartsLevels(), "the hearts-mode levels");
    }
}

void HomeScene::chooseStore() {
    if (busy) return;
    toolkit::SceneAudio::stopMusic();
    pushWithFade(leaving ? nullptr : Navigation::to().store(), "the store");
}

void HomeScene::chooseCredits() {
    if (!busy) pushWithFade(leaving ? nullptr : Navigation::to().credits(), "the credits page");
}

void HomeScene::chooseMore() {
    if (!busy) Callbacks::more();
}

void HomeScene::chooseMute() {
    if (!busy) setAsMuted();
}

void HomeScene::chooseUnmute() {
    if (!busy) setAsUnmuted();
}

// Takes busy until the question is answered. The hearts bar goes away for that time, and
// cancelRestart() brings it back.
void HomeScene::chooseRestart() {
    if (busy) return;
    busy = true;
    if (isHeartsMode()) destroyHearts();
    if (engine::Node* popup = childByName(kPopupRestart)) popup->setVisible(true);
}

void HomeScene::cancelRestart() {
    busy = false;
    if (engine::Node* popup = childByName(kPopupRestart)) popup->setVisible(false);
    if (isHeartsMode()) initHearts();
}

// busy stays set, unlike in cancelRestart(), so the navigation buttons remain blocked after a yes.
// In the hearts mode the counter is put back to kRestartHearts, which is 5, and its main time
// reset before initHearts() builds a new bar.
void HomeScene::confirmRestart(engine::Ref* sender) {
    // Keep the scene alive should the host answer by replacing it.
    engine::Ptr<HomeScene> self(this);
    Callbacks::restart();
    if (isHeartsMode()) {
        PlayHeartsCounter::updateHearts(kRestartHearts);
        PlayHeartsCounter::resetMainTime();
        initHearts();
    }
    toolkit::SceneAudio::stopMusic();
    pause();
    // Disabling the pressed item keeps a second tap from asking for another restart. The cast
    // gives null for a sender that is not a menu item, which is then skipped.
    if (auto* item = dynamic_cast<engine::MenuItem*>(sender)) item->setEnabled(false);
}

// One button both opens and closes the player-count choice: starting from false, the first press
// runs "onMultiplayerEnter" and the next "onMultiplayerExit".
void HomeScene::toggleMultiplayer() {
    _isMultiplayerSelected = !_isMultiplayerSelected;
    runEvent(_isMultiplayerSelected ? "onMultiplayerEnter" : "onMultiplayerExit");
}

void HomeScene::chooseMultiplayer(int players) {
    if (busy) return;
    toolkit::SceneAudio::stopMusic();
    pushWithFade(leaving ? nullptr : Navigation::to().multiplayer(players), "the multiplayer game");
}

// leaving is set only once there is a scene to push, so after a failed creation the buttons still
// work. onEnter() clears it when the player returns.
void HomeScene::pushWithFade(engine::Ptr<engine::Scene> next, const char* what) {
    if (leaving) return;
    if (!next) {
        engine::log("HomeScene: %s could not be created; staying on the home screen", what);
        return;
    }
    leaving = true;
    engine::Director::instance().pushScene(engine::TransitionFade::create(kFadeSeconds, next));
}

// Tests leaving before the timeout scene is built, so a call during a change already under way
// creates nothing.
void HomeScene::pushTimeoutScene() {
    if (leaving) return;
    pushWithFade(Navigation::to().timeout(), "the timeout screen");
}

bool HomeScene::askToQuit() {
    engine::Node* popup = childByName(kPopupQuit);
    if (!popup) return false;
    popup->setVisible(true);
    return true;
}

bool HomeScene::isQuitQuestionOpen() const {
    const engine::Node* popup = childByName(kPopupQuit);
    return popup && popup->isVisible();
}

void HomeScene::onKeyReleased(int keyCode) {
    if (keyCode == engine::KeyCode::Back) engine::Director::instance().end();
}

// A missing menu and a missing item end in the same log line, and the caller carries on.
void HomeScene::setUtilItemVisible(const char* name, bool visible) {
    engine::Node* menu = childByName(kUtilMenu);
    engine::Node* item = menu ? menu->childByName(name) : nullptr;
    if (item)
        item->setVisible(visible);
    else
        engine::log("HomeScene: %s has no node \"%s/%s\"", kSceneFile, kUtilMenu, name);
}

// Swaps the two items so that the menu offers the opposite of the current state. init() also comes
// here when the sound is already muted, to bring the freshly loaded menu into line.
void HomeScene::setAsMuted() {
    setUtilItemVisible(kMuteItem, false);
    setUtilItemVisible(kUnmuteItem, true);
    toolkit::SceneAudio::mute();
}

void HomeScene::setAsUnmuted() {
    setUtilItemVisible(kMuteItem, true);
    setUtilItemVisible(kUnmuteItem, false);
    toolkit::SceneAudio::unmute();
}

// The bar needs a mode other than "1", the subscription needs "2", so any further mode would get a
// bar without the timeout callback. It can be called again at any time, as after a notification or
// a restart question.
void HomeScene::initHearts() {
    if (cachedUser().gameMode == "1") return;
    // A bar shown already goes first, so there is never more than one.
    if (heartsBar_) {
        heartsBar_->removeFromParent(true);
        heartsBar_ = nullptr;
    }
    // This value belongs to the class, not to one bar, so it is set before create() to be in place
    // while the bar is built.
    PlayHeartsLayer::_screen = "home";
    heartsBar_ = PlayHeartsLayer::create();
    if (heartsBar_) {
        heartsBar_->setAsSwipeable();
        addChild(heartsBar_);
    } else {
        engine::log("HomeScene: the hearts bar could not be created");
    }
    if (isHeartsMode()) {
        // The object id is the key under which unsubscribeTimeout() removes the entry again. The
        // callback captures this, so it has to be gone before the scene is.
        PlayHeartsCounter::getInstance()
            ->observer(PlayHeartsCounter::kTimeoutFlag)
            .add(static_cast<int>(objectId()), [this](int flag) { mainTimeout(flag); });
        subscribed_ = true;
    }
}

// The bar is held twice, by the scene as its child and by heartsBar_, so both holds are given up.
void HomeScene::destroyHearts() {
    if (isHeartsMode()) unsubscribeTimeout();
    if (heartsBar_) {
        heartsBar_->removeFromParent(true);
        heartsBar_ = nullptr;
    }
}

// Clearing the flag first makes a repeated call do nothing. hasInstance() is asked so that
// getInstance() is not called when there is no counter left to unsubscribe from.
void HomeScene::unsubscribeTimeout() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (PlayHeartsCounter::hasInstance())
        PlayHeartsCounter::getInstance()->observer(PlayHeartsCounter::kTimeoutFlag).remove(static_cast<int>(objectId()));
}

// Flag values other than 1 are ignored. Unlike the buttons this does not look at busy, so the
// timeout screen also comes while a popup is open.
void HomeScene::mainTimeout(int flag) {
    if (flag == 1 && !leaving) pushTimeoutScene();
}

// --- notifications and the debug menu (HomeNotifications) ---

void HomeScene::showTimeoutExpired() {
    if (busy) return;
    // Held until the animation calls notificationDone(); a call made while busy is already taken
    // shows nothing.
    busy = true;
    HomeNotifications::showTimeoutExpired(*this, kTimeoutExpiredLayer, [this] { notificationDone(); });
}

void HomeScene::showUserCreditsUpdate() {
    if (busy) return;
    busy = true;
    HomeNotifications::showCreditsGranted(*this, kCreditsLayer, kCreditsGranted, [this] { notificationDone(); });
}

void HomeScene::notificationDone() {
    busy = false;
    initHearts();
}

void HomeScene::buildDebugMenu() {
    HomeNotifications::buildDebugMenu(*this, kDebugMenu, kDebugItemPrefix, kDebugLevels,
                                      [this](int k) { startDebugLevel(k); });
}

// k is passed as both numbers, so the third item calls play(3, 3, true). As in choosePlay(), a
// finished game leads to the end scene instead.
void HomeScene::startDebugLevel(int k) {
    if (busy) return;
    toolkit::SceneAudio::stopMusic();
    if (MyUser::getInstance()->getUser().gameFinished)
        pushWithFade(leaving ? nullptr : Navigation::to().theEnd(), "the end scene");
    else
        pushWithFade(leaving ? nullptr : Navigation::to().play(k, k, true), "the play scene");
}
