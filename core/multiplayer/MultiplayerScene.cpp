// MultiplayerScene: life, the scene file and its "resources" element, the
// callback table, pause and resume, the back key and small node helpers;
// then the game itself (countdown, questions, options, answers).
#include "core/multiplayer/MultiplayerScene.h"

#include <algorithm>
#include <utility>

#include "core/lang/ScreenFailureNotice.h"
#include "core/a11y/Announcer.h"
#include "core/bridge/Callbacks.h"
#include "core/lang/Language.h"
#include "core/util/MoreTime.h"
#include "core/util/MyHelper.h"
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
    _numberOfPlayers = numberOfPlayers;
    engine::Ptr<MultiplayerScene> scene = create();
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

MultiplayerScene::MultiplayerScene() : alive_(std::make_shared<MultiplayerScene*>(this)) {
    subscriberKey_ = objectId();
    std::weak_ptr<MultiplayerScene*> weak = alive_;
    Callbacks::getInstance()->levelAudioObserver.add(static_cast<int>(subscriberKey_), [weak] {
        if (auto scene = weak.lock()) (*scene)->levelAudioFinished();
    });
}

MultiplayerScene::~MultiplayerScene() {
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
    numberOfPlayers_ = _numberOfPlayers;

    Callbacks::changeBgColors("multiplayer");
    toolkit::SceneAudio::stopAll();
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

    playerLayer = childByName("multiplayerLayer" + std::to_string(numberOfPlayers_));
    if (!playerLayer)
        engine::log("MultiplayerScene: %s has no \"multiplayerLayer%d\" for %d players; answers show no score",
                    kSceneFile, numberOfPlayers_, numberOfPlayers_);
    applyEffects();
    return true;
}

// --- the scene file ---

