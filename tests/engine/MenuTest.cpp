/*
 * Drives menus through simulated touches and checks which items light up and which callbacks run.
 * Callbacks and the listeners behind the menu write into the fixture's journal, so a single
 * comparison covers what happened, how often and in which order. Touches go in through
 * `TouchInput` and reach the menu without a frame being run in between; only the label item's size
 * needs a `step`. The later tests cover items made of images or a label, including images that
 * must be refused.
 */
#include "engine/ui/Menu.h"

#include <gtest/gtest.h>

#include "InputFixtures.h"
#include "engine/base/Log.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;
using inputtest::InputTest;

namespace {

// The menu sits at the centre of the 480 x 320 design area, so an item at
// menu position (x, y) is centred on world point (240 + x, 160 + y).
constexpr Vec2 kCentre(240, 160);

class MenuTest : public InputTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the scene the menu is added to.
        InputTest::SetUp();
        menu = Menu::create();
        ASSERT_TRUE(menu);
        scene->addChild(menu);
    }

    // A 100 x 40 item at menu position (x, y) that notes its activation.
    Ptr<MenuItem> item(const std::string& name, float x = 0, float y = 0) {
        // `name` is captured by value, as the callback runs long after the argument is gone.
        auto i = MenuItem::create([this, name](Ref*) { journal.push_back("activate " + name); });
        i->setName(name);
        i->setContentSize(Size(100, 40));
        i->setPosition(x, y);
        menu->addChild(i);
        return i;
    }

    Ptr<Menu> menu;
};

TEST_F(MenuTest, TapActivatesTheFrontItemUnderTheFinger) {
    auto a = item("a", 0, 0);
    auto b = item("b", 50, 0);  // overlaps the right half of a, added later: in front
    // Around the menu's origin, a covers x from -50 to 50 and b from 0 to 100. So -40 hits a
    // alone, while 30 lies on both and goes to b.
    TouchInput::tap(kCentre + Vec2(-40, 0));
    TouchInput::tap(kCentre + Vec2(30, 0));
    TouchInput::tap(kCentre + Vec2(50, 20));  // b's top edge counts as on it
    EXPECT_EQ(journal, (Journal{"activate a", "activate b", "activate b"}));
    EXPECT_FALSE(a->isSelected());
    EXPECT_FALSE(b->isSelected());
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndLiftingActivatesWhatIsUnderIt) {
    auto a = item("a", 0, 0), b = item("b", 0, 100);
    TouchInput::began(0, kCentre);
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(menu->selectedItem(), a.get());

    TouchInput::moved(0, kCentre + Vec2(0, 100));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());

    // a ends at y = 20 and b starts at 80, so 60 is on neither.
    TouchInput::moved(0, kCentre + Vec2(0, 60));  // between the two
    EXPECT_EQ(menu->selectedItem(), nullptr);
    EXPECT_FALSE(b->isSelected());

    // The touch still belongs to the menu after leaving every item, so coming back selects again.
    TouchInput::moved(0, kCentre + Vec2(0, 100));
    TouchInput::ended(0);
    EXPECT_EQ(journal, (Journal{"activate b"}));
    EXPECT_FALSE(b->isSelected());
}

TEST_F(MenuTest, LiftingBetweenItemsOrCancellingActivatesNothing) {
    auto a = item("a");
    TouchInput::drag(kCentre, kCentre + Vec2(0, 100));
    TouchInput::began(0, kCentre);
    TouchInput::cancelled(0);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->selectedItem(), nullptr);
}

