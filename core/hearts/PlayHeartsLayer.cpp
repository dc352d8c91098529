/*
 * Draws the hearts bar from a scene file and keeps it in step with PlayHeartsCounter. The static
 * _screen must be set before create(), because init() picks the scene file by it, looks up the
 * nodes, draws the current lives and then subscribes to five counters. From there each pushed
 * value becomes label text, a cropped progress bar or a named scene event. displayedLives_ links
 * the handlers: it decides which heart events run and whether the refill clock stands still.
 * setAsSwipeable() is a separate step after creation that turns the bar into a panel.
 */
#include "core/hearts/PlayHeartsLayer.h"

#include <algorithm>

#include "core/hearts/PlayHeartsCounter.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/math/Rect.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "toolkit/ResolutionSuffix.h"

std::string PlayHeartsLayer::_screen = "home";
// A copy of the counter's level time, refreshed by each timeIntervalLevel() call, so it follows a
// counter that was created anew.
int PlayHeartsLayer::_timeIntervalLevel = 0;

namespace {

constexpr const char* kPlayScreen = "play";
constexpr const char* kClockPath = "clock/clock";
constexpr const char* kLivesClockPath = "livesCounter/clock";
constexpr const char* kProgressBarPath = "livesProgress/bar";
constexpr int kFullLives = PlayHeartsCounter::kFullLives;

// Seconds with a leading "0" below ten: 7 -> "07", 45 -> "45".
std::string twoDigits(int value) { return (value <= 9 ? "0" : "") + std::to_string(value); }

}  // namespace

// Null only when init() returns false. A scene file that fails to load is just logged there, so
// the caller can also get a bar with nothing in it.
engine::Ptr<PlayHeartsLayer> PlayHeartsLayer::create() {
    auto layer = engine::make<PlayHeartsLayer>();
    if (!layer->init()) {
        engine::log("PlayHeartsLayer: the hearts bar for the screen \"%s\" cannot be created", _screen.c_str());
        return nullptr;
    }
    return layer;
}

// The token is watched by the callbacks handed to the counter, which can outlive this bar.
PlayHeartsLayer::PlayHeartsLayer() : alive_(std::make_shared<bool>(true)) {}

PlayHeartsLayer::~PlayHeartsLayer() { unsubscribe(); }

// Copies scale and position from the screen's placeholder node, or uses scale 1 at `fallback`. The
// result holds for the anchor in force at the call, so a later anchor change calls for placing
// again. Example: scale 0.5, anchor offset (100, 20) and target (300, 200) give (350, 210), or
// (250, 190) when the layer ignores its anchor for positioning.
void PlayHeartsLayer::placeOn(const engine::Node& screen, engine::Vec2 fallback) {
    const engine::Node* place = const_cast<engine::Node&>(screen).childByName(kPlaceName);
    const float sx = place ? place->scaleX() : 1.f, sy = place ? place->scaleY() : 1.f;
    setScaleX(sx);
    setScaleY(sy);
    // The bar is drawn around its own origin: that origin goes to the place,
    // whatever the layer's anchor does with the scale.
    const engine::Vec2 target = place ? place->position() : fallback;
    const engine::Vec2 ap = anchorPointInPoints();
    engine::Vec2 p(target.x + sx * ap.x, target.y + sy * ap.y);
    if (ignoresAnchorPointForPosition()) p = p - ap;
    setPosition(p);
}

bool PlayHeartsLayer::init() {
    // Only a plain layer for now; setAsSwipeable() makes it a panel.
    if (!engine::Layer::init() || !initSceneNode()) return false;
    setName(kNodeName);

    // Fixed for the life of this bar; changing _screen later affects bars created afterwards.
    playScreen_ = _screen == kPlayScreen;
    const std::string file = playScreen_ ? kPlaySceneFile : kSceneFile;
    if (!loadScene(kSceneFolder, file))
        engine::log("PlayHeartsLayer: %s/%s could not be loaded; the hearts bar stays empty", kSceneFolder,
                    file.c_str());
    lookUpNodes(file);

    // The bar's picture is as many points wide at every asset density; the
    // scene file scales it to the room its panel has for it.
    if (progressBar_) progressBarSize_ = progressBar_->contentSize();

    // Comes before timeIntervalLevel(): the first access creates the counter, and that is when the
    // level time is read from the player.
    PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
    timeIntervalLevel();
    // Set before the call below so that updateHearts() sees equal values and runs "showHeart" for
    // each life, not the win or lose events.
    displayedLives_ = counter->getCounter(PlayHeartsCounter::kLives);
    updateHearts(displayedLives_);
    // Shows "5:00" until the refill timer pushes its first value.
    updateLifesTime(PlayHeartsCounter::kRefillInterval);
    subscribe();

    if (counter->isPlaying()) {
        runEvent("showLivesProgress");
        runEvent("onSetDifficulty-" + std::to_string(counter->getDifficulty()));
    } else {
        runEvent("showLivesCounter");
    }
    return true;
}

