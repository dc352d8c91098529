/*
 * Turns action progress into sprite frames. create works out where each frame starts as a fraction
 * of one loop, update maps the progress onto a loop and shows the frames whose start has been
 * reached, and stop puts back the frame saved at the start. startWithTarget has to run before
 * update, because it rewinds the frame cursor and the loop count.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"

namespace engine {

namespace {
// Fixed steps of 1/60 s must reach a frame's start exactly on time.
constexpr double kEpsilon = 1e-6;
}  // namespace

Ptr<Animate> Animate::create(Ptr<Animation> animation) {
    if (!animation) {
        log("Animate: no animation given");
        return nullptr;
    }
    if (animation->frames().empty()) {
        log("Animate: the animation has no frames");
        return nullptr;
    }
    auto a = make<Animate>();
    a->initWithDuration(animation->duration() * static_cast<float>(animation->loops()));
    double total = animation->totalDelayUnits();
    double sum = 0;
    for (const auto& f : animation->frames()) {
        // Delay units 1, 2 and 1 give starts 0, 0.25 and 0.75. When all delays are zero every
        // frame starts at 0, which also avoids dividing by zero.
        a->splitTimes_.push_back(total > 0 ? sum / total : 0);
        sum += f.delayUnits;
    }
    a->animation_ = std::move(animation);
    return a;
}

Ptr<Action> Animate::clone() const {
    auto c = create(animation_->clone());
    c->setTag(tag());
    return c;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    nextFrame_ = 0;
    executedLoops_ = 0;
    currentFrame_ = -1;
    originalFrame_ = nullptr;
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) {
        log("Animate: the target is not a sprite; nothing is animated");
        return;
    }
    if (animation_->restoreOriginalFrame()) originalFrame_ = sprite->spriteFrame();
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(target()); sprite && originalFrame_) sprite->setSpriteFrame(originalFrame_);
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target());
    if (!sprite) return;
    const auto& frames = animation_->frames();
    double local = t;
    // With 2 loops, t = 0.75 is 1.5 passes: loop 1, local 0.5. At t = 1 local stays 1, since a
    // remainder of 0 would begin another pass.
    if (t < 1.f) {
        double passes = static_cast<double>(t) * animation_->loops();
        auto loop = static_cast<unsigned>(std::floor(passes + kEpsilon));
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = loop;
        }
        // The epsilon can round the loop up just before its boundary, which leaves a tiny negative
        // remainder.
        local = std::max(0.0, passes - loop);
    }
    // A long step walks through each frame that is due and ends on the latest one.
    for (size_t i = nextFrame_; i < frames.size() && splitTimes_[i] <= local + kEpsilon; ++i) {
        sprite->setSpriteFrame(frames[i].spriteFrame);
        nextFrame_ = i + 1;
        currentFrame_ = static_cast<int>(i);
    }
}

}  // namespace engine
