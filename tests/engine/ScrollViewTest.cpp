/*
 * Plays touches against a scroll view and checks where its inner container ends up, which touches
 * it takes, what it clips, and how it shares a touch with menu items inside it. A drag changes the
 * container's y, which runs from window height minus content height (top showing) up to 0 (bottom
 * showing). Touches go in through TouchInput, time passes only through step(), and listeners and
 * menu items write to a journal that tests compare or clear. The second fixture builds on the
 * first by adding a menu to the scroll view, so its items move with the container.
 */
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "InputFixtures.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Menu.h"

using namespace engine;
using inputtest::InputTest;

namespace {

// A 200 x 100 window with its lower-left corner at (100, 100) onto a
// 200 x 300 container. Showing the top, the container sits at (0, -200).
class ScrollViewTest : public InputTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the scene used below belongs to it.
        InputTest::SetUp();
        sv = ScrollView::create(Size(200, 100));
        ASSERT_TRUE(sv);
        sv->setPosition(100, 100);
        sv->setInnerContainerSize(Size(200, 300));
        scene->addChild(sv);
    }

    float y() const { return sv->innerContainerPosition().y; }
    // Lets a bounce run out.
    void settle() {
        // Sixty steps are also used to prove that nothing moves, so a test can tell a container at
        // rest from one still easing.
        for (int i = 0; i < 60; ++i) step();
    }

    Ptr<ScrollView> sv;
};

