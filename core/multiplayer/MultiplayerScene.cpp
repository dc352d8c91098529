// MultiplayerScene: life, the scene file and its "resources" element, the
// callback table, pause and resume, the back key and small node helpers;
// then how the game (MultiplayerGame) is shown: countdown, questions,
// options, answers.
#include "core/multiplayer/MultiplayerScene.h"

#include <utility>

#include "core/lang/ScreenFailureNotice.h"
#include "core/a11y/Announcer.h"
#include "core/bridge/Callbacks.h"
#include "core/lang/Language.h"
#include "core/util/MoreTime.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/labels/Label.h"
#include "engine/nodes/DrawNode.h"
#include "engine/scene/Director.h"
#include "engine/textures/Texture2D.h"
#include "toolkit/ImageManager.h"
#include "toolkit/Macros.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneAudio.h"

int MultiplayerScene::_numberOfPlayers = 2;
MultiplayerScene* MultiplayerScene::_refInstance = nullptr;

// --- creation ---

engine::Ptr<MultiplayerScene> MultiplayerScene::createScene(int numberOfPlayers) {
    // Must be set before create(), since init() builds game_ from this static.
    _numberOfPlayers = numberOfPlayers;
    engine::Ptr<MultiplayerScene> scene = create();
    // Set only after init() has succeeded, so a scene that failed to build never becomes the live
    // one.
    if (scene) _refInstance = scene.get();
    return scene;
}

engine::Ptr<MultiplayerScene> MultiplayerScene::create() {
    auto scene = engine::make<MultiplayerScene>();
    if (!scene->init()) {
        engine::log("MultiplayerScene: initialisation failed");
        return nullptr;
    }
    return scene;
}

// The token holds this scene's address and has the scene as its lasting owner. Callbacks keep a
// weak reference and lock it before they touch the scene, so one that arrives after destruction
// finds nothing and returns.
MultiplayerScene::MultiplayerScene() : alive_(std::make_shared<MultiplayerScene*>(this)) {
    // One key serves both the level-audio observer and the host replies, which lets the destructor
    // withdraw both.
    subscriberKey_ = objectId();
    std::weak_ptr<MultiplayerScene*> weak = alive_;
    Callbacks::getInstance()->levelAudioObserver.add(static_cast<int>(subscriberKey_), [weak] {
        if (auto scene = weak.lock()) (*scene)->levelAudioFinished();
    });
}

MultiplayerScene::~MultiplayerScene() {
    // The token goes first, so that a callback set off by the clean-up below can no longer reach a
    // half-destroyed scene.
    alive_.reset();
    // A newer scene may have taken the class-wide reference meanwhile.
    if (_refInstance == this) _refInstance = nullptr;
    Callbacks::getInstance()->levelAudioObserver.remove(static_cast<int>(subscriberKey_));
    Callbacks::forgetReplies(subscriberKey_);
    Callbacks::stopLevelAudio();
}

bool MultiplayerScene::init() {
    if (!engine::Scene::init() || !initSceneNode()) return false;
    setName(kNodeName);
    // Replaces the default two-player game of the member with one for the requested number of
    // players.
    game_ = MultiplayerGame(_numberOfPlayers);

    Callbacks::changeBgColors("multiplayer");
    toolkit::SceneAudio::stopAll();
    // The back key is hooked up before the scene file is loaded, so it also works while the
    // failure notice is showing.
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event*) { onKeyReleased(keyCode); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    if (!loadScene(kSceneFolder, kSceneFile)) {
        // The scene still comes up, to tell the player, then goes back home.
        ScreenFailureNotice::show(*this, "MultiplayerScene", kSceneFolder, kSceneFile, [this] { leave(); });
        return true;
    }
    runEvent("onEnter");
    Callbacks::hideBanner();

    // Each number of players has its own layer, such as "multiplayerLayer3" for three, holding
    // that game's score labels. Without it the game still runs, and the code that uses playerLayer
    // has to accept null.
    const int players = game_.players();
    playerLayer = childByName("multiplayerLayer" + std::to_string(players));
    if (!playerLayer)
        engine::log("MultiplayerScene: %s has no \"multiplayerLayer%d\" for %d players; answers show no score",
                    kSceneFile, players, players);
    applyEffects();
    return true;
}

