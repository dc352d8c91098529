#pragma once
// SDL events into the engine: the left mouse button and touch fingers become
// touches (window pixels -> frame pixels -> design points through the
// director's view), Escape becomes the back key (code 6), typed text and
// Backspace go to hooks the program wires (the typing keyboard bridge).
#include <SDL.h>

#include <functional>
#include <map>
#include <string>

#include "desktop/session/SessionFile.h"

namespace desktop {

class SdlInput {
public:
    using TextHook = std::function<void(const std::string& utf8)>;
    using BackspaceHook = std::function<void()>;
    // Sees every input the program acts on (to record a session).
    using InputObserver = std::function<void(const SessionEntry&)>;

    void setTextHook(TextHook hook) { text_ = std::move(hook); }
    void setBackspaceHook(BackspaceHook hook) { backspace_ = std::move(hook); }
    void setObserver(InputObserver observer) { observer_ = std::move(observer); }
    // Sees Escape (the back key) first: pressed (true) or released; returns
    // true when it took the key, which then goes no further.
    void setBackHook(std::function<bool(bool down)> hook) { back_ = std::move(hook); }

    // Window size in SDL's window coordinates and the drawable's pixels;
    // mouse positions are scaled from one to the other.
    void setWindowSize(int windowW, int windowH, int pixelsW, int pixelsH);

    // Handles one event; false for events it does not handle (quit, window).
    bool handle(const SDL_Event& event);
    // Acts on one input as the engine's touch, key and text input (a replayed
    // or scripted one, or one that handle() made of an SDL event). Entries
    // that are no input (steps, clock) are ignored.
    void apply(const SessionEntry& input);

    // Finger ids used for the engine: the mouse is 0, fingers 1, 2, ...
    static constexpr int kMouseTouchId = 0;

private:
    float scaleX() const { return windowW_ > 0 ? static_cast<float>(pixelsW_) / windowW_ : 1.f; }
    float scaleY() const { return windowH_ > 0 ? static_cast<float>(pixelsH_) / windowH_ : 1.f; }
    int fingerId(SDL_FingerID finger, bool create);
    void handleKey(const SDL_KeyboardEvent& key, bool down);

    TextHook text_;
    BackspaceHook backspace_;
    InputObserver observer_;
    std::function<bool(bool down)> back_;
    int windowW_ = 0, windowH_ = 0, pixelsW_ = 0, pixelsH_ = 0;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace desktop
