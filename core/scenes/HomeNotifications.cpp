/*
 * Plays the two start-up animations and builds the debug menu out of nodes and timed actions added
 * to the caller's screen; the class itself keeps no state. An animation first gets its layer and
 * the parent for its sprites from notificationLayer, which also registers the atlas frames, so
 * that call has to come before sprites are made by frame name. Actions then carry the animation to
 * a final CallFunc, which finds the layer by name, hides it and calls done. The credits animation
 * reports the new balance just before that. The closures hold a plain reference to the screen,
 * which owns the nodes they run on.
 */
#include "core/scenes/HomeNotifications.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/util/MyHelper.h"
#include "core/util/ClampedMath.h"
#include "core/util/ShippedFontLabel.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/labels/Label.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneAudio.h"
#include "toolkit/SceneNode.h"

namespace {

constexpr int kNotificationLayerZ = 13;
constexpr int kBatchZ = 12;
constexpr size_t kBatchCapacity = 29;
constexpr int kDebugMenuZ = 9999;
constexpr float kOverlayScale = 1.3f;
const engine::Vec2 kOverlayPosition{240, 160};

// Yields a value from 0 to 1, used below to spread out the coins' columns, waits and fall times.
float random01() { return engine::Random::randomReal(0.f, 1.f); }

// A sprite of a frame of the notifications atlas; an empty sprite (logged)
// when the frame is missing, so the animation still runs its course.
engine::Ptr<engine::Sprite> notificationSprite(const std::string& frame) {
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite) return sprite;
    engine::log("HomeScene: notification frame \"%s\" is missing; the animation runs without it", frame.c_str());
    return engine::Sprite::create();
}

// A layer named `name` over the screen: the overlay, and the batch of the
// notifications atlas the animation's sprites go into (`*batch`).
engine::Ptr<engine::Node> notificationLayer(engine::Node& screen, const char* name, engine::Node** batch) {
    auto layer = engine::Layer::create();
    layer->setName(name);
    layer->setPositionZ(kNotificationLayerZ);
    // The screen now holds the layer, so a caller may drop the returned pointer, as
    // showTimeoutExpired does, and still use the raw *batch.
    screen.addChild(layer);

    if (auto overlay = MyHelper::createSpriteWithName("common-images::bg-overlay.png")) {
        overlay->setScale(kOverlayScale);
        overlay->setPosition(kOverlayPosition);
        layer->addChild(overlay);
    }

    // The suffix selects the atlas pair: "-lowres" gives names ending in "-lowres.plist" and
    // "-lowres.png". The frames must be registered before notificationSprite or spriteFrameByName
    // asks for them.
    const std::string base = std::string(HomeNotifications::kAtlas) + toolkit::resolutionSuffix();
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(base + ".plist");
    engine::Ptr<engine::SpriteBatchNode> batchNode = engine::SpriteBatchNode::create(base + ".png", kBatchCapacity);
    // *batch is set on both paths, so the callers add their sprites without a null check.
    if (batchNode) {
        layer->addChild(batchNode, kBatchZ);
        *batch = batchNode.get();
    } else {
        engine::log("HomeScene: %s.png is missing; the notification is drawn without its images", base.c_str());
        *batch = layer.get();
    }
    return layer;
}

}  // namespace

// The locker runs two actions side by side: an endless frame loop and a single journey. The
// journey is 1 s of waiting, 1 s of dropping, 2 s of rest and 1 s of leaving, with the 0.3 s fade
// inside that last second, so done is called after about 5 s. layerName is kept as a bare pointer
// until then and must outlive the animation, as a string literal does.
void HomeNotifications::showTimeoutExpired(engine::Node& screen, const char* layerName, std::function<void()> done) {
    engine::Node* batch = nullptr;
    notificationLayer(screen, layerName, &batch);

    engine::Ptr<engine::Sprite> locker = notificationSprite("locker_01.png");
    locker->setPosition(240, 380);
    batch->addChild(locker);

    auto animation = engine::Animation::create();
    for (int i = 1; i <= 3; ++i) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "locker_%02d.png", i);
        // Missing frames are left out one by one: without locker_02.png the loop has two frames
        // and lasts 0.6 s a round instead of 0.9 s.
        if (engine::SpriteFrameCache::instance().spriteFrameByName(frame)) animation->addSpriteFrameWithName(frame);
    }
    animation->setDelayPerUnit(0.3f);
    // An animation without frames is not started; the journey below runs regardless, so done is
    // still reached.
    if (!animation->frames().empty())
        locker->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));

    locker->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.f), engine::MoveTo::create(1.f, engine::Vec2(240, 260)),
         engine::DelayTime::create(2.f),
         engine::Spawn::createWithTwo(engine::FadeTo::create(0.3f, 0),
                                      engine::MoveTo::create(1.f, engine::Vec2(240, 380))),
         engine::CallFunc::create([&screen, layerName, done] {
             // Looking the layer up by name copes with its having been removed in the meantime. It
             // is hidden, not removed, and stays a child of the screen.
             if (engine::Node* layer = screen.childByName(layerName)) layer->setVisible(false);
             done();
         })}));
}

