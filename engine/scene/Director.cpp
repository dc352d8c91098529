#include "engine/scene/Director.h"

#include <algorithm>
#include <utility>

#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionFade.h"

namespace engine {

Director& Director::instance() {
    // Never destroyed: nodes may still be released while the process exits.
    static Director* d = new Director();
    return *d;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      renderer_(std::make_unique<RecordingRenderer>()) {}

void Director::setRenderer(std::unique_ptr<Renderer> r) {
    renderer_ = r ? std::move(r) : std::make_unique<RecordingRenderer>();
}

bool Director::isInTransition() const { return dynamic_cast<TransitionFade*>(running_.get()) != nullptr; }

void Director::runWithScene(Ptr<Scene> scene) {
    if (!scene || running_ || !stack_.empty()) return;
    pushScene(std::move(scene));
}

void Director::replaceScene(Ptr<Scene> scene) {
    if (!scene) return;
    if (stack_.empty()) {
        pushScene(std::move(scene));
        return;
    }
    Ptr<Scene> replaced = std::exchange(stack_.back(), scene);
    next_ = std::move(scene);
    displace(replaced);
}

void Director::pushScene(Ptr<Scene> scene) {
    if (!scene) return;
    stack_.push_back(scene);
    next_ = std::move(scene);
}

void Director::popScene() {
    if (stack_.empty()) return;
    Ptr<Scene> popped = std::move(stack_.back());
    stack_.pop_back();
    displace(popped);
    if (stack_.empty()) {
        end();
        return;
    }
    next_ = stack_.back();
}

void Director::popToRootScene() {
    if (stack_.size() <= 1) return;
    // Scenes between the root and the top leave without ever running again.
    while (stack_.size() > 2) {
        Ptr<Scene> s = stack_.back() == running_ ? stack_[stack_.size() - 2] : stack_.back();
        auto it = std::find(stack_.begin(), stack_.end(), s);
        stack_.erase(it);
        if (s != running_) s->cleanup();
        retired_.push_back(s);
    }
    popScene();
}

void Director::displace(const Ptr<Scene>& scene) {
    if (!scene) return;
    // The code that asked for the change may be running inside the scene
    // taken off (a handler of the next question's scene, say): it stays alive
    // until the step ends.
    retired_.push_back(scene);
    // A scene that was asked for but never ran (its change had not taken
    // effect yet) stops here: nothing of it moves for the rest of the step.
    if (scene != running_ && scene != entering_ && !scene->isRunning() && !onStack(scene.get())) scene->cleanup();
}

bool Director::onStack(const Scene* scene) const {
    return std::any_of(stack_.begin(), stack_.end(), [scene](const Ptr<Scene>& s) { return s.get() == scene; });
}

void Director::end() { endRequested_ = true; }

void Director::finishTransition(TransitionFade* t) {
    // The transition's slot on the stack becomes its incoming scene.
    for (auto& s : stack_)
        if (s.get() == t) s = t->inScene();
    if (running_.get() == t && !next_) next_ = t->inScene();
}

bool Director::transitionCleansOutgoing(const TransitionFade* t) const {
    // Left for good (replaced or popped), not covered by a push.
    Scene* out = t->outScene();
    return out && out != running_.get() && !onStack(out);
}

void Director::setNextScene() {
    // A change asked for while one is being made (in an exit or enter hook)
    // is made right after it; a scene that keeps asking is stopped short.
    constexpr int kMostChangesInARow = 8;
    for (int n = 0; next_ && n < kMostChangesInARow; ++n) changeScene();
}

void Director::changeScene() {
    Ptr<Scene> next = std::move(next_);
    next_.reset();
    // A change undone before it took effect (a push popped in the same step).
    if (next == running_) return;
    Ptr<Scene> previous = running_;
    bool runningIsTransition = dynamic_cast<TransitionFade*>(previous.get()) != nullptr;
    bool nextIsTransition = dynamic_cast<TransitionFade*>(next.get()) != nullptr;
    // The scene being left is thrown away unless it stays on the stack under a push.
    bool cleanup = previous && !onStack(previous.get());
    entering_ = next;

    // A transition takes care of the outgoing scene itself.
    if (!nextIsTransition && previous) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        if (cleanup) previous->cleanup();
    }
    running_ = next;
    // The incoming scene of a finished transition was entered when it began.
    bool enteredAlready = runningIsTransition && static_cast<TransitionFade*>(previous.get())->inScene() == next.get();
    if (running_ && !enteredAlready) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
    entering_.reset();
}

void Director::purge() {
    if (running_) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        running_->cleanup();
    }
    running_.reset();
    next_.reset();
    for (auto& s : stack_) s->cleanup();
    stack_.clear();
    releaseRetired();
    eventDispatcher_->setEnabled(true);
}

void Director::mainLoop(float dt) {
    if (endRequested_) {
        endRequested_ = false;
        purge();
        ended_ = true;
        return;
    }
    if (!animating_ || ended_) return;
    // A scene change asked for between steps takes effect before time moves,
    // so the new scene's first step already counts: a 1 s delay started in
    // its onEnter fires after exactly 60 steps of 1/60 s.
    if (next_) setNextScene();
    totalSeconds_ += dt;
    actionManager_->update(dt);
    scheduler_->update(dt);
    if (endRequested_) {  // handled at the start of the next step
        releaseRetired();
        return;
    }
    // Changes asked for during this step (a finished fade among them).
    if (next_) setNextScene();
    drawScene();
    ++totalFrames_;
    // Scenes taken off during the step go now that nothing of theirs runs.
    releaseRetired();
}

void Director::releaseRetired() {
    // Releasing one may retire others (a scene's destructor asking for a change).
    while (!retired_.empty()) {
        std::vector<Ptr<Scene>> retired;
        retired.swap(retired_);
    }
}

void Director::drawScene() {
    Renderer& r = *renderer_;
    r.beginFrame(clearColor_);
    Rect v = view_.frameRect();
    r.setProjection(Mat4::orthographic(v.minX(), v.maxX(), v.minY(), v.maxY(), -1024, 1024));
    if (running_) running_->visit(r, Mat4::identity(), 0);
    if (overlay_) overlay_->visit(r, Mat4::identity(), 0);
    letterbox_.add(r, view_);
    r.render();
    r.endFrame();
}

void Director::reset() {
    overlay_ = nullptr;
    purge();
    actionManager_->removeAll();
    scheduler_->unscheduleAll();
    scheduler_->update(0);  // drain work queued for the frame loop
    eventDispatcher_->removeAllEventListeners();
    ended_ = endRequested_ = false;
    animating_ = true;
    totalFrames_ = 0;
    totalSeconds_ = 0;
    animationInterval_ = 1.f / 60.f;
    contentScaleFactor_ = 1.f;
    view_ = View();
}

}  // namespace engine
