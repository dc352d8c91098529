#pragma once
#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

// Changes the node's opacity from its value at the start to a given one.
class FadeTo : public ActionInterval {
public:
    static Ptr<FadeTo> create(float duration, uint8_t opacity);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    uint8_t toOpacity() const { return to_; }

protected:
    uint8_t to_ = 255;

private:
    uint8_t from_ = 255;
};

}  // namespace engine
