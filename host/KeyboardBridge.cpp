#include "host/KeyboardBridge.h"

#include <utf8.h>

#include <locale.h>

#include <cwctype>
#include <deque>

#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "toolkit/NodePath.h"
#include "toolkit/SceneNode.h"

namespace host {

namespace {

constexpr const char* kHolderPath = "answerTypeTypingHolder";
constexpr const char* kKeyboardPath = "answerTypeTypingHolder/keyboardHolder/keyboard";


// The running scene, unless a scene change is drawing.
engine::Node* activeScene() {
    engine::Director& d = engine::Director::instance();
    if (d.isInTransition()) return nullptr;
    return d.runningScene();
}

// The first node below `root` (itself included, breadth first) where `path` leads to a shown node.
engine::Node* ownerOf(engine::Node* root, const std::string& path) {
    std::deque<engine::Node*> queue{root};
    while (!queue.empty()) {
        engine::Node* n = queue.front();
        queue.pop_front();
        if (engine::Node* found = toolkit::findNodeByPath(n, path); found && found->isVisibleWithAncestors()) return n;
        for (const engine::Ptr<engine::Node>& child : n->children()) queue.push_back(child.get());
    }
    return nullptr;
}

engine::MenuItem* shownItemNamed(engine::Node* root, const std::string& name) {
    std::deque<engine::Node*> queue{root};
    while (!queue.empty()) {
        engine::Node* n = queue.front();
        queue.pop_front();
        if (auto* item = dynamic_cast<engine::MenuItem*>(n); item && item->name() == name && item->isEnabled() &&
                                                             item->isVisibleWithAncestors()) {
            auto* menu = dynamic_cast<engine::Menu*>(item->parent());
            if (!menu || menu->isEnabled()) return item;
        }
        for (const engine::Ptr<engine::Node>& child : n->children()) queue.push_back(child.get());
    }
    return nullptr;
}

// Upper case by the C library's Unicode tables. The program's own locale
// may be "C", where towupper leaves everything but ASCII alone, so the
// mapping always uses the C.UTF-8 character classes.
char32_t upperCase(char32_t c) {
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    const wint_t w = static_cast<wint_t>(c);
    return static_cast<char32_t>(unicode ? towupper_l(w, unicode) : towupper(w));
}

}  // namespace

std::string KeyboardBridge::keyNameFor(char32_t c) {
    c = upperCase(c);
    if (c == U'*') c = U'Ç';  // the star of an answer sits on the "Ç" key
    if (c <= U' ' || c == 0x7F) return "";
    std::string out;
    utf8::unchecked::append(c, std::back_inserter(out));
    return out;
}

engine::Menu* KeyboardBridge::visibleKeyboard(engine::Node* root) {
    if (!root) return nullptr;
    engine::Node* owner = ownerOf(root, kKeyboardPath);
    if (!owner) return nullptr;
    auto* menu = dynamic_cast<engine::Menu*>(toolkit::findNodeByPath(owner, kKeyboardPath));
    return menu && menu->isEnabled() ? menu : nullptr;
}

bool KeyboardBridge::typeText(const std::string& utf8) {
    if (!utf8::is_valid(utf8.begin(), utf8.end())) return false;
    bool pressed = false;
    for (auto it = utf8.begin(); it != utf8.end();) {
        const std::string name = keyNameFor(utf8::unchecked::next(it));
        // Each press may change the scene (the last letter judges the answer), so look again every time.
        engine::Menu* menu = visibleKeyboard(activeScene());
        if (name.empty() || !menu) continue;
        for (const engine::Ptr<engine::Node>& child : menu->children()) {
            auto* key = dynamic_cast<engine::MenuItem*>(child.get());
            if (!key || key->name() != name || !key->isVisible() || !key->isEnabled()) continue;
            engine::Ptr<engine::MenuItem> keep(key);  // the press may remove the key from its menu
            keep->activate();
            pressed = true;
            break;
        }
    }
    return pressed;
}

bool KeyboardBridge::backspace() {
    engine::Node* scene = activeScene();
    if (!scene) return false;
    engine::Node* owner = ownerOf(scene, kHolderPath);
    if (!owner) return false;
    // A screen with a backspace key: press it, so it behaves exactly like a tap.
    if (engine::MenuItem* item = shownItemNamed(scene, "backspace")) {
        engine::Ptr<engine::MenuItem> keep(item);
        keep->activate();
        return true;
    }
    // Otherwise ask the scene owner for its "backspace" handler directly.
    for (engine::Node* n = owner; n; n = n->parent()) {
        auto* sceneNode = dynamic_cast<toolkit::SceneNode*>(n);
        if (!sceneNode) continue;
        toolkit::SceneNode::Callback handler = sceneNode->callbackFor("backspace");
        if (!handler) continue;
        engine::Ptr<engine::Node> keep(n);
        handler(n);
        return true;
    }
    return false;
}

}  // namespace host