// A missing node or one of the wrong type leaves a null pointer, which the update handlers check
// before drawing.
void PlayHeartsLayer::lookUpNodes(const std::string& file) {
    auto labelAt = [this, &file](const char* path, bool required) -> engine::Label* {
        engine::Node* node = childByPath(path);
        auto* label = dynamic_cast<engine::Label*>(node);
        if (node && !label)
            engine::log("PlayHeartsLayer: %s/%s: \"%s\" is not a label; it is left alone", kSceneFolder,
                        file.c_str(), path);
        else if (!node && required)
            engine::log("PlayHeartsLayer: %s/%s has no label \"%s\"", kSceneFolder, file.c_str(), path);
        return label;
    };
    // On the play screen the clock is optional: only a node "clock" brings one.
    clock_ = labelAt(kClockPath, !playScreen_ || childByPath("clock") != nullptr);
    if (!playScreen_) livesClock_ = labelAt(kLivesClockPath, true);

    if (childByPath("livesProgress")) {
        engine::Node* node = childByPath(kProgressBarPath);
        progressBar_ = dynamic_cast<engine::Sprite*>(node);
        if (!progressBar_)
            engine::log("PlayHeartsLayer: %s/%s: \"livesProgress\" holds no sprite \"bar\"", kSceneFolder,
                        file.c_str());
    }
}

int PlayHeartsLayer::timeIntervalLevel() {
    _timeIntervalLevel = PlayHeartsCounter::levelTimeInterval();
    return _timeIntervalLevel;
}

// ---------------------------------------------------------------- subscriptions

void PlayHeartsLayer::subscribe() {
    PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
    // One key serves all five observers; unsubscribe() must compute the same one to remove them.
    const int key = static_cast<int>(objectId());
    std::weak_ptr<bool> alive = alive_;
    // Wraps a handler so that the token is tested before `this` is touched.
    auto forward = [this, alive](void (PlayHeartsLayer::*handler)(int)) {
        return [this, alive, handler](int value) {
            if (!alive.expired()) (this->*handler)(value);
        };
    };
    counter->observer(PlayHeartsCounter::kMainTimer).add(key, forward(&PlayHeartsLayer::updateMainTime));
    counter->observer(PlayHeartsCounter::kLevelTimer).add(key, forward(&PlayHeartsLayer::updateLevelTime));
    counter->observer(PlayHeartsCounter::kRefillTimer).add(key, forward(&PlayHeartsLayer::updateLifesTime));
    counter->observer(PlayHeartsCounter::kLives).add(key, forward(&PlayHeartsLayer::updateHearts));
    counter->observer(PlayHeartsCounter::kTimeoutFlag).add(key, forward(&PlayHeartsLayer::timeout));
    subscribed_ = true;
}

// Drops the token first, so a callback still held somewhere does nothing. The hasInstance() test
// matters because getInstance() would otherwise create a new counter, with its tick, merely to
// unsubscribe.
void PlayHeartsLayer::unsubscribe() {
    alive_.reset();
    // A counter destroyed meanwhile (tests restart it) took its observers along.
    if (!subscribed_ || !PlayHeartsCounter::hasInstance()) return;
    subscribed_ = false;
    PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
    const int key = static_cast<int>(objectId());
    for (int id : {PlayHeartsCounter::kMainTimer, PlayHeartsCounter::kLevelTimer, PlayHeartsCounter::kRefillTimer,
                   PlayHeartsCounter::kLives, PlayHeartsCounter::kTimeoutFlag})
        counter->observer(id).remove(key);
}

// ---------------------------------------------------------------- counter changes

void PlayHeartsLayer::updateHearts(int lives) {
    // Compares with what is on screen, since the counter pushes on every write, changed or not.
    // Going from 3 to 5 runs "winHeart-4" and "winHeart-5"; going from 3 to 2 runs "loseHeart-3".
    const int shown = displayedLives_;
    if (lives == shown) {
        for (int k = 1; k <= lives; ++k) runEvent("showHeart-" + std::to_string(k));
    } else if (lives < shown) {
        runEvent("loseHeart-" + std::to_string(shown));
    } else {
        for (int k = shown + 1; k <= lives; ++k) runEvent("winHeart-" + std::to_string(k));
    }
    displayedLives_ = lives;
}

void PlayHeartsLayer::updateLifesTime(int seconds) {
    if (playScreen_ || !livesClock_) return;
    // Full lives (or more, after a purchase): the refill timer stands still.
    livesClock_->setString(displayedLives_ >= kFullLives ? "5:00" : lifesTimeText(seconds));
}

void PlayHeartsLayer::updateMainTime(int seconds) {
    if (clock_) clock_->setString(mainTimeText(seconds));
}

