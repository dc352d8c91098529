#pragma once
// Runs actions one after the other. Built as a chain of pairs: each pair
// splits its time by the durations of its two halves, so an instant action
// at the end fires in the very step the interval before it ends, and a long
// step runs every action it passes over, in order.
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null (and a log line) when the list is empty or holds a null action.
    static Ptr<Sequence> create(std::initializer_list<Ptr<FiniteTimeAction>> actions);
    static Ptr<Sequence> create(const std::vector<Ptr<FiniteTimeAction>>& actions);
    static Ptr<Sequence> createWithTwo(Ptr<FiniteTimeAction> first, Ptr<FiniteTimeAction> second);

    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void abandon() override;
    void update(float t) override;

private:
    FiniteTimeAction* half(int i) const { return i == 0 ? first_.get() : second_.get(); }

    Ptr<FiniteTimeAction> first_, second_;
    float split_ = 0;  // progress at which the second half begins
    int current_ = -1;  // half being run: -1 none yet, 0 first, 1 second
};

}  // namespace engine
