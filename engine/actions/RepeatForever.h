#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Runs an action again and again until it is stopped. Time left over when a
// round ends goes into the next one.
class RepeatForever : public ActionInterval {
public:
    // Null (and a log line) for a missing action.
    static Ptr<RepeatForever> create(Ptr<ActionInterval> action);

    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void abandon() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    Ptr<ActionInterval> inner_;
};

}  // namespace engine
