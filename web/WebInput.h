#pragma once
// The page's input to the game: touches (each finger its own id) and the
// left mouse button as touches on the canvas; on the keyboard, letters type
// on the on-screen keyboard and Backspace erases, as on the desktop, and
// Escape is the back key.
#include <map>

namespace web {

class WebInput {
public:
    // The mouse's touch id; fingers get 1, 2, ...
    static constexpr int kMouseTouchId = 0;

    // Listens on the canvas (touches, mouse) and the window (keys).
    static void install();
    // Canvas pixels per CSS pixel, for the event coordinates.
    static void setScale(double x, double y);

    // Which small id the browser's touch `identifier` has (new when `create`); -1 for none.
    static int fingerId(long identifier, bool create);
    static void forgetFinger(long identifier);

private:
    static std::map<long, int> fingers_;
    static double scaleX_, scaleY_;
    static bool mouseDown_;
    friend struct WebInputEvents;
};

}  // namespace web
