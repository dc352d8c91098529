/*
 * Shows the result of a played level and applies its score, credits and lost life. Creation copies
 * the level data, asks the host for the number of right answers and builds the layer; the count
 * may arrive inside that request or later, so built_ and countArrived_ let the judging run once,
 * when both are there. The judging fills the labels, sends the new totals and sets completed and
 * groupComplete, which the "back" handler passes to the level list. Once leaving is set, the
 * buttons, the Back key and a late count do nothing.
 */
#include "core/gameplay/ReportLayer.h"

#include <utility>

#include "core/app/Navigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/util/ClampedMath.h"
#include "engine/base/Log.h"
#include "engine/events/KeyCode.h"
#include "engine/labels/Label.h"
#include "engine/nodes/DrawNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"

namespace {

// Sets the text of the label at `path` below `root`; false when there is none.
bool setLabel(toolkit::SceneNode& owner, const std::string& path, const std::string& text) {
    auto* label = dynamic_cast<engine::Label*>(owner.childByPath(path));
    if (!label) return false;
    label->setString(text);
    return true;
}

// 1000 gives "+1000" and -30 gives "-30"; 0 stays "0" without a sign.
std::string signedText(int value) { return value > 0 ? "+" + std::to_string(value) : std::to_string(value); }

}  // namespace

// --- creation ---

engine::Ptr<ReportLayer> ReportLayer::create(int& level, int& difficulty, bool groupComplete) {
    auto layer = engine::make<ReportLayer>();
    if (!layer->setUp(level, difficulty, groupComplete)) {
        engine::log("ReportLayer: the report of level %d cannot be created", level);
        return nullptr;
    }
    return layer;
}

// Host replies hold alive_ weakly: once the destructor resets it their lock fails, so a later
// reply does not touch the destroyed layer.
ReportLayer::ReportLayer() : alive_(std::make_shared<ReportLayer*>(this)) { setName(kNodeName); }

ReportLayer::~ReportLayer() {
    alive_.reset();
    Callbacks::forgetReplies(objectId());
}

bool ReportLayer::setUp(int& level_, int& difficulty_, bool groupComplete_) {
    level = level_;
    difficulty = difficulty_;
    groupComplete = groupComplete_;
    std::weak_ptr<ReportLayer*> weak = alive_;
    // Asked after level is copied and before init: a reply delivered inside this call finds built_
    // false and is only stored.
    Callbacks::getRightAnswersCount(
        level,
        [weak](int count) {
            if (auto layer = weak.lock()) (*layer)->onRightAnswersCount(count);
        },
        objectId());
    return init();
}

bool ReportLayer::init() {
    if (!engine::Layer::init() || !initSceneNode()) return false;
    leaving = false;
    addBackground();
    // On failure built_ stays false, so a count already stored is not judged and neither the score
    // nor the lives change.
    if (!loadScene(kSceneFolder, kSceneFile)) {
        engine::log("ReportLayer: cannot build the report from %s/%s", kSceneFolder, kSceneFile);
        return false;
    }
    built_ = true;
    if (countArrived_) {
        judge();
    } else {
        engine::log("ReportLayer: no right-answers count for level %d yet; the report waits for it", level);
    }
    applyEffects();
    return true;
}

void ReportLayer::addBackground() {
    // Keeps a single background should this run again.
    removeChildByName(kBackgroundName);
    const engine::Size design = engine::Director::instance().winSize();
    const float w = design.width, h = design.height;
    auto background = engine::DrawNode::create(2);
    // A deep orange: the white and gold texts on it keep a contrast of 3:1 or more.
    const engine::Color4F orange(0.78f, 0.40f, 0.02f, 1.f);
    // The corners are centred on the node's origin, hence the position at half the size: for 480
    // by 320 they span -240 to 240 and -160 to 160, and the shift by (240, 160) makes that 0 to
    // 480 and 0 to 320.
    background->drawPolygon({{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}}, orange, 1, orange);
    background->setPosition(w / 2, h / 2);
    background->setName(kBackgroundName);
    addChild(background);
}

// --- the count and the verdict ---

void ReportLayer::onRightAnswersCount(int count) {
    // Judging changes the score and may pay credits or take a life, so a second count must not get
    // that far.
    if (judged_) {
        engine::log("ReportLayer: a further right-answers count (%d) for level %d is ignored", count, level);
        return;
    }
    // A count arriving after the player has left is dropped, with no change to score, credits or
    // lives.
    if (leaving) return;
    rightAnswers = count;
    countArrived_ = true;
    // Inside the request the layer is not built yet: init judges.
    if (built_) judge();
}

