/*
 * Shows the level list once the host has sent usable data, and leads from a tapped entry through
 * the difficulty popup to the play screen. createScene stores the last result in statics, and init
 * loads the screen, sends the first request and starts a timer that repeats it. The first usable
 * reply reaches levelsInfoCallback, which sets replied_, subscribes to the timeout flag and delays
 * buildList. buildList then calls buildItem once per group of three entries. Both buildItem and
 * the popup take their figures from rightAnswers and iconsPerLevel, so those must be set first.
 */
#include "core/scenes/LevelsScenev2.h"

#include <cmath>
#include <utility>

#include "core/lang/ScreenFailureNotice.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/app/Navigation.h"
#include "core/gameplay/PlayScreenPreload.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/hearts/PlayHeartsLayer.h"
#include "core/lang/Language.h"
#include "core/scenes/LevelsMenu.h"
#include "core/scenes/LevelsSceneHelpers.h"
#include "core/util/MyHelper.h"
#include "core/util/ClampedMath.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/MenuItem.h"
#include "toolkit/SceneAudio.h"

// These outlive a single scene: each createScene call overwrites all four, and -1 with false flags
// stands for nothing just played.
int LevelsScenev2::_ungroupedLevel = -1;
int LevelsScenev2::_difficulty = -1;
bool LevelsScenev2::_isLevelCompleted = false;
bool LevelsScenev2::_isDifficultyCompleted = false;

namespace {

// Indexed by difficulty - 1, so difficulty 1 runs the "normal" event and 3 the "impossible" one.
const char* const kDifficultyEvents[] = {"onDifficultyCompleted-normal", "onDifficultyCompleted-hard",
                                         "onDifficultyCompleted-impossible"};

}  // namespace

engine::Ptr<LevelsScenev2> LevelsScenev2::createScene() { return createScene(-1, -1, false, false); }

engine::Ptr<LevelsScenev2> LevelsScenev2::createScene(int ungroupedLevel, int difficulty, bool isLevelCompleted,
                                                      bool isDifficultyCompleted) {
    // Stored before the scene is made, because buildItem reads them much later, when the list is
    // built.
    _ungroupedLevel = ungroupedLevel;
    _difficulty = difficulty;
    _isLevelCompleted = isLevelCompleted;
    _isDifficultyCompleted = isDifficultyCompleted;
    if (isLevelCompleted) PlayHeartsCounter::resetMainTime();
    auto scene = engine::make<LevelsScenev2>();
    if (!scene->init()) return nullptr;
    return scene;
}

LevelsScenev2::LevelsScenev2() = default;

LevelsScenev2::~LevelsScenev2() {
    // The parked replies capture `this`, so they have to be dropped before the object is gone.
    Callbacks::forgetReplies(objectId());
    // subscribed_ is set only after levelsInfoCallback has added the observer, so a scene that
    // never got a usable reply has nothing to remove.
    if (subscribed_ && PlayHeartsCounter::hasInstance())
        PlayHeartsCounter::getInstance()->observer(PlayHeartsCounter::kTimeoutFlag).remove(static_cast<int>(objectId()));
}

bool LevelsScenev2::init() {
    if (!engine::Scene::init() || !initSceneNode()) return false;
    setName(kNodeName);
    // A level tap leads to the play screen: what it shows is decoded meanwhile,
    // starting in the step after the list's first frame (the list is not held up).
    scheduleOnce([](float) { preloadPlayScreen(); }, 0, "preloadPlayScreen");
    Callbacks::changeBgColors("levels");
    Callbacks::hideBanner();
    // The screen and its ways back come at once; the list waits for the host,
    // which is asked again every second until its levels info comes.
    if (!loadScene(kSceneFolder, kSceneFile))
        ScreenFailureNotice::show(*this, "LevelsScenev2", kSceneFolder, kSceneFile, [this] { back(); });
    // A screen file that failed to load does not end init: the notice offers the way back and the
    // remaining steps still run.
    runEvent("onEnter");
    listenToKeys();
    showLevelsMessage(this, kLoadingText);
    // The first request goes out at once and the timer only repeats it. askHost stops the timer on
    // its first tick after a usable reply.
    requestLevelsInfo();
    schedule([this](float) { askHost(); }, kAskHostSeconds, kAskHostKey);
    return true;
}

