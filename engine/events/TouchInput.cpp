/*
 * Turns finger calls into touch events, one touch per event, sent synchronously through the
 * director's dispatcher. A static map from finger id to Touch is the shared state: began adds an
 * entry, ended and cancelled remove it, and calls for an id not in the map are logged and dropped.
 * The tap, drag and pixel variants all go through these same basic calls.
 */
#include "engine/events/TouchInput.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

struct TouchInput::State {
    std::map<int, Ptr<Touch>> down;
};

TouchInput::State& TouchInput::state() {
    static State s;
    return s;
}

namespace {
void send(EventTouch::Phase phase, Touch* t) { Director::instance().eventDispatcher().dispatchTouches(phase, {t}); }
}  // namespace

Touch* TouchInput::began(int id, Vec2 point) {
    if (isDown(id)) {
        log("TouchInput: touch %d began again while down; cancelling the old one", id);
        cancelled(id);
    }
    auto t = Touch::create(id, point);
    // Stored before sending, so a began handler already sees the finger as down.
    state().down[id] = t;
    send(EventTouch::Phase::Began, t.get());
    return t.get();
}

void TouchInput::moved(int id, Vec2 point) {
    Ptr<Touch> t = touch(id);
    if (!t) {
        log("TouchInput: move of touch %d that is not down", id);
        return;
    }
    t->moveTo(point);
    send(EventTouch::Phase::Moved, t.get());
}

void TouchInput::ended(int id, Vec2 point) {
    Ptr<Touch> t = touch(id);
    if (!t) {
        log("TouchInput: end of touch %d that is not down", id);
        return;
    }
    // Lifting at the last location skips moveTo, which would zero the delta: after a move from
    // (0,0) to (5,0), ending at (5,0) keeps delta (5,0).
    if (point != t->location()) t->moveTo(point);
    // Erased before sending, so handlers see the finger as up; the local Ptr keeps the touch alive
    // through the dispatch.
    state().down.erase(id);
    send(EventTouch::Phase::Ended, t.get());
}

void TouchInput::ended(int id) {
    if (Touch* t = touch(id)) ended(id, t->location());
    else log("TouchInput: end of touch %d that is not down", id);
}

void TouchInput::cancelled(int id) {
    Ptr<Touch> t = touch(id);
    if (!t) {
        log("TouchInput: cancel of touch %d that is not down", id);
        return;
    }
    state().down.erase(id);
    send(EventTouch::Phase::Cancelled, t.get());
}

void TouchInput::tap(Vec2 point, int id) {
    began(id, point);
    ended(id, point);
}

void TouchInput::drag(Vec2 from, Vec2 to, int steps, int id) {
    // Zero or negative counts still give one move, straight to the target.
    steps = std::max(1, steps);
    began(id, from);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps, f is 0.25, 0.5, 0.75, 1, so the last move lands on the target.
        float f = static_cast<float>(i) / static_cast<float>(steps);
        moved(id, from + (to - from) * f);
    }
    ended(id, to);
}

namespace {
Vec2 design(Vec2 pixel) { return Director::instance().view().frameToDesign(pixel); }
}  // namespace

Touch* TouchInput::beganAtPixel(int id, Vec2 pixel) { return began(id, design(pixel)); }

void TouchInput::movedToPixel(int id, Vec2 pixel) { moved(id, design(pixel)); }

void TouchInput::endedAtPixel(int id, Vec2 pixel) { ended(id, design(pixel)); }

bool TouchInput::isDown(int id) { return state().down.contains(id); }

Touch* TouchInput::touch(int id) {
    auto it = state().down.find(id);
    return it == state().down.end() ? nullptr : it->second.get();
}

void TouchInput::reset() { state().down.clear(); }

}  // namespace engine