TEST_F(MenuTest, WhatCannotBeHitLetsTheTouchThroughToWhatIsBehind) {
    auto behind = box(0, 0, 480, 320);
    // Order -1 puts the node behind the menu, so its listener hears a touch only if the menu does
    // not claim it.
    scene->addChild(behind, -1);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("behind"), behind.get());
    auto a = item("a");

    struct Case {
        const char* what;
        std::function<void()> set, undo;
        Vec2 at;
    };
    const Case cases[] = {
        {"off every item", [] {}, [] {}, kCentre + Vec2(0, 100)},
        {"disabled item", [&] { a->setEnabled(false); }, [&] { a->setEnabled(true); }, kCentre},
        {"hidden item", [&] { a->setVisible(false); }, [&] { a->setVisible(true); }, kCentre},
        {"hidden menu", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }, kCentre},
        {"disabled menu", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }, kCentre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        c.set();
        TouchInput::tap(c.at);
        // Undone before the check, so the next case starts from a working menu whatever the
        // result.
        c.undo();
        EXPECT_EQ(journal, (Journal{"behind:began", "behind:ended"}));
    }

    journal.clear();
    // With everything restored, the same tap reaches the item, which shows that the cases above
    // failed to hit for their own reason and not because of the position.
    TouchInput::tap(kCentre);
    EXPECT_EQ(journal, (Journal{"activate a"})) << "a touch on an item is the menu's alone";
}