void PlayHeartsLayer::updateLevelTime(int seconds) {
    const int interval = timeIntervalLevel();
    // A freshly reset level timer shows an empty bar.
    const int c = seconds == interval ? 0 : seconds;
    if (progressBar_) {
        // With an interval of 60, 45 seconds left give 0.75 of the width. The clamp covers a timer
        // above the interval, and an interval of 0 gives an empty bar without dividing.
        float fraction = interval > 0 ? static_cast<float>(c) / static_cast<float>(interval) : 0.f;
        fraction = std::clamp(fraction, 0.f, 1.f);
        // Crops from the full size saved in init(), so successive fractions do not compound.
        progressBar_->setTextureRect(
            engine::Rect(0, 0, progressBarSize_.width * fraction, progressBarSize_.height));
    }
    // The test is for equality, so the countdown has to land on the warning value: at difficulty 3
    // it drops 4 per tick, and 120 reaches 40 after 20 ticks. The check against 0 keeps a reset
    // timer, where c is 0, from raising the event when the difficulty has no warning.
    const int warning = warningTime(PlayHeartsCounter::getInstance()->getDifficulty());
    if (warning != 0 && c == warning) runEvent("onEndingTime");
}

// The counter also writes 0 when a play period is renewed without a timeout, so "timeout-restart"
// can run with no "timeout-timeout" before it.
void PlayHeartsLayer::timeout(int flag) {
    if (flag == 1)
        runEvent("timeout-timeout");
    else if (flag == 0)
        runEvent("timeout-restart");
}

// Each value is ten ticks before the end, because ticTac() takes 1, 2 or 4 off the level timer per
// tick at difficulties 1, 2 and 3. A change to those steps needs a matching change here.
int PlayHeartsLayer::warningTime(int difficulty) {
    switch (difficulty) {
        case 1: return 10;
        case 2: return 20;
        case 3: return 40;
        default: return 0;
    }
}

// ---------------------------------------------------------------- texts

std::string PlayHeartsLayer::mainTimeText(int seconds) {
    // A catch-up after time away can push a negative main timer; it is shown as "00".
    const int s = std::max(seconds, 0);
    const std::string hours = s >= 3600 ? std::to_string(s / 3600) + ":" : "";
    const int r = s % 3600;
    const int m = r / 60;
    std::string minutes;
    // Minutes are padded to two digits and stay in place after an hour even when zero: 3725 ->
    // "1:02:05", 3605 -> "1:00:05", 65 -> "01:05", 45 -> "45".
    if (r >= 600)
        minutes = std::to_string(m) + ":";
    else if (!hours.empty() || r >= 60)
        minutes = "0" + std::to_string(m) + ":";
    return hours + minutes + twoDigits(r % 60);
}

// Unlike mainTimeText(), minutes get no leading zero: 300 -> "5:00", 65 -> "1:05", 45 -> "45". A
// refill timer overrun while away is negative and shows "00".
std::string PlayHeartsLayer::lifesTimeText(int seconds) {
    const int s = std::max(seconds, 0);
    const std::string minutes = s >= 60 ? std::to_string(s / 60) + ":" : "";
    return minutes + twoDigits(s % 60);
}

// ---------------------------------------------------------------- the home panel

void PlayHeartsLayer::setAsSwipeable() {
    // Failure here leaves the plain bar in use. The later returns give up only the background
    // picture; the bar is already a panel by then.
    if (!Swipe::init()) {
        engine::log("PlayHeartsLayer: the hearts bar cannot become a swipe panel");
        return;
    }
    setDirection(kDirectionHorizontal);
    setAnchorPoint({0.f, 0.5f});
    runEvent("onSetAsSwipeable");

    const std::string atlas = std::string(kHeartsAtlas) + toolkit::resolutionSuffix() + ".plist";
    auto* background = dynamic_cast<engine::Sprite*>(childByName(kBackgroundName));
    if (!background) {
        engine::log("PlayHeartsLayer: the hearts bar has no sprite \"%s\" to pull it by", kBackgroundName);
        return;
    }
    // Without the atlas the background keeps the scene file's own picture.
    if (!engine::SpriteFrameCache::instance().addSpriteFramesWithFile(atlas)) return;
    if (!background->setSpriteFrame(kHomeBackgroundFrame))
        engine::log("PlayHeartsLayer: %s has no frame \"%s\"; the background is left as it is", atlas.c_str(),
                    kHomeBackgroundFrame);
}

void PlayHeartsLayer::start() {
    // MoveBy is relative, so each start() shifts the bar 2 points left of wherever it stands.
    runAction(engine::MoveBy::create(0.2f, {-2.f, 0.f}));
    Swipe::start();
}

void PlayHeartsLayer::show() {
    runEvent("onShow");
    Swipe::show();
}

void PlayHeartsLayer::hide() {
    runEvent("onHide");
    Swipe::hide();
}

// Timeline: the panel shows at 0 s, all five hearts play their win event at 2.4 s, and it hides at
// 3.4 s. Neither the counter nor displayedLives_ changes, so the next updateHearts() still
// compares with the real last value.
void PlayHeartsLayer::showHeartsFull() {
    // The actions run on this layer and die with it, so `this` outlives them.
    runAction(engine::Sequence::create({
        engine::CallFunc::create([this] {
            runEvent("onHeartsFullAnimationShow");
            show();
        }),
        engine::DelayTime::create(2.4f),
        engine::CallFunc::create([this] {
            for (int k = 1; k <= kFullLives; ++k) runEvent("winHeart-" + std::to_string(k));
        }),
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this] {
            runEvent("onHeartsFullAnimationHide");
            hide();
        }),
    }));
}
