#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Runs an action a number of times in a row, restarting it each time.
class Repeat : public ActionInterval {
public:
    // Null (and a log line) for a missing action or zero times.
    static Ptr<Repeat> create(Ptr<FiniteTimeAction> action, unsigned times);

    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void abandon() override;
    void update(float t) override;
    unsigned times() const { return times_; }

private:
    Ptr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;  // rounds finished since the start
};

}  // namespace engine
