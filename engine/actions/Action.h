#pragma once
// Base classes of actions. An action runs on one target node under the
// action manager, which steps it once per frame until it is done.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh, unstarted copy with the same settings.
    virtual Ptr<Action> clone() const = 0;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    // dt in seconds since the last step.
    virtual void step(float dt) = 0;
    // t in 0..1 (progress), for interval actions.
    virtual void update(float /*t*/) {}
    // The manager dropped the action before it finished (stopAction, cleanup,
    // the node's end): let go of the target without touching it. Actions
    // that hold others pass it on, so a composite stepping when its node is
    // removed under it stops at once.
    virtual void abandon() { target_ = nullptr; }

    Node* target() const { return target_; }
    Node* originalTarget() const { return originalTarget_; }
    void setTarget(Node* t) { target_ = t; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

private:
    friend class ActionManager;
    Node* target_ = nullptr;          // not retained: the manager drops actions with their node
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
    bool managed_ = false;            // held by the action manager
};

class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0;
};

// Runs over a duration; update() receives the progress from 0 to 1.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double elapsed() const { return elapsed_; }

protected:
    double elapsed_ = 0;
};

// Done in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

}  // namespace engine
