#pragma once
// Runs actions at the same time; it lasts as long as the longest of them.
// Built from pairs, the shorter half of each pair padded with a delay.
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Null (and a log line) when the list is empty or holds a null action.
    static Ptr<Spawn> create(std::initializer_list<Ptr<FiniteTimeAction>> actions);
    static Ptr<Spawn> create(const std::vector<Ptr<FiniteTimeAction>>& actions);
    static Ptr<Spawn> createWithTwo(Ptr<FiniteTimeAction> first, Ptr<FiniteTimeAction> second);

    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void abandon() override;
    void update(float t) override;

private:
    Ptr<FiniteTimeAction> one_, two_;     // as given, for clone
    Ptr<FiniteTimeAction> runOne_, runTwo_;  // padded to the same duration
};

}  // namespace engine