void LevelsScenev2::askHost() {
    if (replied_) {
        unschedule(kAskHostKey);
        return;
    }
    // The player too: its totalIcons and iconsPerLevel shape the list.
    Callbacks::getUser([](Callbacks::User user) { MyUser::getInstance()->getUserCallback(std::move(user)); },
                       objectId());
    // This request uses the totalIcons cached at this moment, so a player record arriving later
    // can count only for the next tick's request.
    requestLevelsInfo();
}

void LevelsScenev2::requestLevelsInfo() {
    Callbacks::getLevelsInfo(
        MyUser::getInstance()->getUser().totalIcons, [this](LevelsInfo& info) { levelsInfoCallback(info); },
        objectId());
}

void LevelsScenev2::onEnter() {
    engine::Scene::onEnter();
    // Cleared on each entry, so that timeoutChanged can act again if the scene is shown once more.
    leaving = false;
}

bool LevelsScenev2::onCustomEntity(const std::string& tag, const toolkit::SceneElement& element) {
    if (tag != "params") return toolkit::SceneNode::onCustomEntity(tag, element);
    // Unknown names are passed over without a log, and a size that cannot be read keeps its
    // earlier value, 0 at the start. Once an "itemsXML" of "individual" has been seen, a later one
    // cannot switch it off.
    for (const LevelsParam& param : readLevelsParams(element)) {
        if (param.name == "scrollW") readIntParam(param, scrollWidth);
        else if (param.name == "scrollH") readIntParam(param, scrollHeight);
        else if (param.name == "itemH") readIntParam(param, itemHeight);
        else if (param.name == "itemsXML") individualItems = individualItems || param.value == "individual";
    }
    return true;
}

void LevelsScenev2::levelsInfoCallback(const LevelsInfo& info) {
    if (replied_) return;  // the list is built once; a repeated reply changes nothing
    const int perLevel = MyUser::getInstance()->getUser().iconsPerLevel;
    if (info.empty() || perLevel <= 0) {
        // An empty or broken catalogue: say so and keep asking. A broken player
        // record is logged once for each value it brings.
        if (perLevel <= 0 && perLevel != loggedIconsPerLevel_) {
            engine::log("LevelsScenev2: the player's iconsPerLevel is %d, not a positive count; no level can be "
                        "shown until the host sends a usable player record",
                        perLevel);
            loggedIconsPerLevel_ = perLevel;
        }
        showLevelsMessage(this, kNoQuestionsText);
        return;
    }
    // Set only after the checks above, since it both stops askHost and shuts out later replies.
    // Setting it earlier would end the asking on an empty reply.
    replied_ = true;
    levelsInfo = info;
    popupOpen = false;
    toolkit::SceneAudio::playMusic(kMusic);

    PlayHeartsLayer::_screen = "levels";
    if (engine::Ptr<PlayHeartsLayer> bar = PlayHeartsLayer::create()) {
        bar->placeOn(*this, {240, 280});
        addChild(bar, kHeartsBarZ);
        heartsBar = bar.get();
    } else {
        engine::log("LevelsScenev2: the hearts bar cannot be created; the list goes on without it");
    }
    // The key is the same objectId the destructor removes with; the two must stay equal.
    PlayHeartsCounter::getInstance()->observer(PlayHeartsCounter::kTimeoutFlag).add(
        static_cast<int>(objectId()), [this](int value) { timeoutChanged(value); });
    subscribed_ = true;

    runAction(engine::Sequence::createWithTwo(engine::DelayTime::create(kBuildDelaySeconds),
                                              engine::CallFunc::create([this] { buildList(); })));
}

void LevelsScenev2::timeoutChanged(int value) {
    if (value != 1 || leaving) return;
    engine::Ptr<engine::Scene> next = Navigation::to().timeout();
    if (!next) {
        engine::log("LevelsScenev2: a timeout started but no timeout screen can be created; staying");
        return;
    }
    // Set only once the next scene exists, so a failed creation leaves the list usable and a later
    // timeout can try again.
    leaving = true;
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, next));
}

int LevelsScenev2::rightAnswers(int n, int d) const {
    // Keys start at 0 while n and d start at 1: entry 2 at difficulty 3 gives 3 * 1 + 3 - 1 = key
    // 5.
    auto entry = levelsInfo.find(3 * (n - 1) + d - 1);
    return entry == levelsInfo.end() ? 0 : entry->second;
}

