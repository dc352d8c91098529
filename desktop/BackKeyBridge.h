#pragma once
// What Escape (the back key) does on the desktop before the game hears it:
//   - with a popup open that has a close button, it presses that button, so
//     Escape closes the top popup first and goes no further;
//   - on the home screen, where the back key ends the game, it asks first,
//     in the game's own popup ("popupQuit", in the player's language; its yes
//     ends the game), or in a message box when the screen has no such popup;
//   - anywhere else the back key goes to the game as it is.
// Everything it does goes through the program's input (taps and keys), so a
// recorded session holds it.
#include <string>

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

namespace desktop {

class SdlInput;

class BackKeyBridge {
public:
    // The close button of the top-most open popup of the running scene (a
    // shown node named "popup..." holding a shown, enabled item named
    // "btnClose", "close" or "no"); null when none is open.
    static engine::MenuItem* topPopupCloseItem();
    // The home screen runs, no scene change going on.
    static bool onHomeScreen();

    explicit BackKeyBridge(SdlInput& input) : input_(input) {}
    // Escape pressed (down) or released; true when the bridge took it.
    bool handle(bool down);

private:
    // Asks in a message box (a home screen without its own question); true
    // for "Quit". With no way to ask, true.
    static bool confirmQuit();

    SdlInput& input_;
    bool swallowRelease_ = false;
};

}  // namespace desktop
