/*
 * Turns an Escape press into a tap on a popup's close button or, on the home screen, into a
 * question about quitting; any other press is left to the caller. handle() looks for a popup
 * first, so one open over the home screen is closed before quitting comes up. Both checks start
 * from runningScene(), which is null during a transition, so no press is taken then. A taken press
 * sets swallowRelease_, so that its release is taken too.
 */
#include "desktop/BackKeyBridge.h"

#include <SDL.h>

#include <utility>

#include "core/scenes/HomeScene.h"
#include "desktop/input/SdlInput.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace desktop {

namespace {

engine::Node* runningScene() {
    engine::Director& d = engine::Director::instance();
    return d.isInTransition() ? nullptr : d.runningScene();
}

// Searches depth-first from the last child and skips hidden subtrees; an enabled item inside a
// disabled menu is passed over.
engine::MenuItem* closeItemIn(engine::Node* n) {
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) {
        engine::Node* child = it->get();
        if (!child->isVisible()) continue;
        if (auto* item = dynamic_cast<engine::MenuItem*>(child)) {
            const std::string& name = item->name();
            auto* menu = dynamic_cast<engine::Menu*>(item->parent());
            if ((name == "btnClose" || name == "close" || name == "no") && item->isEnabled() &&
                (!menu || menu->isEnabled()))
                return item;
        }
        if (engine::MenuItem* found = closeItemIn(child)) return found;
    }
    return nullptr;
}

// The top-most shown popup with a close button, front-most child first.
engine::MenuItem* topPopupClose(engine::Node* n) {
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) {
        engine::Node* child = it->get();
        if (!child->isVisible()) continue;
        // rfind at position 0 is a prefix test, so "popupQuit" matches. A popup with no usable
        // close item does not end the search, which goes on inside it and then behind it.
        if (child->name().rfind("popup", 0) == 0)
            if (engine::MenuItem* item = closeItemIn(child)) return item;
        if (engine::MenuItem* item = topPopupClose(child)) return item;
    }
    return nullptr;
}

// Looks at the node and its direct children only; a HomeScene nested deeper is not found.
HomeScene* homeIn(engine::Node* n) {
    if (auto* home = dynamic_cast<HomeScene*>(n)) return home;
    for (const auto& child : n->children())
        if (auto* home = dynamic_cast<HomeScene*>(child.get())) return home;
    return nullptr;
}

bool holdsHomeScene(engine::Node* n) { return homeIn(n) != nullptr; }

HomeScene* homeScene() {
    engine::Node* scene = runningScene();
    return scene ? homeIn(scene) : nullptr;
}

}  // namespace

engine::MenuItem* BackKeyBridge::topPopupCloseItem() {
    engine::Node* scene = runningScene();
    return scene ? topPopupClose(scene) : nullptr;
}

bool BackKeyBridge::onHomeScreen() {
    engine::Node* scene = runningScene();
    return scene && holdsHomeScene(scene);
}

bool BackKeyBridge::handle(bool down) {
    // exchange reads and clears the flag, so one taken press takes one release and the next
    // release passes.
    if (!down) return std::exchange(swallowRelease_, false);
    if (engine::MenuItem* close = topPopupCloseItem()) {
        // A tap on the close button, through the program's input like any tap.
        const engine::Size size = close->contentSize();
        // The button's centre in its own coordinates, (40, 20) for an 80 by 40 button, then in
        // world and frame coordinates.
        const engine::Vec2 world = close->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        const engine::Vec2 pixel = engine::Director::instance().view().designToFrame(world);
        SessionEntry e;
        e.touch = SdlInput::kMouseTouchId;
        e.x = pixel.x;
        e.y = pixel.y;
        e.kind = SessionEntry::Kind::Down;
        input_.apply(e);
        e.kind = SessionEntry::Kind::Up;
        input_.apply(e);
        swallowRelease_ = true;
        return true;
    }
    if (onHomeScreen()) {
        // Set before asking because every path below returns true, even when the player keeps
        // playing.
        swallowRelease_ = true;
        // The game's own popup, in the player's language (closed by Escape as any popup).
        if (HomeScene* home = homeScene(); home && home->askToQuit()) return true;
        if (confirmQuit()) {
            SessionEntry e;
            e.kind = SessionEntry::Kind::BackDown;
            input_.apply(e);
            e.kind = SessionEntry::Kind::BackUp;
            input_.apply(e);
        }
        return true;
    }
    return false;
}

bool BackKeyBridge::confirmQuit() {
    // An offscreen run has nobody to ask (and no window to put a box on).
    if (const char* driver = SDL_GetCurrentVideoDriver(); !driver || std::string(driver) == "offscreen") {
        engine::log("quiz-desktop: cannot ask before quitting (no window on screen); quitting");
        return true;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Keep playing"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Quit"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = "Quiz";
    box.message = "Quit the game? Your progress is saved.";
    box.numbuttons = 2;
    box.buttons = buttons;
    // Only id 1 quits; any other value keeps the game running.
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        engine::log("quiz-desktop: cannot ask before quitting (%s); quitting", SDL_GetError());
        return true;
    }
    return pressed == 1;
}

}  // namespace desktop