int LevelsScenev2::listHeight(int rows) const {
    // With an itemHeight of 60 and 10 rows this is 620: the rows and 20 points extra.
    return ClampedMath::add(ClampedMath::mul("LevelsScenev2: list height", itemHeight, rows), 20);
}

void LevelsScenev2::buildList() {
    engine::Node* holder = childByName(kListNode);
    if (!holder) {
        engine::log("LevelsScenev2: %s/%s has no \"%s\" node; no list", kSceneFolder, kSceneFile, kListNode);
        return;
    }
    // The player is read again here, after the delay, and may have changed since the reply was
    // accepted. That is why iconsPerLevel is checked once more before it divides.
    const bridge::User user = MyUser::getInstance()->getUser();
    iconsPerLevel = user.iconsPerLevel;
    int rows = 0;
    if (iconsPerLevel > 0) {
        // Each row covers three levels, and a part of a row counts as a whole one: 100 icons at 10
        // per level give 100 / 30 = 3.33, so 4 rows. The 3.0 makes the product a double, which
        // cannot overflow int.
        const double wanted = std::ceil(static_cast<double>(user.totalIcons) / (iconsPerLevel * 3.0));
        if (wanted > kMaxRows) {
            engine::log("LevelsScenev2: the player's totalIcons %d gives %.0f rows; the list holds the first %d",
                        user.totalIcons, wanted, kMaxRows);
            rows = kMaxRows;
        } else {
            // A totalIcons of zero or less gives no rows.
            rows = wanted > 0 ? static_cast<int>(wanted) : 0;
        }
    } else {
        engine::log("LevelsScenev2: the player's iconsPerLevel is %d; the levels cannot be shown", iconsPerLevel);
    }

    auto menu = LevelsMenu::createList(engine::Size(scrollWidth, scrollHeight),
                                       engine::Size(scrollWidth, static_cast<float>(listHeight(rows))));
    if (!menu) return;
    showLevelsMessage(this, "");
    menu_ = menu.get();
    holder->addChild(menu);
    if (auto background = loadNode(kListBgFile)) {
        // its strip marks the top of the content (its file draws it from the content's origin)
        background->setPosition(0.f, menu->innerContainerSize().height - kListBgHeight);
        menu->addChild(background);
    }

    // buildItem divides by iconsPerLevel and relies on this return to keep zero away from it.
    if (levelsInfo.empty() || iconsPerLevel <= 0) return;
    // The rows hang from the top of the content, which is never shorter than the view.
    int y = ClampedMath::add(static_cast<int>(menu->innerContainerSize().height), itemHeight / 2);
    beginOwnerPeriod();
    const int entries = static_cast<int>(levelsInfo.size());
    // The item count comes from the size of the reply, not from `rows`: 7 entries give k = 0, 3, 6
    // and so items 1, 2 and 3. Difficulties absent from the last group count as 0 right answers.
    for (int k = 0; k < entries; k += 3) buildItem(k / 3 + 1, y);
    endOwnerPeriod();
    applyEffects();
}

void LevelsScenev2::buildItem(int n, int& y) {
    engine::Ptr<engine::Node> node =
        loadNode(individualItems ? kItemPrefix + std::to_string(n) + ".xml" : std::string(kItemFile));
    // `item` only borrows the object; `node` keeps it alive until the menu has taken it as a
    // child.
    auto* item = dynamic_cast<engine::MenuItem*>(node.get());
    if (!item) {
        if (node) engine::log("LevelsScenev2: entry %d's item file does not build a menu item; skipped", n);
        return;
    }
    // "Level N", as the classic list and the difficulty popup write it
    setLevelsLabel(item, "title", Language::getInstance()->string("#level#") + " " + std::to_string(n));
    item->setName(kItemNamePrefix + std::to_string(n));
    item->setEnabled(true);
    menu_->addChild(node);
    if (!individualItems) {
        // y is shared by all calls and starts half an item above the content's top. With a height
        // of 620 and items of 60 it starts at 650, so the first item lands at 590 and the next at
        // 530. An item skipped above has not moved y and leaves no gap. Individual items keep the
        // position they were loaded with.
        y -= itemHeight;
        item->setPosition(kItemX, static_cast<float>(y));
    }

    long long sum = 0;
    for (int d = 1; d <= 3; ++d) {
        const int v = rightAnswers(n, d);
        if (v == iconsPerLevel)
            if (engine::Node* medal = findLevelsNode(item, "medal-" + std::to_string(d))) medal->setVisible(true);
        sum += v;
    }
    // p adds up three difficulties, so it runs to 300 when all are full. With 12 icons per level,
    // 12 + 6 + 4 = 22 right answers give 2200 / 12 = 183, shown as 61. Both divisions round down,
    // so 100 does not appear before the last answer is in.
    const int p = ClampedMath::toInt(sum * 100 / iconsPerLevel);
    const int shown = p / 3;
    setLevelsLabel(item, "progress", formatLevelsPercent(shown));
    if (shown == 100) runEventOn(item, "onStartWithLevelCompleted");
    runEventOn(item, "onEnter");

    // A selected level of 0 locks nothing. Otherwise just the matching entry gets a callback, and
    // the rest are disabled.
    const int selected = PlayHeartsCounter::getInstance()->getSelectedLevel();
    if (selected != 0 && selected != n) {
        item->setEnabled(false);
        runEventOn(item, "onLock");
    } else {
        item->setCallback([this, n](engine::Ref*) { openDifficultyPopup(n); });
    }

    if (_isDifficultyCompleted && n == MyHelper::getGroupedLevel(_ungroupedLevel, _difficulty)) {
        // The range check protects the array index, as _difficulty comes unchecked from
        // createScene's caller.
        if (_difficulty >= 1 && _difficulty <= 3) runEventOn(item, kDifficultyEvents[_difficulty - 1]);
        if (_isLevelCompleted) runEventOn(item, "onLevelCompleted");
    }
}