void ReportLayer::judge() {
    judged_ = true;
    // This snapshot feeds the labels; the totals sent to the host below are worked out from a
    // fresh read.
    const bridge::User player = MyUser::getInstance()->getUser();
    const int q = player.iconsPerLevel;
    if (rightAnswers < 0) {
        engine::log("ReportLayer: the host's right-answers count %d for level %d is below 0; counted as 0",
                    rightAnswers, level);
        rightAnswers = 0;
    }
    const int r = rightAnswers;
    // A full level earns 100 points per icon, anything less costs 10 per missing one: with q = 10,
    // r = 10 gives 1000, r = 7 gives (7 - 10) * 10 = -30 and r = 0 gives -100.
    scoreDelta_ = r == q ? ClampedMath::mul("ReportLayer: score change", q, 100)
                         : ClampedMath::mul("ReportLayer: score change", ClampedMath::sub(r, q), 10);
    const int finalScore = ClampedMath::add("ReportLayer: score", player.score, scoreDelta_);
    const int finalCredits = ClampedMath::add("ReportLayer: credits", player.credits, q);

    // The header and its two groups are optional and skipped silently, whereas a missing counter
    // label is logged.
    if (childByName("header")) {
        if (childByPath("header/score")) {
            setLabel(*this, "header/score/userScore", std::to_string(player.score));
            setLabel(*this, "header/score/difference", signedText(scoreDelta_));
            setLabel(*this, "header/score/finalValue", std::to_string(finalScore));
        }
        if (childByPath("header/credits")) {
            setLabel(*this, "header/credits/userCredits", std::to_string(player.credits));
            setLabel(*this, "header/credits/difference", "+" + std::to_string(q));
            setLabel(*this, "header/credits/finalValue", std::to_string(finalCredits));
        }
    }
    if (!setLabel(*this, "wrongCounter/label", std::to_string(ClampedMath::sub(q, r))))
        engine::log("ReportLayer: %s has no \"wrongCounter/label\" label", kSceneFile);
    if (!setLabel(*this, "rightCounter/label", std::to_string(r)))
        engine::log("ReportLayer: %s has no \"rightCounter/label\" label", kSceneFile);

    // The count is part of the event's name, so 7 right answers run "onCorrectCountIs-7"; a
    // negative count has become 0 by now.
    runEvent("onCorrectCountIs-" + std::to_string(r));
    Callbacks::updateUserScore(ClampedMath::add(MyUser::getInstance()->getUser().score, scoreDelta_));

    // One missing answer is enough to fail the level: the host resets it and a life goes. The life
    // is taken before any later button press, so losing the last one here already sends "back" and
    // "tryAgain" to the timeout scene.
    if (r < q) {
        completed = false;
        groupComplete = false;
        Callbacks::resetLevel(level);
        PlayHeartsCounter::getInstance()->loseLife();
        runEvent("onNotCompleted");
    } else {
        completed = true;
        runEvent("onCompleted");
        // Credits are paid in this branch alone, one per icon of the level.
        Callbacks::updateUserCredits(ClampedMath::add(MyUser::getInstance()->getUser().credits, q));
    }
}

// --- navigation ---

bool ReportLayer::outOfLives() {
    // More than a query: when no lives are left it also stops the level timer, since the timeout
    // scene comes next.
    PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
    if (!counter->isOutOfLifes()) return false;
    counter->setPlaying(false, level, difficulty);
    return true;
}

void ReportLayer::leaveTo(engine::Ptr<engine::Scene> scene, const char* what) {
    // Stays true on both paths, including the fall back to the root scene, so further presses
    // cannot start a second scene change.
    leaving = true;
    auto& director = engine::Director::instance();
    if (!scene) {
        engine::log("ReportLayer: no %s scene to go to; going back to the first scene", what);
        director.popToRootScene();
        return;
    }
    director.replaceScene(engine::TransitionFade::create(kFadeSeconds, scene));
}

// The handlers read leaving, completed and groupComplete when pressed, not when made, so they see
// the verdict even if the count came after the scene was loaded. They capture the layer itself and
// must not be called after it is gone.
toolkit::SceneNode::Callback ReportLayer::callbackFor(const std::string& description) {
    if (description == "back") {
        return [this](engine::Ref*) {
            if (leaving) return;
            if (outOfLives()) {
                leaveTo(Navigation::to().timeout(), "timeout");
                return;
            }
            leaveTo(Navigation::to().heartsLevelsAfter(level, difficulty, groupComplete, completed), "level list");
        };
    }
    if (description == "tryAgain") {
        return [this](engine::Ref*) {
            if (leaving) return;
            if (outOfLives()) {
                leaveTo(Navigation::to().timeout(), "timeout");
                return;
            }
            engine::Ptr<engine::Scene> again = Navigation::to().play(level, difficulty, false);
            // Checked here because leaveTo would answer a null scene by going to the root; this
            // way the report stays up and its buttons keep working.
            if (!again) {
                engine::log("ReportLayer: level %d cannot be started again", level);
                return;
            }
            leaveTo(again, "play");
        };
    }
    // "share" and anything else do nothing.
    return [](engine::Ref*) {};
}

// Leaves for the plain level list without passing on the level's result, which the "back" handler
// does.
void ReportLayer::onKeyReleased(int keyCode, engine::Event* /*event*/) {
    if (keyCode != engine::KeyCode::Back || leaving) return;
    leaveTo(Navigation::to().heartsLevels(), "level list");
}