TEST_F(MenuTest, ItemDisabledWhileHeldIsNotActivated) {
    auto a = item("a");
    TouchInput::began(0, kCentre);
    // Being enabled is checked again on lifting, not just when the touch begins.
    a->setEnabled(false);
    TouchInput::ended(0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(MenuTest, ASecondFingerIsIgnoredWhileTheFirstIsDown) {
    item("a", 0, 0);
    item("b", 0, 100);
    TouchInput::began(0, kCentre);
    TouchInput::began(1, kCentre + Vec2(0, 100));
    // Lifting the second finger over b must neither activate b nor end the first finger's hold on
    // a.
    TouchInput::ended(1);
    TouchInput::ended(0);
    EXPECT_EQ(journal, (Journal{"activate a"}));
}

TEST_F(MenuTest, CallbackThatRemovesTheMenuIsSafe) {
    auto a = MenuItem::create([&](Ref*) {
        journal.push_back("bye");
        menu->removeFromParent();
        menu.reset();
    });
    a->setContentSize(Size(100, 40));
    menu->addChild(a);
    // With this reference gone and `menu` reset in the callback, the test holds neither object any
    // more, so both may be destroyed while the callback is still running.
    a.reset();
    TouchInput::tap(kCentre);
    TouchInput::tap(kCentre);
    EXPECT_EQ(journal, (Journal{"bye"}));
    // The menu's touch listener must go with it; one left behind would be called for a menu that
    // no longer exists.
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(MenuTest, MenuLeavingTheSceneForgetsTheHeldItem) {
    auto a = item("a");
    TouchInput::began(0, kCentre);
    // The fixture's own pointer keeps the menu alive, so it can be added again below.
    menu->removeFromParent(false);
    EXPECT_FALSE(a->isSelected());
    scene->addChild(menu);
    // This finger went down before the menu left, so lifting it after the return must not activate
    // a.
    TouchInput::ended(0);
    TouchInput::tap(kCentre, 1);
    EXPECT_EQ(journal, (Journal{"activate a"})) << "only the fresh tap activates";
}

TEST_F(MenuTest, AlignItemsVerticallyStacksThemAroundTheOrigin) {
    auto a = item("a"), b = item("b"), c = item("c");
    b->setContentSize(Size(100, 20));
    menu->alignItemsVertically(10);  // total height 40 + 20 + 40 + 2 * 10 = 120
    // Items stack downwards from 60 in the order they were added: a is centred at 60 - 20 = 40, b
    // at 20 - 10 - 10 = 0 and c at -10 - 10 - 20 = -40.
    EXPECT_EQ(a->position(), Vec2(0, 40));
    EXPECT_EQ(b->position(), Vec2(0, 0));
    EXPECT_EQ(c->position(), Vec2(0, -40));
    // Three widths of 100 without a gap make 300, so the centres are at -100, 0 and 100.
    menu->alignItemsHorizontally(0);
    EXPECT_EQ(a->position(), Vec2(-100, 0));
    EXPECT_EQ(c->position(), Vec2(100, 0));
}

// ---------------------------------------------------------------- sprite items

class MenuItemSpriteTest : public MenuTest {
protected:
    // Placed off the origin on purpose, so a test can see that the item moves its images to its
    // own corner.
    static Ptr<Node> image(float w, float h) { return box(5, 5, w, h); }
};

TEST_F(MenuItemSpriteTest, ShowsOneImagePerState) {
    auto normal = image(60, 30), selected = image(60, 30), disabled = image(60, 30);
    auto i = MenuItemSprite::create(normal, selected, disabled, [&](Ref*) { journal.push_back("go"); });
    ASSERT_TRUE(i);
    EXPECT_EQ(i->contentSize(), Size(60, 30));
    EXPECT_EQ(normal->position(), Vec2(0, 0)) << "images are laid out from the item's corner";
    menu->addChild(i);

    // Joins the names of all visible images; two shown at once would give "normalselected" and
    // fail the comparison.
    auto shown = [&] {
        std::string s;
        for (auto [n, name] : {std::pair{normal.get(), "normal"}, {selected.get(), "selected"}, {disabled.get(), "disabled"}})
            if (n->isVisible()) s += name;
        return s;
    };
    EXPECT_EQ(shown(), "normal");
    TouchInput::began(0, kCentre);
    EXPECT_EQ(shown(), "selected");
    TouchInput::ended(0);
    EXPECT_EQ(shown(), "normal");
    i->setEnabled(false);
    EXPECT_EQ(shown(), "disabled");
    // Called directly, without a touch: a disabled item must ignore this too.
    i->activate();
    EXPECT_EQ(journal, (Journal{"go"})) << "only the earlier tap";
}

TEST_F(MenuItemSpriteTest, MissingStateImagesFallBackToTheNormalOne) {
    auto normal = image(60, 30);
    auto i = MenuItemSprite::create(normal, nullptr);
    ASSERT_TRUE(i);
    i->selected();
    EXPECT_TRUE(normal->isVisible());
    i->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());
}

TEST_F(MenuItemSpriteTest, RefusedImagesAreLogged) {
    LogCapture logs;
    EXPECT_FALSE(MenuItemSprite::create(nullptr, image(1, 1)));
    EXPECT_TRUE(logs.contains("no normal image"));

    auto owned = image(10, 10);
    // Gives the image a parent; taking it over would pull it out of the scene.
    scene->addChild(owned);
    EXPECT_FALSE(MenuItemSprite::create(owned, nullptr)) << "an image shown elsewhere cannot be taken";
    EXPECT_TRUE(logs.contains("already has a parent"));

    auto i = MenuItemSprite::create(image(10, 10), nullptr);
    ASSERT_TRUE(i);
    // Refusing null keeps the earlier image, so an item is never left without a normal one.
    i->setNormalImage(nullptr);
    EXPECT_TRUE(i->normalImage());
}

// ---------------------------------------------------------------- label items

TEST_F(MenuTest, LabelItemGreysOutWhileDisabledAndFollowsTheLabelSize) {
    // A plain node stands in for the label, since only its colour and size matter here.
    auto label = box(0, 0, 80, 20);
    label->setColor(Color3B(10, 20, 30));
    auto i = MenuItemLabel::create(label);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->contentSize(), Size(80, 20));

    i->setEnabled(false);
    EXPECT_EQ(label->color(), i->disabledColor());
    // Applies at once because the item is disabled at this moment.
    i->setDisabledColor(Color3B(1, 2, 3));
    EXPECT_EQ(label->color(), Color3B(1, 2, 3));
    i->setEnabled(true);
    // The colour from before disabling is remembered and restored, not reset to a default.
    EXPECT_EQ(label->color(), Color3B(10, 20, 30));

    label->setContentSize(Size(120, 24));  // the text changed
    menu->addChild(i);
    // The item picks up the label's new size during a frame, for which it has to be in the running
    // scene.
    step();
    EXPECT_EQ(i->contentSize(), Size(120, 24));

    LogCapture logs;
    EXPECT_FALSE(MenuItemLabel::create(nullptr));
    EXPECT_TRUE(logs.contains("no label"));
}

}  // namespace