void LevelsScenev2::openDifficultyPopup(int n) {
    toolkit::SceneAudio::playSound(kTapSound);
    // The tap sound has already played, but a second tap must not refill a popup that is open for
    // another entry.
    if (popupOpen) return;
    engine::Node* popup = childByPath(kPopup);
    if (!popup) {
        engine::log("LevelsScenev2: %s/%s has no \"%s\"; no difficulty can be chosen", kSceneFolder, kSceneFile,
                    kPopup);
        return;
    }
    popupOpen = true;
    setLevelsLabel(popup, "popup-title", Language::getInstance()->string("#level#") + " " + std::to_string(n));
    // One popup serves every entry, so each button's callback, label, enabled state and ribbon are
    // set anew, whether complete or not. Otherwise the state of the entry opened before would
    // remain.
    for (int d = 1; d <= 3; ++d) {
        auto* button = dynamic_cast<engine::MenuItem*>(childByPath(kDifficultyPrefix + std::to_string(d)));
        if (!button) {
            engine::log("LevelsScenev2: the popup has no button \"dificulty-%d\"", d);
            continue;
        }
        // Levels count from 1, one above the key used in rightAnswers: entry 2 at difficulty 3 is
        // level 6, with key 5.
        const int level = 3 * (n - 1) + d;
        button->setCallback([this, level, d](engine::Ref*) { chooseLevel(level, d); });
        const int q = iconsPerLevel > 0 ? static_cast<int>(static_cast<long long>(rightAnswers(n, d)) * 100 /
                                                           iconsPerLevel)
                                        : 0;
        setLevelsLabel(button, "progress", formatLevelsPercent(q));
        // The division rounds down, so 11 of 12 gives 91 and stays playable, while 12 of 12 gives
        // 100 and disables the button.
        const bool complete = q == 100;
        button->setEnabled(!complete);
        if (engine::Node* ribbon = button->childByName("ribbon")) ribbon->setVisible(complete);
    }
    popup->setVisible(true);
}

void LevelsScenev2::closeDifficultyPopup() {
    popupOpen = false;
    if (engine::Node* popup = childByPath(kPopup)) popup->setVisible(false);
}

void LevelsScenev2::chooseLevel(int level, int difficulty) {
    toolkit::SceneAudio::stopMusic();
    toolkit::SceneAudio::playSound(kTapSound);
    // The setting stores the grouped level, whereas openPlay is given the ungrouped one; the two
    // must not be swapped.
    engine::Settings::instance().setInt(kActualLevelKey, MyHelper::getGroupedLevel(level, difficulty));
    openPlay(level, difficulty, true, "LevelsScenev2");
}

LevelsScenev2::Callback LevelsScenev2::callbackFor(const std::string& description) {
    // Connects the name used in the screen's description to the method; other names are left to
    // LevelsList.
    if (description == "closeDifficultyPopup") return [this](engine::Ref*) { closeDifficultyPopup(); };
    return LevelsList::callbackFor(description);
}
