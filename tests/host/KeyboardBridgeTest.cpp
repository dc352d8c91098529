// The physical keyboard pressing keys of the on-screen typing keyboard.
#include <gtest/gtest.h>

#include "host/KeyboardBridge.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "tests/harness/Harness.h"

namespace hosttest {
namespace {

using namespace engine;
using host::KeyboardBridge;

// Pins the character-to-key mapping by itself, without a scene: letters come back as capitals,
// digits and '&' unchanged, and '*' as a second way to type Ç. Space and newline give an empty
// name, meaning no key.
TEST(KeyboardBridgeKeyNames, TypedCharactersMapToKeyNames) {
    const std::pair<char32_t, const char*> cases[] = {
        {U'a', "A"}, {U'Z', "Z"}, {U'7', "7"}, {U'*', "Ç"}, {U'ç', "Ç"}, {U'Ç', "Ç"},
        {U'é', "É"}, {U'ñ', "Ñ"}, {U'÷', "÷"}, {U' ', ""},  {U'\n', ""}, {U'&', "&"},
        {U'ő', "Ő"}, {U'ÿ', "Ÿ"}, {U'ß', "ß"},  // beyond Latin-1 too; ß has no one-letter capital
    };
    for (auto [c, name] : cases) EXPECT_EQ(KeyboardBridge::keyNameFor(c), name) << "U+" << std::hex << uint32_t(c);
}

// A play screen's typing keyboard: keys A, B, A, Ç; a pressed key hides itself, as the game's do.
class KeyboardBridgeTest : public ::testing::Test {
protected:
    // The bridge's calls take only text, never a node, so the keyboard has to be part of the
    // running scene before a test types. The backspace hangs on the holder beside keyboardHolder,
    // outside the menu with the letters.
    void SetUp() override {
        auto scene = Scene::create();
        auto layer = Layer::create();
        holder = Node::create();
        holder->setName("answerTypeTypingHolder");
        auto keyboardHolder = Node::create();
        keyboardHolder->setName("keyboardHolder");
        menu = Menu::create();
        menu->setName("keyboard");
        // Tags number the keys 0 to 3 in the order they are added, so the log can tell the two A
        // keys apart: "A#0" and "A#2".
        int tag = 0;
        for (const char* name : {"A", "B", "A", "Ç"}) {
            auto item = MenuItem::create([this](Ref* sender) {
                auto* key = static_cast<MenuItem*>(sender);
                pressed.push_back(key->name() + "#" + std::to_string(key->tag()));
                // Hiding the pressed key is what makes a second "a" move on to the other A key.
                key->setVisible(false);
            });
            item->setName(name);
            item->setTag(tag++);
            menu->addChild(item);
        }
        auto backspace = MenuItem::create([this](Ref*) { pressed.push_back("backspace"); });
        backspace->setName("backspace");
        keyboardHolder->addChild(menu);
        holder->addChild(keyboardHolder);
        holder->addChild(backspace);
        layer->addChild(holder);
        scene->addChild(layer);
        h.runScene(scene);
    }

    // Declared first, so it is destroyed last, after the fixture's own references to the nodes are
    // gone.
    harness::Harness h;
    Ptr<Node> holder;
    Ptr<Menu> menu;
    std::vector<std::string> pressed;
};

TEST_F(KeyboardBridgeTest, ALetterPressesTheFirstVisibleKeyOfIt) {
    EXPECT_TRUE(KeyboardBridge::typeText("a"));
    EXPECT_TRUE(KeyboardBridge::typeText("A"));
    EXPECT_FALSE(KeyboardBridge::typeText("a"));  // both A keys are hidden now
    EXPECT_TRUE(KeyboardBridge::typeText("*"));
    EXPECT_FALSE(KeyboardBridge::typeText("x"));
    // The refused "a" and "x" leave no entry; '*' reached the Ç key, tag 3.
    EXPECT_EQ(pressed, (std::vector<std::string>{"A#0", "A#2", "Ç#3"}));
}

TEST_F(KeyboardBridgeTest, TextOfSeveralLettersPressesOneKeyEach) {
    EXPECT_TRUE(KeyboardBridge::typeText("ba"));
    // Keys are pressed in the order of the text, not of the menu: B has tag 1 and comes before A
    // with tag 0.
    EXPECT_EQ(pressed, (std::vector<std::string>{"B#1", "A#0"}));
}

TEST_F(KeyboardBridgeTest, BackspacePressesTheScreensBackspace) {
    EXPECT_TRUE(KeyboardBridge::backspace());
    EXPECT_EQ(pressed, (std::vector<std::string>{"backspace"}));
}

TEST_F(KeyboardBridgeTest, NothingIsPressedWhileTheKeyboardIsHiddenOrDisabled) {
    holder->setVisible(false);
    EXPECT_FALSE(KeyboardBridge::typeText("a"));
    EXPECT_FALSE(KeyboardBridge::backspace());
    // Shown again first, so the next refusal can only come from the disabled menu.
    holder->setVisible(true);
    menu->setEnabled(false);
    EXPECT_FALSE(KeyboardBridge::typeText("a"));
    EXPECT_TRUE(pressed.empty());
}

TEST_F(KeyboardBridgeTest, MalformedTextIsIgnored) {
    // 0xC3 opens a two-byte UTF-8 sequence (ç is C3 A7), and here its second byte is missing.
    EXPECT_FALSE(KeyboardBridge::typeText("\xC3"));
    EXPECT_FALSE(KeyboardBridge::typeText(""));
    EXPECT_TRUE(pressed.empty());
}

TEST(KeyboardBridgeNoKeyboard, AScreenWithoutTypingKeyboardIgnoresKeys) {
    harness::Harness h;
    // The scene is running but has no children, so both calls must return false when there is no
    // keyboard to find.
    h.runScene(Scene::create());
    EXPECT_FALSE(KeyboardBridge::typeText("a"));
    EXPECT_FALSE(KeyboardBridge::backspace());
}

}  // namespace
}  // namespace hosttest