// Two independent strands share the layer: three coins that fall twice, and the growing label. The
// label's sequence alone ends the animation, after 1.5 + 0.2 + 1 + 0.8 = 3.5 s, wherever the coins
// are by then. layerName must stay valid until that moment.
void HomeNotifications::showCreditsGranted(engine::Node& screen, const char* layerName, int credits,
                                           std::function<void()> done) {
    engine::Node* batch = nullptr;
    engine::Ptr<engine::Node> layer = notificationLayer(screen, layerName, &batch);

    const float targetY[3] = {240, 230, 210};
    for (float y : targetY) {
        // Lies between 220 and 260 and serves all moves of this coin, so it falls straight down.
        const float x = 220 + 40 * random01();
        engine::Ptr<engine::Sprite> coin = notificationSprite("coin.png");
        coin->setPosition(x, 380);
        batch->addChild(coin);
        const float wait = 1 + 0.4f * random01();
        std::vector<engine::Ptr<engine::FiniteTimeAction>> steps{engine::DelayTime::create(wait)};
        // A pass lasts 0.01 + (0.3 to 1.5) + 0.2 + 0.01 s. Its last move takes the coin, already
        // faded out, back up to 380, so the second pass starts from the top again.
        for (int pass = 0; pass < 2; ++pass) {
            steps.push_back(engine::FadeIn::create(0.01f));
            steps.push_back(engine::MoveTo::create(0.3f + 1.2f * random01(), engine::Vec2(x, y)));
            steps.push_back(engine::FadeOut::create(0.2f));
            steps.push_back(engine::MoveTo::create(0.01f, engine::Vec2(x, 380)));
        }
        coin->runAction(engine::Sequence::create(steps));
    }

    // There is no medium-resolution font: that density uses the low one.
    std::string suffix = toolkit::resolutionSuffix();
    if (suffix == "-midres") suffix = "-lowres";
    const std::string font = std::string(HomeNotifications::kFont) + suffix + ".fnt";
    const std::string text = "+" + std::to_string(credits);
    engine::Ptr<engine::Label> label = engine::Label::createWithBMFont(font, text);
    if (!label) {
        engine::log("HomeScene: font %s cannot be used; the credits text uses the game's other font", font.c_str());
        label = ShippedFontLabel::create(text, 24);
    }
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(240, 260);
    label->setOpacity(0);
    // The label goes into the layer and not the batch, because a batch node draws from a single
    // texture and the font brings its own.
    layer->addChild(label);
    label->runAction(engine::Sequence::create({engine::DelayTime::create(1.5f), engine::FadeIn::create(0.2f),
                                               engine::ScaleBy::create(1.f, 2.5f), engine::FadeOut::create(0.8f),
                                               engine::CallFunc::create([&screen, layerName, credits, done] {
                                                   engine::log("SUM CREDITS!");
                                                   // The cached balance is read here, at the end, so a
                                                   // change made while the animation played is counted.
                                                   // With 70 cached and 30 granted the host is told
                                                   // 100.
                                                   Callbacks::updateUserCredits(ClampedMath::add(
                                                       "HomeScene: credits",
                                                       MyUser::getInstance()->getUser().credits, credits));
                                                   if (engine::Node* shown = screen.childByName(layerName))
                                                       shown->setVisible(false);
                                                   done();
                                               })}));
}

// Each item keeps its own copy of start together with its k, so the caller's function object need
// not outlive this call.
void HomeNotifications::buildDebugMenu(engine::Node& screen, const char* menuName, const std::string& itemPrefix,
                                       int levels, std::function<void(int)> start) {
    auto menu = engine::Menu::create();
    menu->setName(menuName);
    menu->setPosition(180, 90);
    screen.addChild(menu, kDebugMenuZ);

    for (int k = 1; k <= levels; ++k) {
        const std::string text = "check levels " + std::to_string(k) + "/" + std::to_string(k);
        engine::Ptr<engine::Label> label = ShippedFontLabel::create(text, 8);
        label->setColor(engine::Color3B::white());
        auto item = engine::MenuItemLabel::create(label, [start, k](engine::Ref*) { start(k); });
        if (!item) continue;
        item->setName(itemPrefix + std::to_string(k));
        // Rows go down in steps of 10: k = 1 sits at 0 and k = 5 at -40. The place depends on k
        // alone, so a skipped item leaves a gap and the others do not shift.
        item->setPosition(0, -10.f * (k - 1));

        const engine::Size textSize = label->contentSize();
        if (engine::Ptr<engine::Sprite> back = toolkit::SceneNode::frameSprite("common-images::square.png")) {
            const engine::Size squareSize = back->contentSize();
            back->setColor(engine::Color3B{128, 128, 128});
            back->setAnchorPoint(engine::Vec2(0, 0));
            // Stretches the square to the text: for a 60 x 10 text and a 20 x 20 square the scales
            // are 1.1 * 60 / 20 = 3.3 and 10 / 20 = 0.5. The test avoids dividing by zero when the
            // square has no size.
            if (squareSize.width > 0 && squareSize.height > 0) {
                back->setScaleX(1.1f * textSize.width / squareSize.width);
                back->setScaleY(textSize.height / squareSize.height);
            }
            back->setPosition(0, 0.9f * textSize.height);
            item->addChild(back, -1);
        }
        menu->addChild(item);
    }
}
