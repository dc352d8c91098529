#pragma once
// Feeds finger input into the director's event dispatcher. The desktop
// program calls it for mouse and touch input (after converting pixels with
// View::frameToDesign); tests call it to press, drag and tap. It keeps one
// Touch per finger id from began until ended or cancelled.
#include <vector>

#include "engine/events/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

class TouchInput {
public:
    // A new finger goes down. A finger with the same id still down is cancelled first.
    static Touch* began(int id, Vec2 point);
    static void moved(int id, Vec2 point);
    static void ended(int id, Vec2 point);
    static void ended(int id);  // lifts where it last was
    static void cancelled(int id);
    // Down and up at one point.
    static void tap(Vec2 point, int id = 0);
    // Down at `from`, `steps` moves along the straight line to `to`, up at `to`.
    static void drag(Vec2 from, Vec2 to, int steps = 10, int id = 0);

    // The same, from pixels on the frame (origin top-left, y down), mapped
    // through the director's view: what the desktop program's mouse gives.
    static Touch* beganAtPixel(int id, Vec2 pixel);
    static void movedToPixel(int id, Vec2 pixel);
    static void endedAtPixel(int id, Vec2 pixel);

    static bool isDown(int id);
    static Touch* touch(int id);  // none when the finger is up
    // Forgets every finger without delivering anything (tests start clean).
    static void reset();

private:
    struct State;
    static State& state();
};

}  // namespace engine
