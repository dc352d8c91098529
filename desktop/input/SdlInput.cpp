/*
 * Turns SDL events into SessionEntry values and acts on them. handle() translates mouse, finger,
 * key and text events, and apply() passes an entry to the engine or a hook and then shows it to
 * the observer. A replayed entry can enter at apply(), so it takes the same path as live input. F1
 * and a back key taken by the hook never reach apply(), so the observer does not see them. Which
 * pointers are down is remembered between events in mouseDown_ and fingers_.
 */
#include "desktop/input/SdlInput.h"

#include "engine/events/KeyCode.h"
#include "engine/events/KeyInput.h"
#include "engine/events/TouchInput.h"
#include "engine/scene/Director.h"

namespace desktop {

// Only mouse positions use these sizes. With a window 960 wide and a drawable of 1920, scaleX() is
// 2 and a click at x 100 lands on pixel 200; until a window size is set the scale is 1.
void SdlInput::setWindowSize(int windowW, int windowH, int pixelsW, int pixelsH) {
    windowW_ = windowW;
    windowH_ = windowH;
    pixelsW_ = pixelsW;
    pixelsH_ = pixelsH;
}

// Gives each SDL finger the smallest free number from 1 up, as 0 is the mouse. If fingers 1 and 2
// are down and 1 lifts, the next finger becomes 1 while the other stays 2. An unknown finger gives
// -1 unless `create` is set.
int SdlInput::fingerId(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    auto used = [this](int id) {
        for (const auto& [f, taken] : fingers_)
            if (taken == id) return true;
        return false;
    };
    int id = 1;
    while (used(id)) ++id;
    fingers_[finger] = id;
    return id;
}

bool SdlInput::handle(const SDL_Event& event) {
    using K = SessionEntry::Kind;
    auto touch = [this](K kind, int id, engine::Vec2 pixel) {
        SessionEntry e;
        e.kind = kind;
        e.touch = id;
        e.x = pixel.x;
        e.y = pixel.y;
        apply(e);
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            // SDL can also send a mouse event for a touch; the finger events already carry that
            // touch, so it is swallowed here.
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return true;
            const engine::Vec2 pixel(static_cast<float>(b.x) * scaleX(), static_cast<float>(b.y) * scaleY());
            // A release without a press seen before it is swallowed, so the engine gets no Up
            // without its Down.
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                mouseDown_ = true;
                touch(K::Down, kMouseTouchId, pixel);
            } else if (mouseDown_) {
                mouseDown_ = false;
                touch(K::Up, kMouseTouchId, pixel);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            touch(K::Move, kMouseTouchId, {static_cast<float>(m.x) * scaleX(), static_cast<float>(m.y) * scaleY()});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 over the window; the frame is the drawable.
            const SDL_TouchFingerEvent& f = event.tfinger;
            const engine::Size frame = engine::Director::instance().view().frameSize();
            const engine::Vec2 pixel(f.x * frame.width, f.y * frame.height);
            // Only a press may hand out a number; a motion or lift of an unknown finger gets -1
            // and is dropped.
            const int id = fingerId(f.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            if (event.type == SDL_FINGERDOWN) touch(K::Down, id, pixel);
            else if (event.type == SDL_FINGERMOTION) touch(K::Move, id, pixel);
            else {
                touch(K::Up, id, pixel);
                // Frees the number for the next finger, after the Up has gone out under it.
                fingers_.erase(f.fingerId);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key, event.type == SDL_KEYDOWN);
            return true;
        case SDL_TEXTINPUT: {
            SessionEntry e;
            e.kind = K::Text;
            e.text = event.text.text;
            apply(e);
            return true;
        }
        default:
            return false;
    }
}

void SdlInput::handleKey(const SDL_KeyboardEvent& key, bool down) {
    // A held Escape counts as one press: its repeats stop before the hook and the engine.
    if (key.repeat && key.keysym.sym == SDLK_ESCAPE) return;
    SessionEntry e;
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            // The hook is asked separately for the press and for the release, and what it takes is
            // neither applied nor observed.
            if (back_ && back_(down)) break;
            e.kind = down ? SessionEntry::Kind::BackDown : SessionEntry::Kind::BackUp;
            apply(e);
            break;
        case SDLK_F1:
            // The game's "say that again" (docs/accessibility.md); it changes nothing, so it is not recorded.
            if (key.repeat) break;
            if (down) engine::KeyInput::pressed(engine::KeyCode::F1);
            else engine::KeyInput::released(engine::KeyCode::F1);
            break;
        case SDLK_BACKSPACE:
            // Held down it repeats, as in a text field.
            if (!down) break;
            e.kind = SessionEntry::Kind::Backspace;
            apply(e);
            break;
        default:
            break;
    }
}

void SdlInput::apply(const SessionEntry& e) {
    using engine::TouchInput;
    using K = SessionEntry::Kind;
    const engine::Vec2 pixel(e.x, e.y);
    switch (e.kind) {
        case K::Down: TouchInput::beganAtPixel(e.touch, pixel); break;
        case K::Move: TouchInput::movedToPixel(e.touch, pixel); break;
        case K::Up: TouchInput::endedAtPixel(e.touch, pixel); break;
        case K::BackDown: engine::KeyInput::pressed(engine::KeyCode::Back); break;
        case K::BackUp: engine::KeyInput::released(engine::KeyCode::Back); break;
        case K::Text:
            if (text_) text_(e.text);
            break;
        case K::Backspace:
            if (backspace_) backspace_();
            break;
        default: return;  // no input
    }
    // Runs after the input has taken effect, even if no text or backspace hook is set. Steps,
    // clocks and other entries that are no input have returned above.
    if (observer_) observer_(e);
}

}  // namespace desktop
