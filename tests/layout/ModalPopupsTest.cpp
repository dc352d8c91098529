// Popups are modal: while one is open, a real tap on a control under it
// reaches nothing, and once it is closed the same tap works again.
#include <gtest/gtest.h>

#include <string>

#include "core/gameplay/PlayScene.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "tests/layout/ScreenStates.h"
#include "toolkit/PointInNode.h"

namespace {

// An unknown name is a non-fatal failure, and the first state is returned so that the reference is
// valid; the test then goes on with the wrong screen but is already marked as failed. The
// reference stays good because the list lives as long as the program.
const layout::ScreenState& state(const std::string& name) {
    for (const layout::ScreenState& s : layout::screenStates())
        if (s.name == name) return s;
    ADD_FAILURE() << "no screen state " << name;
    return layout::screenStates().front();
}

// A missing node counts as not visible, so a popup that was removed and one that was only hidden
// both read as closed.
bool visible(harness::Harness& h, const std::string& path) {
    engine::Node* n = h.find(path);
    return n && n->isVisibleWithAncestors();
}

TEST(ModalPopupsTest, UnderTheHomeRestartPopupMultiplayerTakesNoTap) {
    layout::StateRig rig({960, 640});
    state("homeRestartPopup").enter(rig);
    harness::Harness& h = rig.h();
    ASSERT_TRUE(visible(h, "popupRestart"));
    // A true result does not mean that the button reacted: here it is asserted although the
    // chooser must stay closed. What the tap did has to be read from the screen afterwards.
    ASSERT_TRUE(h.tap("mainMenu/multiplayer"));
    h.advance(0.2);
    EXPECT_FALSE(visible(h, "multiplayerChooser"));

    ASSERT_TRUE(h.tap("popupRestart/menu/no"));
    h.advance(0.2);
    ASSERT_TRUE(h.tap("mainMenu/multiplayer"));
    h.advance(0.2);
    EXPECT_TRUE(visible(h, "multiplayerChooser"));
}

TEST(ModalPopupsTest, UnderThePlayScreensHintPopupNeitherKeysNorTheStoreTakeATap) {
    layout::StateRig rig({2400, 1080});
    state("playHintPopup").enter(rig);
    harness::Harness& h = rig.h();
    ASSERT_TRUE(visible(h, "popupHelp"));
    ASSERT_TRUE(h.tap("topMenu/btnStore"));
    h.advance(0.5);
    // Still one scene on the stack, so the tap on the store button opened nothing on top of the
    // play screen.
    EXPECT_EQ(h.sceneCount(), 1u);

    auto* keyboard = dynamic_cast<engine::Menu*>(h.find("answerTypeTypingHolder/keyboardHolder/keyboard"));
    auto* popupMenu = h.find("popupHelp/menu");
    auto* line = dynamic_cast<engine::Label*>(h.find("answerTypeTypingHolder/answer"));
    ASSERT_TRUE(keyboard && popupMenu && line);
    // The keys the popup's own buttons do not cover.
    auto underAButton = [&](engine::Node* key) {
        const engine::Vec2 at = harness::Harness::worldCentre(key);
        for (const auto& item : popupMenu->children())
            if (item->isVisible() && toolkit::isPointInNode(item.get(), at)) return true;
        return false;
    };
    const std::string before = line->string();
    engine::Node* free = nullptr;
    for (const auto& key : keyboard->children()) {
        // A tap here would land on a button of the popup itself, which is allowed to react and
        // could close the popup in the middle of the loop.
        if (underAButton(key.get())) continue;
        free = key.get();
        h.tap(free);
    }
    // Without at least one uncovered key the loop would tap nothing and the next check would pass
    // without proving anything.
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(line->string(), before);
    EXPECT_TRUE(visible(h, "popupHelp"));

    ASSERT_TRUE(h.tap("popupHelp/menu/btnClose"));
    h.advance(0.2);
    // The same key that did nothing under the popup now has to change the answer line, which shows
    // that it was the popup that held it back and not a dead key.
    h.tap(free);
    EXPECT_NE(line->string(), before);
}

}  // namespace