// --- the scene file ---

bool MultiplayerScene::onCustomEntity(const std::string& tag, const toolkit::SceneElement& element) {
    // Returning false leaves any other tag unhandled here. For "resources" the answer is true even
    // when some entries were skipped, so one bad atlas does not stop the rest from loading.
    if (tag != "resources") return false;
    for (const toolkit::SceneElement& item : element.children()) {
        const std::string name = item.attribute("name").value();
        // A catalogue key may name a per-language atlas; "$(res)" picks the density.
        const std::string path =
            toolkit::expandMacros(Language::getInstance()->string(item.attribute("path").value()));
        if (name.empty() || path.empty()) {
            engine::log("MultiplayerScene: %s: <%s> in <resources> needs a \"name\" and a \"path\"; skipped",
                        kSceneFile, item.name());
            continue;
        }
        // The screen's atlases are kept in 16-bit textures.
        engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::RGBA4444);
        const bool loaded = toolkit::ImageManager::instance().loadAtlas(path, name);
        // The default pixel format is shared by all textures, so it goes back right after the load
        // and before the failure check; otherwise a failed atlas would leave later textures in 16
        // bits.
        engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::RGBA8888);
        if (!loaded) {
            engine::log("MultiplayerScene: %s: the atlas \"%s\" (%s) cannot be loaded", kSceneFile, name.c_str(),
                        path.c_str());
            continue;
        }
        toolkit::ImageManager::instance().reserveForUnloading(name);
    }
    return true;
}

// The callback names of the scene file and what each does, found by name.
// Only "cb_back" still works while the scene is leaving.
const MultiplayerScene::CallbackTable& MultiplayerScene::callbackTable() {
    static const CallbackTable table{
        {"cb_back", [](MultiplayerScene& s) { s.leave(); }},
        {"cb_start", [](MultiplayerScene& s) { s.startGame(); }},
        {"cb_pauseMusic", [](MultiplayerScene& s) { s.pauseGame(); }},
        {"cb_resumeMusic", [](MultiplayerScene& s) { s.resumeGame(); }},
        {"answerPlayer1", [](MultiplayerScene& s) { s.answerPlayer(1); }},
        {"answerPlayer2", [](MultiplayerScene& s) { s.answerPlayer(2); }},
        {"answerPlayer3", [](MultiplayerScene& s) { s.answerPlayer(3); }},
        {"answerPlayer4", [](MultiplayerScene& s) { s.answerPlayer(4); }},
    };
    return table;
}

MultiplayerScene::Callback MultiplayerScene::callbackFor(const std::string& description) {
    auto found = callbackTable().find(description);
    // An unknown name gets a function that does nothing rather than an empty one, which would
    // throw when called.
    if (found == callbackTable().end()) return [](engine::Ref*) {};
    Action action = found->second;
    const bool evenWhileLeaving = description == "cb_back";
    // The leaving flag is read when the callback runs, not when it is looked up, because callbacks
    // are handed out long before the player leaves.
    return [this, action, evenWhileLeaving](engine::Ref*) {
        if (evenWhileLeaving || !leaving) action(*this);
    };
}

// --- pause and resume ---

void MultiplayerScene::pauseGame() {
    // Also the way endGame() stops play, which is why the menus are switched by separate calls
    // that it can override afterwards. Pausing makes press() ignore the players but does not stop
    // the bar's ticker.
    runEvent("onPause");
    if (timerBar) timerBar->setVisible(false);
    setVisibleAt("pauseMenu", true);
    setVisibleAt("iconTypeAudioHolder", false);
    Callbacks::pauseLevelAudio();
    game_.setPaused(true);
}

void MultiplayerScene::resumeGame() {
    // A second resume, or one without a pause, must not run the "onResume" event or restart the
    // sound.
    if (!game_.isPaused()) return;
    runEvent("onResume");
    if (timerBar) timerBar->setVisible(true);
    setVisibleAt("pauseMenu", false);
    setVisibleAt("iconTypeAudioHolder", true);
    Callbacks::resumeLevelAudio();
    game_.setPaused(false);
}

// --- leaving ---

