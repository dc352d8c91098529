/*
 * Shows one of two scenes at a time under a window-sized coloured quad whose alpha climbs to full
 * at half time and falls again. While entered, a per-frame callback adds up elapsed time; on
 * reaching the duration it marks the fade finished and hands over to the director. That finished
 * flag then decides, on exit and cleanup, whether the incoming scene lives on or is torn down too.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

Ptr<TransitionFade> TransitionFade::create(float duration, Ptr<Scene> scene, Color3B color) {
    if (!scene) return nullptr;
    auto t = make<TransitionFade>();
    if (!t->init()) return nullptr;
    t->inScene_ = std::move(scene);
    t->duration_ = std::max(0.f, duration);
    t->color_ = color;
    t->outScene_ = Director::instance().runningScene();
    return t;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    Director::instance().eventDispatcher().setEnabled(false);
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    Director::instance().scheduler().scheduleUpdate(this, [this](float dt) { tick(dt); }, false);
}

void TransitionFade::tick(float dt) {
    elapsed_ += dt;
    // The small tolerance accepts a sum of frame steps that rounds just short of the duration. A
    // zero duration ends on the first tick.
    if (!finished_ && elapsed_ + 1e-6 >= duration_) finish();
}

void TransitionFade::finish() {
    // Set before the director is told, because onExit() and cleanup() choose their branch by this
    // flag.
    finished_ = true;
    Director::instance().scheduler().unscheduleUpdate(this);
    Director::instance().finishTransition(this);
}

void TransitionFade::onExit() {
    Scene::onExit();
    Director::instance().scheduler().unscheduleUpdate(this);
    Director::instance().eventDispatcher().setEnabled(true);
    if (outScene_) outScene_->onExit();
    if (finished_) {
        inScene_->onEnterTransitionDidFinish();
    } else if (inScene_->isRunning()) {
        // Cut short (another scene change, or the end): the incoming scene
        // was entered when the fade began and leaves with it.
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    }
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    if (outScene_ && Director::instance().transitionCleansOutgoing(this)) outScene_->cleanup();
    outScene_.reset();
    if (!finished_) inScene_->cleanup();
}

void TransitionFade::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    float half = duration_ / 2;
    float p = duration_ > 0 ? static_cast<float>(elapsed_) : duration_;
    bool firstHalf = p < half && outScene_;
    if (firstHalf) outScene_->visit(renderer, parentTransform, parentFlags);
    else inScene_->visit(renderer, parentTransform, parentFlags);

    // With a duration of 2, alpha is 0.5 at 0.5 s over the outgoing scene and 0.5 at 1.5 s over
    // the incoming one.
    float alpha = half > 0 ? (firstHalf ? p / half : 1.f - (p - half) / half) : 0.f;
    // A late last frame gives a negative value, and a missing outgoing scene gives values above 1
    // early on; neither would fit the byte cast below.
    alpha = std::clamp(alpha, 0.f, 1.f);
    Size s = Director::instance().winSize();
    RenderCommand& cmd = command_;
    cmd.type = RenderCommand::Type::Triangles;
    cmd.globalZ = 1e9f;  // over everything
    cmd.transform = parentTransform;
    cmd.blend = BlendFunc::alphaNonPremultiplied();
    Color4B c(color_.r, color_.g, color_.b, static_cast<uint8_t>(alpha * 255));
    V3F_C4B_T2F a{{0, 0, 0}, c, {}}, b{{s.width, 0, 0}, c, {}}, d{{0, s.height, 0}, c, {}},
        e{{s.width, s.height, 0}, c, {}};
    const V3F_C4B_T2F corners[6] = {a, b, d, b, e, d};
    cmd.vertices.assign(std::begin(corners), std::end(corners));
    renderer.addCommand(cmd);
}

}  // namespace engine