bool MultiplayerScene::onCustomEntity(const std::string& tag, const toolkit::SceneElement& element) {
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

MultiplayerScene::Callback MultiplayerScene::callbackFor(const std::string& description) {
    if (description == "cb_back") return [this](engine::Ref*) { leave(); };
    if (description == "cb_start")
        return [this](engine::Ref*) {
            if (!leaving) startGame();
        };
    if (description == "cb_pauseMusic")
        return [this](engine::Ref*) {
            if (!leaving) pauseGame();
        };
    if (description == "cb_resumeMusic")
        return [this](engine::Ref*) {
            if (!leaving) resumeGame();
        };
    for (int player = 1; player <= 4; ++player) {
        if (description == "answerPlayer" + std::to_string(player))
            return [this, player](engine::Ref*) {
                if (!leaving) answerPlayer(player);
            };
    }
    return [](engine::Ref*) {};
}

// --- pause and resume ---

void MultiplayerScene::pauseGame() {
    runEvent("onPause");
    if (timerBar) timerBar->setVisible(false);
    setVisibleAt("pauseMenu", true);
    setVisibleAt("iconTypeAudioHolder", false);
    Callbacks::pauseLevelAudio();
    paused = true;
}

void MultiplayerScene::resumeGame() {
    if (!paused) return;
    runEvent("onResume");
    if (timerBar) timerBar->setVisible(true);
    setVisibleAt("pauseMenu", false);
    setVisibleAt("iconTypeAudioHolder", true);
    Callbacks::resumeLevelAudio();
    paused = false;
}

// --- leaving ---

void MultiplayerScene::onKeyReleased(int keyCode) {
    if (keyCode == engine::KeyCode::Back) leave();
}

void MultiplayerScene::leave() {
    if (leaving) return;
    leaving = true;
    engine::Director::instance().popScene();
}

// --- helpers ---

bool MultiplayerScene::stillExists() const { return _refInstance != nullptr && alive_ && !leaving; }

std::function<void()> MultiplayerScene::guardedStep(std::function<void()> fn) {
    std::weak_ptr<MultiplayerScene*> weak = alive_;
    const uint64_t game = game_;
    return [weak, game, fn = std::move(fn)] {
        auto scene = weak.lock();
        if (!scene || !(*scene)->stillExists() || (*scene)->game_ != game) return;
        fn();
    };
}

void MultiplayerScene::runDelayed(float seconds, std::function<void()> fn) {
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

int MultiplayerScene::getScore(int player) const {
    return player >= 1 && player <= 4 ? scores[static_cast<size_t>(player - 1)] : 0;
}

void MultiplayerScene::showScore(int player) {
    setLabelAt(playerLayer, "scorePlayer" + std::to_string(player), std::to_string(getScore(player)));
}

// --- the game: countdown, questions from the host, the rotating options and
// their timer bar, the players' answers, the winner and the end of a
// question's sound ---


namespace {

constexpr const char* kTickerKey = "multiplayerBarTicker";

const std::string& optionText(const bridge::Icon& icon, int option) {
    static const std::string none;
    switch (option) {
        case 1: return icon.option1;
        case 2: return icon.option2;
        case 3: return icon.option3;
        case 4: return icon.option4;
        default: return none;
    }
}

}  // namespace

// --- starting a game ---

void MultiplayerScene::startGame() {
    ++game_;  // what the previous game left armed does nothing from now on
    roundNumber = 0;
    answered = false;
    paused = true;
    tickCount = 0;
    nextQuestionPending = false;
    scores = {};
    for (int player = 1; player <= 4; ++player)
        if (playerLayer && playerLayer->childByName("scorePlayer" + std::to_string(player))) showScore(player);

    toolkit::SceneAudio::stopAll();
    toolkit::SceneAudio::playSound("countdown");
    setVisibleAt("initialMenu", false);
    setVisibleAt("popupCountdown", true);
    runEvent("onShowCountdown");

    runDelayed(kCountdownSeconds, [this] {
        paused = false;
        setVisibleAt("popupCountdown", false);
        runEvent("onHideCountdown");
        requestQuestion();
    });
}

// --- questions ---

void MultiplayerScene::requestQuestion() {
    if (!stillExists()) return;
    if (!answered) runEvent("onChangeMusic");
    std::weak_ptr<MultiplayerScene*> weak = alive_;
    const uint64_t game = game_;
    Callbacks::getIconForMultiplayer(
        [weak, game](bridge::Icon icon) {
            auto scene = weak.lock();
            if (!scene || !(*scene)->stillExists() || (*scene)->game_ != game) return;
            (*scene)->iconForMultiplayerCallback(std::move(icon));
        },
        subscriberKey_);
}

void MultiplayerScene::iconForMultiplayerCallback(bridge::Icon icon) {
    currentIcon = std::move(icon);
    currentIcon.rightOption = MyHelper::capitalize(currentIcon.rightOption);
    currentIcon.option1 = MyHelper::capitalize(currentIcon.option1);
    currentIcon.option2 = MyHelper::capitalize(currentIcon.option2);
    currentIcon.option3 = MyHelper::capitalize(currentIcon.option3);
    currentIcon.option4 = MyHelper::capitalize(currentIcon.option4);
    const bool rightOptionOffered = !currentIcon.rightOption.empty() &&
                                    (currentIcon.rightOption == currentIcon.option1 ||
                                     currentIcon.rightOption == currentIcon.option2 ||
                                     currentIcon.rightOption == currentIcon.option3 ||
                                     currentIcon.rightOption == currentIcon.option4);
    if (!rightOptionOffered)
        engine::log("MultiplayerScene: icon %d: its right option \"%s\" is none of its four options; every answer "
                    "to it is wrong",
                    currentIcon.id, currentIcon.rightOption.c_str());

    answered = false;
    paused = false;
    isLyrics = currentIcon.subjectCode == "Q_LYRICS";
    nextQuestionPending = false;
    roundNumber += 1;
    // Nothing of this question is on screen yet, and nothing of the last one
    // stays: a press before the first option is judged against the empty
    // text the players see.
    shownOptionText_.clear();
    setLabelAt(this, "answerNormal", shownOptionText_);
    setLabelAt(this, "answerInverted", shownOptionText_);

    if (playerLayer) playerLayer->setVisible(true);
    setVisibleAt("iconTypeAudioHolder", true);
    setVisibleAt("iconTypeAudioHolder/playerPlaying", true);
    setLabelAt(this, "iconTypeAudioHolder/categoryNormal", currentIcon.description);
    setLabelAt(this, "iconTypeAudioHolder/categoryInverted", currentIcon.description);

    runDelayed(kFirstOptionDelay, [this] { showNextOption(); });
    Callbacks::playLevelAudio(currentIcon.id, currentIcon.questionType == "audioi18n");
}

// --- the rotating options ---

void MultiplayerScene::showNextOption() {
    if (!stillExists() || answered) return;
    shownOption = shownOption < 4 ? shownOption + 1 : 1;
    shownOptionText_ = optionText(currentIcon, shownOption);
    setLabelAt(this, "answerNormal", shownOptionText_);
    setLabelAt(this, "answerInverted", shownOptionText_);
    Announcer::instance().option(shownOptionText_);
    makeTimerBar();
}

void MultiplayerScene::makeTimerBar() {
    if (timerBar) timerBar->removeFromParent();
    timerBar = nullptr;
    tickCount = 0;

    // White on the first question, redder on each, pure red from the 21st.
    const float c = std::clamp(1.f - static_cast<float>(roundNumber - 1) / 20.f, 0.f, 1.f);
    const engine::Color4F colour(1.f, c, c, 1.f);
    engine::Ptr<engine::DrawNode> bar = engine::DrawNode::create(2);
    bar->drawPolygon({{-87.f, -0.001f}, {-87.f, 0.001f}, {87.f, 0.001f}, {87.f, -0.001f}}, colour, 1, colour);
    bar->setPosition(240.f, toolkit::resolutionSuffix() == "-lowres" ? 155.5f : 160.f);
    bar->setAnchorPoint({70.f, 0.5f});
    bar->setScaleX(1.f);
    bar->setVisible(!paused);
    bar->setName("timerBar");
    addChild(bar);
    timerBar = bar.get();

    if (!barTicking) {
        barTicking = true;
        // A repeating timer keeps the 0.015 s pace whatever the frame length (stretched when
        // the player asked for more time).
        schedule([this](float) { tick(); }, kTickSeconds * MoreTime::factor(), kTickerKey);
    }
}

void MultiplayerScene::tick() {
    if (!stillExists() || !isVisible() || !timerBar) {
        unschedule(kTickerKey);  // the ticker stops for good
        return;
    }
    timerBar->setScaleX(1.f - static_cast<float>(tickCount) / static_cast<float>(kTicksPerOption));
    tickCount += 1;
    if (tickCount == kTicksPerOption) showNextOption();
}

// --- answers ---

void MultiplayerScene::answerPlayer(int player) {
    if (answered || paused || player < 1 || player > 4) return;
    answered = true;
    if (timerBar) timerBar->setVisible(false);

    const bool right = !shownOptionText_.empty() && shownOptionText_ == currentIcon.rightOption;
    scores[static_cast<size_t>(player - 1)] += right ? 1 : -1;
    showScore(player);

    if (roundNumber >= kDecidingRound) {
        if (const int winner = leader()) {
            endGame(winner);
            return;
        }
    }
    if (right) {
        toolkit::SceneAudio::playSound("congrats");
        showAnswerPopup("popupRight", player);
        runEvent("onRight");
    } else {
        toolkit::SceneAudio::playSound("wrong");
        showAnswerPopup("popupWrong", player);
        runEvent("onWrong");
    }
}

int MultiplayerScene::leader() const {
    const int n = numberOfPlayers_;
    const auto& s = scores;
    if (s[0] > s[1] && (n < 3 || s[0] > s[2]) && (n < 4 || s[0] > s[3])) return 1;
    if (s[1] > s[0] && (n < 3 || s[1] > s[2]) && (n < 4 || s[1] > s[3])) return 2;
    if ((n == 3 || n == 4) && s[2] > s[0] && s[2] > s[1] && (n < 4 || s[2] > s[3])) return 3;
    if (n == 4 && s[3] > s[0] && s[3] > s[1] && s[3] > s[2]) return 4;
    return 0;
}

void MultiplayerScene::endGame(int winner) {
    runEvent("onPlayer" + std::to_string(winner) + "Won");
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
        const bool farSide = player >= 3 || (player == 2 && numberOfPlayers_ < 4);
        graph->setRotationSkewX(farSide ? 180.f : 0.f);
        graph->setRotationSkewY(farSide ? 180.f : 0.f);
    } else if (!graph) {
        engine::log("MultiplayerScene: %s has no \"%s/graph\"", kSceneFile, popupName.c_str());
    }
    runDelayed(kNextQuestionDelay, [this] { requestQuestion(); });
}

// --- the question's sound ---

void MultiplayerScene::levelAudioFinished() {
    if (!stillExists()) return;
    if (paused) {
        // Look again once the game may have been resumed; a new game drops it.
        runDelayed(kPausedSoundRetry, [this] { levelAudioFinished(); });
        return;
    }
    // After an answer the next question is already on its way (1.4 s).
    if (answered) return;
    if (!isLyrics) {
        if (timerBar) timerBar->setVisible(false);
        requestQuestion();
        return;
    }
    nextQuestionPending = true;
    runDelayed(kLyricsWait, [this] {
        if (nextQuestionPending) requestQuestion();
    });
}
