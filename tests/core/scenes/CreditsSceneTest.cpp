/*
 * Checks the credits page: its text holds the required attributions and fits its scroll view,
 * dragging moves it and stops at the end, and both ways back return to the scene underneath. Each
 * test pushes the page over the fixture's root scene and then reads the scroll view or the scene
 * stack.
 */
#include "core/scenes/CreditsScene.h"

#include <string>

#include "engine/events/TouchInput.h"
#include "engine/ui/ScrollView.h"
#include "tests/core/scenes/SceneFixture.h"

namespace {

class CreditsSceneTest : public SceneFixture {
protected:
    // The scene stack keeps the page alive after the local pointer goes, so the returned raw
    // pointer is good only until the page is popped.
    CreditsScene* openCredits() {
        auto page = CreditsScene::createScene();
        CreditsScene* raw = page.get();
        push(page);
        return raw;
    }
};

TEST_F(CreditsSceneTest, ShowsTheShippedCreditsScrolledToTheirTop) {
    openCredits();
    EXPECT_EQ(h.runningSceneName(), CreditsScene::kNodeName);
    auto* view = dynamic_cast<engine::ScrollView*>(h.find(CreditsScene::kScrollView));
    ASSERT_NE(view, nullptr);
    auto* label = dynamic_cast<engine::Label*>(view->innerContainer()->childByName(CreditsScene::kTextLabel));
    ASSERT_NE(label, nullptr);
    // The attribution the licences ask for: the CC BY link and the changes made, every holder of the sound font.
    for (const char* needed : {"https://creativecommons.org/licenses/by/4.0/", "Modified", "Frank Wen", "Toby Smithe",
                               "Lucide", "Cole Bemis", "Panayiotis Lipiridis", "Open Font License"})
        EXPECT_NE(label->string().find(needed), std::string::npos) << needed;
    // The whole text lies inside the content, which is taller than the view (it scrolls), shown from the top.
    const float textHeight = label->textExtent().height;
    EXPECT_GT(view->innerContainerSize().height, view->contentSize().height);
    EXPECT_GE(view->innerContainerSize().height, textHeight + 2 * CreditsScene::kTextPadding - 0.5f);
    EXPECT_LE(label->textExtent().width, view->contentSize().width);
    // The y axis points up, so the top of the text shows when the container hangs below the view's
    // origin: a view of 200 with a content of 500 gives -300.
    EXPECT_NEAR(view->innerContainerPosition().y, view->contentSize().height - view->innerContainerSize().height, 0.5f);
}

TEST_F(CreditsSceneTest, DraggingUpOverTheFittedViewScrollsTheTextAndStopsAtItsEnd) {
    openCredits();
    auto* view = dynamic_cast<engine::ScrollView*>(h.find(CreditsScene::kScrollView));
    ASSERT_NE(view, nullptr);
    const float top = view->innerContainerPosition().y;
    const engine::Vec2 centre = harness::Harness::worldCentre(view);
    engine::TouchInput::drag(centre, centre + engine::Vec2(0, 60));
    h.advance(1.0);
    EXPECT_GT(view->innerContainerPosition().y, top + 20);
    // Many long drags, so the end is passed whatever the length of the text; the two seconds after
    // them let the bounce finish.
    for (int i = 0; i < 20; ++i) engine::TouchInput::drag(centre, centre + engine::Vec2(0, 120));
    h.advance(2.0);
    EXPECT_NEAR(view->innerContainerPosition().y, view->maxContainerPosition().y, 0.5f);  // bounced back to the end
}

TEST_F(CreditsSceneTest, BackButtonAndBackKeyPopToTheScreenUnderneath) {
    for (bool useKey : {false, true}) {
        SCOPED_TRACE(useKey ? "back key" : "back button");
        CreditsScene* page = openCredits();
        ASSERT_EQ(h.sceneCount(), 2u);
        if (useKey)
            h.back();
        else
            ASSERT_TRUE(h.tap("menuBack/back"));
        // The page is marked as leaving at once, but the stack shrinks only with the next step. It
        // is read before that step because the pop may destroy it.
        EXPECT_TRUE(page->isLeaving());
        h.step();
        EXPECT_EQ(h.sceneCount(), 1u);
        EXPECT_EQ(h.runningSceneName(), "root");
    }
}

}  // namespace