void MultiplayerScene::onKeyReleased(int keyCode) {
    if (keyCode == engine::KeyCode::Back) leave();
}

void MultiplayerScene::leave() {
    // The button, the back key and the failure notice can all end up here. The flag lets only the
    // first call pop; a second pop would take away the scene beneath as well. It also makes
    // stillExists() false, which silences the steps still waiting.
    if (leaving) return;
    leaving = true;
    engine::Director::instance().popScene();
}

// --- helpers ---

bool MultiplayerScene::stillExists() const { return _refInstance != nullptr && alive_ && !leaving; }

// Wraps a step so that it is dropped if its time has passed. The game number is copied now and
// compared when the step runs: one armed in game 1 finds gamesStarted_ at 2 after a restart and
// returns. The token must be locked first, since the other two checks read the scene. This is what
// allows the steps passed in to capture a plain "this".
std::function<void()> MultiplayerScene::guardedStep(std::function<void()> fn) {
    std::weak_ptr<MultiplayerScene*> weak = alive_;
    const uint64_t game = gamesStarted_;
    return [weak, game, fn = std::move(fn)] {
        auto scene = weak.lock();
        if (!scene || !(*scene)->stillExists() || (*scene)->gamesStarted_ != game) return;
        fn();
    };
}

void MultiplayerScene::runDelayed(float seconds, std::function<void()> fn) {
    // guardedStep() is called here, at arming time, so the step belongs to the game running now
    // and not to the one running when the delay ends.
    runAction(engine::Sequence::createWithTwo(engine::DelayTime::create(seconds),
                                              engine::CallFunc::create(guardedStep(std::move(fn)))));
}

void MultiplayerScene::setVisibleAt(const std::string& path, bool visible) {
    if (engine::Node* node = childByPath(path)) {
        node->setVisible(visible);
    } else {
        engine::log("MultiplayerScene: %s has no node \"%s\" to %s", kSceneFile, path.c_str(),
                    visible ? "show" : "hide");
    }
}

void MultiplayerScene::setLabelAt(engine::Node* from, const std::string& path, const std::string& text) {
    engine::Node* node = nullptr;
    // From the scene itself the text is a path and may contain slashes, as in
    // "iconTypeAudioHolder/categoryNormal"; from another node it is the name of a child. A null
    // start is passed over without a log line, because init() has already reported a missing
    // player layer.
    if (from == this)
        node = childByPath(path);
    else if (from)
        node = from->childByName(path);
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        label->setString(text);
    } else if (from) {
        engine::log("MultiplayerScene: %s has no label \"%s\"", kSceneFile, path.c_str());
    }
}

void MultiplayerScene::showScore(int player) {
    setLabelAt(playerLayer, "scorePlayer" + std::to_string(player), std::to_string(game_.score(player)));
}

// --- the game: countdown, questions from the host, the rotating options and
// their timer bar, the players' answers, the winner and the end of a
// question's sound ---


namespace {

constexpr const char* kTickerKey = "multiplayerBarTicker";

}  // namespace

// --- starting a game ---

void MultiplayerScene::startGame() {
    ++gamesStarted_;  // what the previous game left armed does nothing from now on
    game_.start();
    nextQuestionPending = false;
    // Tries all four labels whatever the number of players; looking for the label first avoids
    // logging the seats this layer does not have.
    for (int player = 1; player <= 4; ++player)
        if (playerLayer && playerLayer->childByName("scorePlayer" + std::to_string(player))) showScore(player);

    toolkit::SceneAudio::stopAll();
    toolkit::SceneAudio::playSound("countdown");
    setVisibleAt("initialMenu", false);
    setVisibleAt("popupCountdown", true);
    runEvent("onShowCountdown");

    // start() left the game paused, so presses during these 3.5 seconds are ignored. The first
    // question is requested only when the countdown is over.
    runDelayed(MultiplayerGame::kCountdownSeconds, [this] {
        game_.setPaused(false);
        setVisibleAt("popupCountdown", false);
        runEvent("onHideCountdown");
        requestQuestion();
    });
}

// --- questions ---

