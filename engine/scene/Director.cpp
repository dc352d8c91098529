#include "engine/scene/Director.h"

#include <algorithm>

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
    cleanupRunning_ = true;
    if (auto* t = dynamic_cast<TransitionFade*>(scene.get())) cleansOutgoing_.push_back(t);
    stack_.back() = scene;
    next_ = scene;
}

void Director::pushScene(Ptr<Scene> scene) {
    if (!scene) return;
    cleanupRunning_ = false;
    stack_.push_back(scene);
    next_ = scene;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    cleanupRunning_ = true;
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
    }
    popScene();
}

void Director::end() { endRequested_ = true; }

void Director::finishTransition(TransitionFade* t) {
    // The transition's slot on the stack becomes its incoming scene.
    for (auto& s : stack_)
        if (s.get() == t) s = t->inScene();
    if (running_.get() == t && !next_) {
        cleanupRunning_ = true;
        next_ = t->inScene();
    }
}

bool Director::transitionCleansOutgoing(const TransitionFade* t) const {
    return std::find(cleansOutgoing_.begin(), cleansOutgoing_.end(), t) != cleansOutgoing_.end();
}

void Director::setNextScene() {
    Ptr<Scene> next = std::move(next_);
    next_.reset();
    Ptr<Scene> previous = running_;
    bool runningIsTransition = dynamic_cast<TransitionFade*>(previous.get()) != nullptr;
    bool nextIsTransition = dynamic_cast<TransitionFade*>(next.get()) != nullptr;
    bool cleanup = cleanupRunning_;
    cleanupRunning_ = false;

    // A transition takes care of the outgoing scene itself.
    if (!nextIsTransition && previous) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        if (cleanup) previous->cleanup();
    }
    if (runningIsTransition) {
        auto* t = static_cast<TransitionFade*>(previous.get());
        cleansOutgoing_.erase(std::remove(cleansOutgoing_.begin(), cleansOutgoing_.end(), t), cleansOutgoing_.end());
    }
    running_ = next;
    // The incoming scene of a finished transition was entered when it began.
    bool enteredAlready = runningIsTransition && static_cast<TransitionFade*>(previous.get())->inScene() == next.get();
    if (running_ && !enteredAlready) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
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
    cleansOutgoing_.clear();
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
    actionManager_->update(dt);
    scheduler_->update(dt);
    if (endRequested_) return;  // handled at the start of the next step
    // Changes asked for during this step (a finished fade among them).
    if (next_) setNextScene();
    drawScene();
    ++totalFrames_;
}

void Director::drawScene() {
    Renderer& r = *renderer_;
    r.beginFrame(clearColor_);
    Rect v = view_.visibleRect();
    r.setProjection(Mat4::orthographic(v.minX(), v.maxX(), v.minY(), v.maxY(), -1024, 1024));
    if (running_) running_->visit(r, Mat4::identity(), 0);
    r.render();
    r.endFrame();
}

void Director::reset() {
    purge();
    actionManager_->removeAll();
    scheduler_->unscheduleAll();
    scheduler_->update(0);  // drain work queued for the frame loop
    eventDispatcher_->removeAllEventListeners();
    ended_ = endRequested_ = false;
    animating_ = true;
    totalFrames_ = 0;
    animationInterval_ = 1.f / 60.f;
    contentScaleFactor_ = 1.f;
    view_ = View();
}

}  // namespace engine