TEST_F(ScrollViewTest, ShowsTheTopAndKeepsChildrenInTheContainer) {
    EXPECT_EQ(sv->innerContainerPosition(), Vec2(0, -200));
    EXPECT_EQ(sv->minContainerPosition(), Vec2(0, -200));
    auto child = box(0, 0, 10, 10);
    sv->addChild(child, 1, "child");
    EXPECT_EQ(child->parent(), sv->innerContainer());
    EXPECT_EQ(sv->innerContainer()->childByName("child"), child.get());

    // The top is showing when y equals window height minus content height: 100 - 400 = -300.
    sv->setInnerContainerSize(Size(200, 400));
    EXPECT_EQ(y(), -300) << "growing keeps the top of the content in view";
    // A 50 x 50 request is raised to the window's 200 x 100. Content and window are then equally
    // high, which leaves 0 as the one possible position.
    sv->setInnerContainerSize(Size(50, 50));
    EXPECT_EQ(sv->innerContainerSize(), Size(200, 100)) << "never smaller than the window";
    EXPECT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, DragMovesTheContainerVerticallyWithinTheLimits) {
    struct Case {
        const char* what;
        Vec2 to;
        float expectedY;
    };
    // The drag starts at (150, 150) with y at -200. Moving up 50 gives -150 and the 40 sideways
    // are dropped; up 750 would give 550 and is held at 0; down 1050 is held at -200.
    const Case cases[] = {
        {"up by 50 (and sideways)", Vec2(190, 200), -150},
        {"far up stops at the bottom of the content", Vec2(150, 900), 0},
        {"far down stops at the top", Vec2(150, -900), -200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scroll view, so each must start from the top again for its expected
        // y to hold.
        sv->jumpToTop();
        TouchInput::drag(Vec2(150, 150), c.to);
        EXPECT_EQ(sv->innerContainerPosition(), Vec2(0, c.expectedY));
        EXPECT_FALSE(sv->isDragging());
        settle();
        EXPECT_EQ(y(), c.expectedY) << "nothing moves once the finger is up";
    }
}

TEST_F(ScrollViewTest, BounceLetsTheContentOvershootAtHalfSpeedThenEasesBack) {
    sv->setBounceEnabled(true);
    TouchInput::began(0, Vec2(150, 150));
    // The content is already at its limit of -200, so 20 down moves it by only 10, and the next 20
    // by another 10.
    TouchInput::moved(0, Vec2(150, 130));
    EXPECT_EQ(y(), -210);
    TouchInput::moved(0, Vec2(150, 110));
    EXPECT_EQ(y(), -220);
    TouchInput::moved(0, Vec2(150, 140));  // back in at full speed
    EXPECT_EQ(y(), -190);
    TouchInput::moved(0, Vec2(150, 100));  // 10 in full to the limit, 30 past it at half
    EXPECT_EQ(y(), -215);
    TouchInput::ended(0);

    EXPECT_TRUE(sv->isBouncing());
    // Halfway through, the content has to be strictly between its overshoot and the limit, which
    // rules out both a jump and a late start. The second half must land on -200 exactly.
    step(ScrollView::kBounceTime / 2);
    EXPECT_GT(y(), -215);
    EXPECT_LT(y(), -200);
    step(ScrollView::kBounceTime / 2);
    EXPECT_FALSE(sv->isBouncing());
    EXPECT_EQ(y(), -200);
}

TEST_F(ScrollViewTest, AFingerCatchesABouncingContainer) {
    sv->setBounceEnabled(true);
    // Pulling 40 down past the limit leaves the content at -220, and letting go starts the bounce
    // that the next touch interrupts.
    TouchInput::drag(Vec2(150, 150), Vec2(150, 110));
    step(ScrollView::kBounceTime / 3);
    float caught = y();
    TouchInput::began(0, Vec2(150, 150));
    EXPECT_FALSE(sv->isBouncing());
    // While the finger stays down the content must keep the height at which it was caught; only
    // the release lets the bounce start again.
    settle();
    EXPECT_EQ(y(), caught);
    TouchInput::ended(0);
    settle();
    EXPECT_EQ(y(), -200);
}

TEST_F(ScrollViewTest, TakesOnlyTouchesThatBeginInsideTheWindow) {
    // This box lies behind the scroll view at z -1 and records touches, so a journal entry means
    // that the scroll view let the touch through.
    auto behind = box(0, 0, 480, 320);
    scene->addChild(behind, -1);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("behind"), behind.get());

    // Where the touch begins decides: x = 50 is left of the window's edge at 100, so ending inside
    // the window does not scroll.
    TouchInput::drag(Vec2(50, 150), Vec2(150, 190));  // starts left of the window
    EXPECT_EQ(y(), -200);
    EXPECT_EQ(journal.front(), "behind:began");

    journal.clear();
    TouchInput::tap(Vec2(150, 150));
    EXPECT_TRUE(journal.empty()) << "the scroll view keeps its touches";

    sv->setTouchEnabled(false);
    TouchInput::drag(Vec2(150, 150), Vec2(150, 190));
    EXPECT_EQ(y(), -200);
    EXPECT_EQ(journal.front(), "behind:began");
}

TEST_F(ScrollViewTest, ClippingBracketsTheContentInTheWindowRectangle) {
    // Something has to be drawn between the clip commands, or the check for at least three
    // commands would fail.
    sv->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 200, 300));
    auto* rec = dynamic_cast<RecordingRenderer*>(&d().renderer());
    ASSERT_TRUE(rec);

    step();
    const auto& cmds = rec->frameCommands();
    ASSERT_GE(cmds.size(), 3u);
    EXPECT_EQ(cmds.front().type, RenderCommand::Type::ClipBegin);
    // The clip rectangle is in world coordinates: the window's position (100, 100) and its size,
    // not the container's.
    EXPECT_EQ(cmds.front().clipRect, Rect(100, 100, 200, 100));
    EXPECT_EQ(cmds.back().type, RenderCommand::Type::ClipEnd);
    EXPECT_EQ(rec->commandsOfType(RenderCommand::Type::ClipBegin).size(), 1u);

    sv->setClippingEnabled(false);
    step();
    // Without clipping both commands of the pair must go, while the content itself is still drawn.
    EXPECT_TRUE(rec->commandsOfType(RenderCommand::Type::ClipBegin).empty());
    EXPECT_TRUE(rec->commandsOfType(RenderCommand::Type::ClipEnd).empty());
    EXPECT_FALSE(rec->frameCommands().empty());
}

