/*
 * Holds the frame list and timing that an Animate plays, and checks values as they come in. The
 * factory for a whole list refuses bad input by returning null, while the later setters log it and
 * keep what was there. Looking a frame up by name ends in addSpriteFrame, so both ways of adding
 * share the same checks.
 */
#include "engine/actions/Animation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace engine {

namespace {
// Zero is allowed. The finiteness test is needed for positive infinity, which the comparison alone
// would accept.
bool usableDelay(float d) { return std::isfinite(d) && d >= 0; }
}  // namespace

Ptr<Animation> Animation::create() { return make<Animation>(); }

Ptr<Animation> Animation::createWithSpriteFrames(const std::vector<Ptr<SpriteFrame>>& frames, float delayPerUnit,
                                                 unsigned loops) {
    if (!usableDelay(delayPerUnit)) {
        log("Animation: delay per unit %g is not valid", static_cast<double>(delayPerUnit));
        return nullptr;
    }
    if (loops == 0) {
        log("Animation: the number of loops must be at least 1");
        return nullptr;
    }
    auto a = make<Animation>();
    // An empty list passes and gives an animation without frames, which can be filled later. One
    // null frame discards the whole animation.
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!frames[i]) {
            log("Animation: frame %zu is missing", i);
            return nullptr;
        }
        a->frames_.push_back({frames[i], 1});
    }
    a->delayPerUnit_ = delayPerUnit;
    a->loops_ = loops;
    return a;
}

void Animation::addSpriteFrame(Ptr<SpriteFrame> frame, float delayUnits) {
    if (!frame) {
        log("Animation: no sprite frame to add");
        return;
    }
    if (!usableDelay(delayUnits)) {
        log("Animation: delay units %g are not valid", static_cast<double>(delayUnits));
        return;
    }
    frames_.push_back({std::move(frame), delayUnits});
}

bool Animation::addSpriteFrameWithName(const std::string& name, float delayUnits) {
    auto frame = SpriteFrameCache::instance().spriteFrameByName(name);
    if (!frame) {
        log("Animation: no sprite frame named \"%s\"", name.c_str());
        return false;
    }
    addSpriteFrame(frame, delayUnits);
    return true;
}

void Animation::setDelayPerUnit(float seconds) {
    if (!usableDelay(seconds)) {
        log("Animation: delay per unit %g is not valid", static_cast<double>(seconds));
        return;
    }
    delayPerUnit_ = seconds;
}

// Summed afresh on each call, so it follows later additions. Units 1, 2.5 and 1 give 4.5, which at
// 0.2 s per unit makes a pass of 0.9 s.
float Animation::totalDelayUnits() const {
    float total = 0;
    for (const auto& f : frames_) total += f.delayUnits;
    return total;
}

void Animation::setLoops(unsigned loops) {
    if (loops == 0) {
        log("Animation: the number of loops must be at least 1");
        return;
    }
    loops_ = loops;
}

Ptr<Animation> Animation::clone() const {
    auto a = make<Animation>();
    // Copies the list but not the sprite frames: adding to one animation leaves the other alone,
    // while a change to a shared frame object shows in both.
    a->frames_ = frames_;
    a->delayPerUnit_ = delayPerUnit_;
    a->loops_ = loops_;
    a->restoreOriginalFrame_ = restoreOriginalFrame_;
    return a;
}

}  // namespace engine
