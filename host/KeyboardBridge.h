#pragma once
// Lets the physical keyboard play the on-screen typing keyboard. A typed
// letter presses the first visible key of that letter in the menu "keyboard"
// under "answerTypeTypingHolder/keyboardHolder" (keys are named by their
// upper-case letter; "*" and "ç" press the key "Ç"); Backspace presses the
// screen's backspace. Nothing happens while the typing keyboard is hidden or
// a scene change is under way. Uses only engine and toolkit interfaces; the
// desktop and the browser programs both use it.
#include <string>

namespace engine {
class Node;
class Menu;
}  // namespace engine

namespace host {

class KeyboardBridge {
public:
    // Presses one key per typed character; true when at least one was pressed.
    static bool typeText(const std::string& utf8);
    // Presses the on-screen backspace; true when there was one to press.
    static bool backspace();

    // The name of the key a typed character presses ("" for none).
    static std::string keyNameFor(char32_t c);
    // The visible, enabled keyboard menu of the running scene, or null.
    static engine::Menu* visibleKeyboard(engine::Node* root);
};

}  // namespace host
