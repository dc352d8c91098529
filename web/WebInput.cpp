/*
 * Turns the browser's touch, mouse and key events into the engine's input. install() registers the
 * handlers of WebInputEvents, which scale positions to pixels and pass them to TouchInput, Escape
 * to KeyInput, and typed text to the host's keyboard bridge. Touches go through a shared map from
 * browser identifiers to small ids, filled when a finger lands and cleared when it lifts or is
 * cancelled. The mouse acts as one more finger while its main button is held. setScale() supplies
 * the factors; until then they are 1.
 */
#include "web/WebInput.h"

#include <emscripten/html5.h>

#include <cstring>
#include <string>

#include "host/KeyboardBridge.h"
#include "engine/events/KeyCode.h"
#include "engine/events/KeyInput.h"
#include "engine/events/TouchInput.h"
#include "engine/math/Vec2.h"

namespace web {

std::map<long, int> WebInput::fingers_;
double WebInput::scaleX_ = 1, WebInput::scaleY_ = 1;
bool WebInput::mouseDown_ = false;

struct WebInputEvents {
    static engine::Vec2 pixel(long x, long y) {
        return {static_cast<float>(x * WebInput::scaleX_), static_cast<float>(y * WebInput::scaleY_)};
    }

    // Serves all four touch events; the type decides what each changed finger does.
    static EM_BOOL touch(int type, const EmscriptenTouchEvent* e, void*) {
        using engine::TouchInput;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            // The event also lists fingers that did not change. Without this test, a second finger
            // landing would begin the first one's touch again.
            if (!t.isChanged) continue;
            const engine::Vec2 p = pixel(t.targetX, t.targetY);
            // A new id is handed out on touch start alone; a move or end of an unknown finger
            // gives -1 and is skipped.
            const int id = WebInput::fingerId(t.identifier, type == EMSCRIPTEN_EVENT_TOUCHSTART);
            if (id < 0) continue;
            switch (type) {
                case EMSCRIPTEN_EVENT_TOUCHSTART: TouchInput::beganAtPixel(id, p); break;
                case EMSCRIPTEN_EVENT_TOUCHMOVE: TouchInput::movedToPixel(id, p); break;
                case EMSCRIPTEN_EVENT_TOUCHEND:
                    TouchInput::endedAtPixel(id, p);
                    // Frees the small id for the next finger, after the engine has been told of
                    // the end.
                    WebInput::forgetFinger(t.identifier);
                    break;
                default:
                    TouchInput::cancelled(id);
                    WebInput::forgetFinger(t.identifier);
                    break;
            }
        }
        return EM_TRUE;  // no mouse events made up from the touches, no scrolling
    }

    static EM_BOOL mouse(int type, const EmscriptenMouseEvent* e, void*) {
        using engine::TouchInput;
        // Other buttons are left to the browser. Moves pass whatever their button field says,
        // since mouseDown_ decides whether they count as a drag.
        if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
        const engine::Vec2 p = pixel(e->targetX, e->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            WebInput::mouseDown_ = true;
            TouchInput::beganAtPixel(WebInput::kMouseTouchId, p);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && WebInput::mouseDown_) {
            WebInput::mouseDown_ = false;
            TouchInput::endedAtPixel(WebInput::kMouseTouchId, p);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && WebInput::mouseDown_) {
            TouchInput::movedToPixel(WebInput::kMouseTouchId, p);
        }
        return EM_TRUE;
    }

    static EM_BOOL key(int type, const EmscriptenKeyboardEvent* e, void*) {
        const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
        if (std::strcmp(e->key, "Escape") == 0) {
            // A held Escape key repeats; the repeats are swallowed so that one press gives one
            // Back.
            if (down && e->repeat) return EM_TRUE;
            if (down) engine::KeyInput::pressed(engine::KeyCode::Back);
            else engine::KeyInput::released(engine::KeyCode::Back);
            return EM_TRUE;
        }
        // Key releases and shortcuts with Ctrl, Meta or Alt stay with the browser.
        if (!down || e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
        if (std::strcmp(e->key, "Backspace") == 0) {
            host::KeyboardBridge::backspace();
            return EM_TRUE;
        }
        // A printable key names itself: one character (UTF-8, up to 4 bytes).
        const size_t n = std::strlen(e->key);
        const auto lead = static_cast<unsigned char>(e->key[0]);
        // The first byte tells how long one UTF-8 character is. "é" starts with 0xC3, so 2 bytes
        // are wanted and 2 are there; "Enter" starts with a one-byte letter but has 5 bytes, so it
        // is not typed.
        const size_t want = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (n == 0 || n != want) return EM_FALSE;
        host::KeyboardBridge::typeText(e->key);
        return EM_TRUE;
    }
};

void WebInput::install() {
    const char* canvas = "#canvas";
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, WebInputEvents::touch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, WebInputEvents::touch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, WebInputEvents::touch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, WebInputEvents::touch);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, WebInputEvents::mouse);
    // Up and moves on the whole page, so a drag that leaves the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, WebInputEvents::mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, WebInputEvents::mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, WebInputEvents::key);
    // Needed for Escape, whose release is reported too.
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, WebInputEvents::key);
}

void WebInput::setScale(double x, double y) {
    scaleX_ = x;
    scaleY_ = y;
}

// Returns the finger's small id, or -1 if it is unknown and `create` is false.
int WebInput::fingerId(long identifier, bool create) {
    if (auto it = fingers_.find(identifier); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // Finds the lowest free id, counting from 1. The map is ordered by browser identifier, not by
    // small id, so the scan restarts after each clash: with ids 2 and 1 stored in that order, it
    // tries 1, then 2, then settles on 3.
    int id = 1;
    for (bool taken = true; taken; ) {
        taken = false;
        for (const auto& [browser, small] : fingers_)
            if (small == id) {
                taken = true;
                ++id;
                break;
            }
    }
    fingers_[identifier] = id;
    return id;
}

void WebInput::forgetFinger(long identifier) { fingers_.erase(identifier); }

}  // namespace web
