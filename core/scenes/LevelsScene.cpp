#include "core/scenes/LevelsScene.h"

#include <algorithm>
#include <utility>

#include "core/app/Navigation.h"
#include "core/lang/ScreenFailureNotice.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScreenPreload.h"
#include "core/lang/Language.h"
#include "core/scenes/LevelsMenu.h"
#include "core/scenes/LevelsSceneHelpers.h"
#include "engine/base/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "toolkit/SceneAudio.h"

engine::Ptr<LevelsScene> LevelsScene::createScene() {
    auto scene = engine::make<LevelsScene>();
    if (!scene->init()) return nullptr;
    return scene;
}

// The table holds levels 1 to 8 and the formula takes over at 9: 50 * 9 - 75 = 375, then 425 for
// level 10. The formula does not fit the early levels; for level 3 it would give 75 instead of 50.
int LevelsScene::unlockThreshold(int level) {
    static constexpr int kFirstEight[] = {0, 0, 50, 75, 100, 150, 225, 300};
    if (level < 1) return 0;
    if (level <= 8) return kFirstEight[level - 1];
    return 50 * level - 75;
}

LevelsScene::LevelsScene() = default;

// The callbacks waiting for a reply hold a plain this pointer, so they must be forgotten before
// the object goes.
LevelsScene::~LevelsScene() { Callbacks::forgetReplies(objectId()); }

bool LevelsScene::init() {
    if (!engine::Scene::init() || !initSceneNode()) return false;
    setName(kNodeName);
    // The screen and its ways back come at once; the list waits for the host.
    if (!loadScene(kSceneFolder, kSceneFile))
        ScreenFailureNotice::show(*this, "LevelsScene", kSceneFolder, kSceneFile, [this] { back(); });
    runEvent("onEnter");
    runEvent("onClassicList");
    listenToKeys();
    schedule([this](float) { askHost(); }, kAskHostSeconds, kAskHostKey);
    // A level tap leads to the play screen: what it shows is decoded meanwhile,
    // starting in the step after the list's first frame (the list is not held up).
    scheduleOnce([](float) { preloadPlayScreen(); }, 0, "preloadPlayScreen");
    setUp();
    return true;
}

void LevelsScene::setUp() {
    if (!askedForPlayer_ && MyUser::getInstance()->getUser().totalIcons < kReadyIcons) askHost();
    // The player is read again after askHost, as a reply may already have replaced the cached
    // record. With 30 icons the scene waits and retries; with 50 it goes on.
    const bridge::User user = MyUser::getInstance()->getUser();
    if (user.totalIcons < kReadyIcons) {
        // A player record from the host that still has too few questions means
        // the catalogue has none yet; without one the host is still loading.
        showLevelsMessage(this, playerArrived_ ? kNoQuestionsText : kLoadingText);
        scheduleOnce([this](float) { setUp(); }, kRetrySeconds, "levelsSetUp");
        return;
    }
    // From here on the timer's askHost requests the levels info instead of the player.
    setUp_ = true;
    showLevelsMessage(this, kLoadingText);
    Callbacks::changeBgColors("levels");
    toolkit::SceneAudio::stopAll();
    Callbacks::hideBanner();
    requestLevelsInfo();
}

// Chooses what to ask for: nothing once the list stands, the player before set-up or during a
// refresh, otherwise the levels info.
void LevelsScene::askHost() {
    if (built_ && !refreshing_) return;
    if (!setUp_ || refreshing_) {
        askedForPlayer_ = true;
        Callbacks::getUser(
            [this](Callbacks::User user) {
                playerArrived_ = true;
                MyUser::getInstance()->getUserCallback(std::move(user));
                // In a refresh the levels info is requested only after the new player record is
                // stored, because the unlock state is worked out from that record's answeredTotal.
                if (refreshing_) requestLevelsInfo();
            },
            objectId());
        return;
    }
    requestLevelsInfo();
}

void LevelsScene::requestLevelsInfo() {
    Callbacks::getLevelsInfo(
        MyUser::getInstance()->getUser().totalIcons, [this](LevelsInfo& info) { levelsInfoCallback(info); },
        objectId());
}

void LevelsScene::onEnter() {
    engine::Scene::onEnter();
    // leaving is still set from chooseLevel when the scene comes back, which tells a return from
    // the first entry. It must be read before it is cleared, and clearing it makes the items and
    // the back key work again.
    const bool back = leaving && built_;
    leaving = false;
    // Back from a level: what was answered there shows once the host's new
    // records arrive (the player's answered total, then the levels info).
    if (back) {
        refreshing_ = true;
        askHost();
    }
}

