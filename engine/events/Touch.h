#pragma once
// One finger on the screen, from the moment it goes down until it lifts or is
// cancelled. Every location is in design points (origin bottom-left).
#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

class Touch : public Ref {
public:
    static Ptr<Touch> create(int id, Vec2 start) { return make<Touch>(id, start); }
    Touch(int id, Vec2 start) : id_(id), location_(start), previous_(start), start_(start) {}

    int id() const { return id_; }
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    // Movement since the previous event of this touch.
    Vec2 delta() const { return location_ - previous_; }

    // The finger is now at `p`; the old location becomes the previous one.
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

}  // namespace engine
