#include "engine/actions/CallFunc.h"

namespace engine {

Ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto a = make<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}

Ptr<Action> CallFunc::clone() const {
    auto c = create(fn_);
    c->setTag(tag());
    return c;
}

void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float) {
    if (called_) return;
    called_ = true;
    if (fn_) {
        auto fn = fn_;  // the call may drop the last reference to this action
        fn();
    }
}

}  // namespace engine