bool LevelsScene::onCustomEntity(const std::string& tag, const toolkit::SceneElement& element) {
    if (tag != "params") return toolkit::SceneNode::onCustomEntity(tag, element);
    // The two switches can only be turned on: once one param has set individualItems or hasPromo,
    // a later one does not clear it. For promoLink the last value counts.
    for (const LevelsParam& param : readLevelsParams(element)) {
        if (param.name == "scrollW") readIntParam(param, scrollWidth);
        else if (param.name == "scrollH") readIntParam(param, scrollHeight);
        else if (param.name == "itemH") readIntParam(param, itemHeight);
        else if (param.name == "itemsXML") individualItems = individualItems || param.value == "individual";
        else if (param.name == "promoLevel") hasPromo = hasPromo || param.value == "true";
        else if (param.name == "promoLinkAndroid") promoLink = param.value;
    }
    return true;
}

engine::Ptr<engine::Node> LevelsScene::loadItem(int level) {
    return loadNode(individualItems ? kItemPrefix + std::to_string(level) + ".xml" : kItemFile);
}

void LevelsScene::levelsInfoCallback(const LevelsInfo& info) {
    // One list per scene; a repeated reply changes nothing, except the one
    // asked for on the way back from a level, which builds it anew.
    if (built_ && !refreshing_) return;
    engine::Node* holder = childByName(kListNode);
    if (!holder) {
        engine::log("LevelsScene: %s/%s has no \"%s\" node; no list", kSceneFolder, kSceneFile, kListNode);
        showLevelsMessage(this, kNoQuestionsText);
        return;
    }
    const int count = static_cast<int>(info.size());
    if (count == 0) {
        // An empty or broken catalogue: say so and keep asking.
        showLevelsMessage(this, kNoQuestionsText);
        return;
    }
    if (refreshing_ && menu_) {
        menu_->removeFromParent();
        menu_ = nullptr;
    }
    built_ = true;
    refreshing_ = false;
    showLevelsMessage(this, "");

    const bridge::User user = MyUser::getInstance()->getUser();
    const int promoHeight = hasPromo ? itemHeight + 20 : 0;
    auto menu = LevelsMenu::createList(engine::Size(scrollWidth, scrollHeight),
                                       engine::Size(scrollWidth, itemHeight * count + 20 + promoHeight));
    if (!menu) return;
    menu_ = menu.get();
    holder->addChild(menu);
    if (auto background = loadNode(kListBgFile)) {
        // its strip marks the top of the content (its file draws it from the content's origin)
        background->setPosition(0.f, menu->innerContainerSize().height - kListBgHeight);
        menu->addChild(background);
    }

    beginOwnerPeriod();
    // The rows hang from the top of the content, which is never shorter than the view: a short
    // list sits under the title, not at the foot of the screen.
    int y = static_cast<int>(menu->innerContainerSize().height) + itemHeight / 2;
    int remaining = user.totalIcons;
    const int answered = user.answeredTotal;
    for (int level = 1; level <= count; ++level) {
        y -= itemHeight;
        const int icons = std::max(0, std::min(remaining, kIconsPerLevel));
        remaining -= kIconsPerLevel;

        engine::Ptr<engine::Node> node = loadItem(level);
        auto* item = dynamic_cast<engine::MenuItem*>(node.get());
        if (!item) {
            if (node) engine::log("LevelsScene: level %d's item file does not build a menu item; skipped", level);
            continue;
        }
        item->setName(kItemNamePrefix + std::to_string(level));
        item->setCallback([this, level](engine::Ref*) { chooseLevel(level); });
        menu->addChild(node);
        if (!individualItems) item->setPosition(kItemX, static_cast<float>(y));

        const int threshold = unlockThreshold(level);
        const bool unlocked = answered >= threshold;
        item->setEnabled(unlocked);
        if (engine::Node* locker = findLevelsNode(item, "locker")) locker->setVisible(!unlocked);

        Language* language = Language::getInstance();
        setLevelsLabel(item, "title", language->string("#level# " + std::to_string(level)));
        // Each row shows its state: open (a play mark), done (every question right: a check) or locked.
        if (unlocked) {
            auto entry = info.find(level - 1);
            const int right = entry == info.end() ? 0 : entry->second;
            setLevelsLabel(item, "progress", std::to_string(right) + " / " + std::to_string(icons));
            const bool done = icons > 0 && right >= icons;
            if (engine::Node* mark = findLevelsNode(item, "done")) mark->setVisible(done);
            if (engine::Node* mark = findLevelsNode(item, "open")) mark->setVisible(!done);
        } else {
            setLevelsLabel(item, "progress", language->string(std::to_string(threshold - answered) + " #to unlock#"));
        }
    }

    if (hasPromo) {
        engine::Ptr<engine::Node> node = loadNode(kPromoFile);
        if (auto* promo = dynamic_cast<engine::MenuItem*>(node.get())) {
            const std::string link = promoLink;
            promo->setCallback([link](engine::Ref*) { engine::UrlOpener::instance().openURL(link); });
            if (!individualItems) promo->setPosition(kItemX, static_cast<float>(y - itemHeight));
            menu->addChild(node);
        } else if (node) {
            engine::log("LevelsScene: %s does not build a menu item; no promotion", kPromoFile);
        }
    }
    endOwnerPeriod();
    applyEffects();
}

void LevelsScene::chooseLevel(int level) { openPlay(level, 1, false, "LevelsScene"); }