void MultiplayerScene::requestQuestion() {
    if (!stillExists()) return;
    // True for the first question and for one whose sound ended without an answer. After an
    // answer, "onRight" or "onWrong" has already run instead.
    if (!game_.isAnswered()) runEvent("onChangeMusic");
    std::weak_ptr<MultiplayerScene*> weak = alive_;
    const uint64_t game = gamesStarted_;
    // The reply may come late, so it makes the same three checks as guardedStep(), written out
    // here because it also has to carry the icon.
    Callbacks::getIconForMultiplayer(
        [weak, game](bridge::Icon icon) {
            auto scene = weak.lock();
            if (!scene || !(*scene)->stillExists() || (*scene)->gamesStarted_ != game) return;
            (*scene)->iconForMultiplayerCallback(std::move(icon));
        },
        subscriberKey_);
}

void MultiplayerScene::iconForMultiplayerCallback(bridge::Icon icon) {
    if (!game_.newQuestion(std::move(icon)))
        engine::log("MultiplayerScene: icon %d: its right option \"%s\" is none of its four options; every answer "
                    "to it is wrong",
                    game_.icon().id, game_.icon().rightOption.c_str());
    // Disarms a lyrics wait that is still running. If a player answers one second after the sound
    // ends, the next question is requested at 2.4 seconds; once it has arrived, the wait ending at
    // 5 seconds finds the flag false and asks for nothing.
    nextQuestionPending = false;
    // Nothing of this question is on screen yet, and nothing of the last one
    // stays: a press before the first option is judged against the empty
    // text the players see.
    setLabelAt(this, "answerNormal", game_.shownOptionText());
    setLabelAt(this, "answerInverted", game_.shownOptionText());

    if (playerLayer) playerLayer->setVisible(true);
    setVisibleAt("iconTypeAudioHolder", true);
    setVisibleAt("iconTypeAudioHolder/playerPlaying", true);
    // Read from the game, because the parameter has been moved from and the game's copy has the
    // capitalised texts.
    const bridge::Icon& question = game_.icon();
    setLabelAt(this, "iconTypeAudioHolder/categoryNormal", question.description);
    setLabelAt(this, "iconTypeAudioHolder/categoryInverted", question.description);

    runDelayed(MultiplayerGame::kFirstOptionDelay, [this] { showNextOption(); });
    Callbacks::playLevelAudio(question.id, question.questionType == "audioi18n");
}

// --- the rotating options ---

void MultiplayerScene::showNextOption() {
    // The order matters: nextOption() advances the turn, so it must not be called for a scene that
    // is leaving. It returns false after an answer, which keeps the judged option on screen.
    if (!stillExists() || !game_.nextOption()) return;
    setLabelAt(this, "answerNormal", game_.shownOptionText());
    setLabelAt(this, "answerInverted", game_.shownOptionText());
    Announcer::instance().option(game_.shownOptionText());
    makeTimerBar();
}

void MultiplayerScene::makeTimerBar() {
    if (timerBar) timerBar->removeFromParent();
    timerBar = nullptr;

    // White on the first question, redder on each, pure red from the 21st.
    const float c = game_.barShade();
    const engine::Color4F colour(1.f, c, c, 1.f);
    engine::Ptr<engine::DrawNode> bar = engine::DrawNode::create(2);
    bar->drawPolygon({{-87.f, -0.001f}, {-87.f, 0.001f}, {87.f, 0.001f}, {87.f, -0.001f}}, colour, 1, colour);
    bar->setPosition(240.f, toolkit::resolutionSuffix() == "-lowres" ? 155.5f : 160.f);
    bar->setAnchorPoint({70.f, 0.5f});
    bar->setScaleX(1.f);
    // The ticker goes on during a pause and can bring up a new option, so a bar made then has to
    // start hidden; resumeGame() shows it.
    bar->setVisible(!game_.isPaused());
    bar->setName("timerBar");
    addChild(bar);
    // The node tree keeps the bar alive once it is added; this plain pointer is only valid until
    // the bar is removed, hence the reset at the top.
    timerBar = bar.get();

    // Scheduled once and then shared by all later bars, since tick() reads timerBar afresh. With a
    // factor of 1 an option lasts 60 x 0.015 = 0.9 seconds; a factor of 2 would make it 1.8.
    if (!barTicking) {
        barTicking = true;
        // A repeating timer keeps the 0.015 s pace whatever the frame length (stretched when
        // the player asked for more time).
        schedule([this](float) { tick(); }, MultiplayerGame::kTickSeconds * MoreTime::factor(), kTickerKey);
    }
}