// ---------------------------------------------------------------- a menu inside

class MenuInScrollViewTest : public ScrollViewTest {
protected:
    void SetUp() override {
        ScrollViewTest::SetUp();
        menu = Menu::create();
        menu->setPosition(0, 0);
        // Adding the menu to the scroll view places it in the container, so world y is 100 for the
        // window plus the container's y plus the item's y.
        sv->addChild(menu);
        // Centred at container (100, 250): world (200, 150) while the top shows.
        shown = add("shown", 250);
        // Container (100, 50): world (200, -50), outside the window.
        hidden = add("hidden", 50);
    }

    // Adds a 100 x 40 item at x 100 that journals "activate" and its name. The name is captured by
    // value because the callback runs long after this call has returned.
    Ptr<MenuItem> add(const std::string& name, float y) {
        auto i = MenuItem::create([this, name](Ref*) { journal.push_back("activate " + name); });
        i->setContentSize(Size(100, 40));
        i->setPosition(100, y);
        menu->addChild(i);
        return i;
    }

    Ptr<Menu> menu;
    Ptr<MenuItem> shown, hidden;
};

TEST_F(MenuInScrollViewTest, ATapActivatesADragScrolls) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // down at the first point, moved through the rest, up at the last
        Journal expected;
        float expectedY;
    };
    // The wobble ends 3 across and 4 up, a distance of 5, so the item still activates although the
    // content has followed by 4 to -196. Once a drag has gone 20 away, coming back to the start
    // restores y but not the activation.
    const Case cases[] = {
        {"tap", {{200, 150}}, {"activate shown"}, -200},
        {"wobble within the slop", {{200, 150}, {202, 152}, {203, 154}}, {"activate shown"}, -196},
        {"drag up past the slop", {{200, 150}, {200, 160}, {200, 170}}, {}, -180},
        {"drag away and back", {{200, 150}, {200, 170}, {200, 150}}, {}, -200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sv->jumpToTop();
        journal.clear();
        TouchInput::began(0, c.path.front());
        for (size_t i = 1; i < c.path.size(); ++i) TouchInput::moved(0, c.path[i]);
        TouchInput::ended(0);
        EXPECT_EQ(journal, c.expected);
        EXPECT_FLOAT_EQ(y(), c.expectedY);
        // However the touch ended, the item must not be left highlighted.
        EXPECT_FALSE(shown->isSelected());
    }
}

TEST_F(MenuInScrollViewTest, ItemsOutsideAClippingWindowCannotBeHit) {
    // The hidden item is at world y 100 - 200 + 50 = -50. The tap is right on it, so clipping
    // alone keeps it from being hit.
    TouchInput::tap(Vec2(200, -50));
    EXPECT_TRUE(journal.empty());

    sv->setClippingEnabled(false);  // the whole container is on show
    TouchInput::tap(Vec2(200, -50));
    EXPECT_EQ(journal, (Journal{"activate hidden"}));

    sv->setClippingEnabled(true);
    sv->jumpToBottom();  // the hidden item scrolls into the window at world y 150
    // The activation from the unclipped tap is still in the journal and would spoil the exact
    // comparison below.
    journal.clear();
    TouchInput::tap(Vec2(200, 150));
    EXPECT_EQ(journal, (Journal{"activate hidden"}));
}

TEST_F(MenuInScrollViewTest, ACancelledTouchActivatesNothingAndLetsTheContentGo) {
    sv->setBounceEnabled(true);
    TouchInput::began(0, Vec2(200, 150));
    // Moving 20 down at the limit pulls the content to -210, so the cancellation has an overshoot
    // to undo as well as a pressed item to drop.
    TouchInput::moved(0, Vec2(200, 130));
    TouchInput::cancelled(0);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(sv->isDragging());
    settle();
    EXPECT_EQ(y(), -200);
}

}  // namespace
