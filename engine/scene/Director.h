#pragma once
// The director owns the frame step and the scene stack. One frame-loop thread
// calls mainLoop(dt); actions, schedules, scene changes and drawing move only
// inside it. Created on first use and kept until the process ends.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Letterbox.h"
#include "engine/scene/View.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;
class TransitionFade;

class Director {
public:
    static Director& instance();

    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actionManager() { return *actionManager_; }
    EventDispatcher& eventDispatcher() { return *eventDispatcher_; }
    Renderer& renderer() { return *renderer_; }
    // Installs a drawing backend (the headless recorder is the default).
    void setRenderer(std::unique_ptr<Renderer> r);

    // --- scene stack ---
    Scene* runningScene() const { return running_.get(); }
    void runWithScene(Ptr<Scene> scene);
    void replaceScene(Ptr<Scene> scene);
    void pushScene(Ptr<Scene> scene);
    void popScene();
    void popToRootScene();
    void end();  // takes effect at the next frame step
    bool isEnded() const { return ended_; }
    size_t sceneCount() const { return stack_.size(); }
    bool isInTransition() const;

    // --- overlay ---
    // A node drawn over every scene, after it (fades included), kept across
    // scene changes until replaced or reset; it takes no touches of its own
    // and runs no actions (a notice, not a screen). Null removes it.
    void setOverlay(Ptr<Node> node) { overlay_ = std::move(node); }
    Node* overlay() const { return overlay_.get(); }

    // --- frame loop ---
    // One step: pending scene change, actions, schedules, scene changes made
    // during the step, drawing. Scene changes never wait for another step.
    void mainLoop(float dt);
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    float animationInterval() const { return animationInterval_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    uint64_t totalFrames() const { return totalFrames_; }
    // Seconds the frame steps have moved time on since the start (or reset):
    // the clock of what is timed against the frames, such as a finger's speed.
    double totalSeconds() const { return totalSeconds_; }
    void setClearColor(const Color4F& c) { clearColor_ = c; }

    // --- surface ---
    View& view() { return view_; }
    Size winSize() const { return view_.designResolution(); }  // design points
    Size visibleSize() const { return view_.visibleSize(); }
    Vec2 visibleOrigin() const { return view_.visibleOrigin(); }
    float contentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float f) { contentScaleFactor_ = f > 0 ? f : 1.f; }

    // Drops every scene, action, schedule and listener (tests start clean).
    void reset();

    // Called by transitions.
    void finishTransition(TransitionFade* t);
    bool transitionCleansOutgoing(const TransitionFade* t) const;

private:
    Director();
    void setNextScene();
    void changeScene();
    // Keeps a scene taken off the stack (or out of the pending change) alive
    // until the step ends; one that never ran is cleaned up at once.
    void displace(const Ptr<Scene>& scene);
    void releaseRetired();
    bool onStack(const Scene* scene) const;
    void purge();
    void drawScene();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Renderer> renderer_;

    std::vector<Ptr<Scene>> stack_;
    Ptr<Scene> running_, next_;
    Ptr<Node> overlay_;
    Ptr<Scene> entering_;              // the scene a change under way is making current
    std::vector<Ptr<Scene>> retired_;  // taken off during this step, released at its end
    bool ended_ = false, endRequested_ = false;
    bool animating_ = true;
    float animationInterval_ = 1.f / 60.f;
    uint64_t totalFrames_ = 0;
    double totalSeconds_ = 0;
    Color4F clearColor_{0, 0, 0, 1};

    View view_;
    Letterbox letterbox_;
    float contentScaleFactor_ = 1.f;
};

}  // namespace engine