void MultiplayerScene::tick() {
    if (!stillExists() || !isVisible() || !timerBar) {
        unschedule(kTickerKey);  // the ticker stops for good
        return;
    }
    // The bar is drawn before the tick is counted: the first tick shows it full, the 31st at 1 -
    // 30/60 = 0.5, and the 60th at 1/60 just before the next option replaces it.
    timerBar->setScaleX(game_.timeLeft());
    if (game_.tick()) showNextOption();
}

// --- answers ---

void MultiplayerScene::answerPlayer(int player) {
    const MultiplayerGame::Press press = game_.press(player);
    if (press == MultiplayerGame::Press::Ignored) return;
    if (timerBar) timerBar->setVisible(false);
    // Done before the cases are told apart, since every counted press changes the score, the
    // winning one included.
    showScore(player);

    switch (press) {
        case MultiplayerGame::Press::Won:
            // Asks for the leader instead of passing the presser, because another player's mistake
            // can decide the game.
            endGame(game_.leader());
            break;
        case MultiplayerGame::Press::Right:
            toolkit::SceneAudio::playSound("congrats");
            showAnswerPopup("popupRight", player);
            runEvent("onRight");
            break;
        default:
            toolkit::SceneAudio::playSound("wrong");
            showAnswerPopup("popupWrong", player);
            runEvent("onWrong");
            break;
    }
}

void MultiplayerScene::endGame(int winner) {
    runEvent("onPlayer" + std::to_string(winner) + "Won");
    // pauseGame() blocks presses, hides the bar and pauses the question's sound, but it also opens
    // the pause menu. That menu must therefore be hidden after this call, when the initial menu
    // takes its place. No next question is armed here, so play waits for "cb_start".
    pauseGame();
    toolkit::SceneAudio::playMusic("theme");
    setVisibleAt("pauseMenu", false);
    setVisibleAt("initialMenu", true);
}

void MultiplayerScene::showAnswerPopup(const std::string& popupName, int player) {
    engine::Node* popup = childByName(popupName);
    engine::Node* graph = popup ? popup->childByName("graph") : nullptr;
    engine::Node* score = playerLayer ? playerLayer->childByName("scorePlayer" + std::to_string(player)) : nullptr;
    if (graph && score) {
        // The graph sits on the player's score, turned towards the player.
        const engine::Vec2 world = score->parent()->convertToWorldSpace(score->position());
        graph->setPosition(popup->convertToNodeSpace(world));
        const bool farSide = game_.isFarSide(player);
        // Both values are set on each answer, 0 included, because the same graph is used again for
        // players on either side.
        graph->setRotationSkewX(farSide ? 180.f : 0.f);
        graph->setRotationSkewY(farSide ? 180.f : 0.f);
    } else if (!graph) {
        engine::log("MultiplayerScene: %s has no \"%s/graph\"", kSceneFile, popupName.c_str());
    }
    // Armed even when the popup or the score label is missing, or the quiz would stop after this
    // answer.
    runDelayed(MultiplayerGame::kNextQuestionDelay, [this] { requestQuestion(); });
}

// --- the question's sound ---

void MultiplayerScene::levelAudioFinished() {
    if (!stillExists()) return;
    if (game_.isPaused()) {
        // Look again once the game may have been resumed; a new game drops it.
        runDelayed(MultiplayerGame::kPausedSoundRetry, [this] { levelAudioFinished(); });
        return;
    }
    // After an answer the next question is already on its way (1.4 s).
    if (game_.isAnswered()) return;
    // Any other question ends with its sound: nobody scores and the next one is requested at once.
    if (!game_.isLyrics()) {
        if (timerBar) timerBar->setVisible(false);
        requestQuestion();
        return;
    }
    // A lyrics question stays open for five more seconds, with its options still taking turns. The
    // flag is checked again at the end because a new question may have arrived by then.
    nextQuestionPending = true;
    runDelayed(MultiplayerGame::kLyricsWait, [this] {
        if (nextQuestionPending) requestQuestion();
    });
}
