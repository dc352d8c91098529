#pragma once
#include <functional>

#include "engine/actions/Action.h"

namespace engine {

// Calls a function once, in the step it is reached.
class CallFunc : public ActionInstant {
public:
    static Ptr<CallFunc> create(std::function<void()> fn);
    Ptr<Action> clone() const override;  // shares a copy of the function
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::function<void()> fn_;
    bool called_ = false;  // once per start, however often it is updated
};

}  // namespace engine
