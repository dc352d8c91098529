/*
 * Plays frame animations on a sprite and checks which frame it shows after a given number of main
 * loop steps. The fixture cuts four frames from one texture and starts the sprite on a fifth,
 * smaller one; advance() moves time and shown() turns the displayed frame back into an index. The
 * expected index follows from the elapsed time and the delays of the frames before it. The last
 * tests cover animations that are refused and a target that is not a sprite.
 */
#include "engine/actions/Animate.h"

#include <gtest/gtest.h>

#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "SpriteFixtures.h"

using namespace engine;
using spritetest::EngineFixture;

class AnimateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto texture = TextureCache::instance().addImage(png("walk.png", 40, 10));
        // A failed ASSERT in SetUp makes the test framework skip the test body, so no test runs
        // with frames that have no texture.
        ASSERT_TRUE(texture);
        for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::createWithTexture(texture, Rect(10.f * i, 0, 10, 10)));
        // Its size differs from the 10 by 10 frames, so the original picture can be told from
        // frame 0, which starts at the same corner.
        still = SpriteFrame::createWithTexture(texture, Rect(0, 0, 5, 5));
        sprite = Sprite::createWithSpriteFrame(still);
        auto scene = Scene::create();
        scene->addChild(sprite);
        Director::instance().runWithScene(scene);
        Director::instance().mainLoop(0);
    }
    // Frames 0..2, 0.1 s each.
    Ptr<Animation> threeFrames(unsigned loops = 1) {
        // One loop lasts 3 * 0.1 = 0.3 s, or 18 steps; two loops last 0.6 s.
        return Animation::createWithSpriteFrames({frames[0], frames[1], frames[2]}, 0.1f, loops);
    }
    // Counts steps of 1/60 s, not seconds: 6 steps make one frame delay of 0.1 s.
    void advance(int steps) {
        for (int i = 0; i < steps; ++i) Director::instance().mainLoop(1.f / 60);
    }
    // Index into `frames` shown by the sprite, or -1.
    int shown() const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (sprite->isFrameDisplayed(frames[i].get())) return static_cast<int>(i);
        // The sprite shows something outside the list, such as the still it began with.
        return -1;
    }

    std::vector<Ptr<SpriteFrame>> frames;
    Ptr<SpriteFrame> still;
    Ptr<Sprite> sprite;
};

TEST_F(AnimateTest, EachFrameAppearsAfterTheDelaysBeforeIt) {
    auto animate = Animate::create(threeFrames());
    ASSERT_TRUE(animate);
    EXPECT_FLOAT_EQ(animate->duration(), 0.3f);
    sprite->runAction(animate);
    advance(1);
    EXPECT_EQ(shown(), 0);
    advance(5);  // 0.1 s
    EXPECT_EQ(shown(), 1);
    // 11 steps in all, about 0.183 s: one short of the change at 0.2 s.
    advance(5);
    EXPECT_EQ(shown(), 1);
    advance(1);  // 0.2 s
    EXPECT_EQ(shown(), 2);
    advance(6);  // done: the last frame stays
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(sprite->runningActionCount(), 0u);
    // Frame 2 was cut at x = 10 * 2, so the rectangle confirms the index by another route.
    EXPECT_EQ(sprite->textureRect(), Rect(20, 0, 10, 10));
}

TEST_F(AnimateTest, DelayUnitsLengthenSingleFrames) {
    auto anim = Animation::create();
    anim->setDelayPerUnit(0.1f);
    anim->addSpriteFrame(frames[0], 1);
    anim->addSpriteFrame(frames[1], 3);
    anim->addSpriteFrame(frames[2], 1);
    // The units add up to 1 + 3 + 1 = 5. Frame 1 therefore holds from 0.1 s to 0.4 s, that is from
    // step 6 up to step 24, where frame 2 takes over.
    EXPECT_FLOAT_EQ(anim->totalDelayUnits(), 5);
    sprite->runAction(Animate::create(anim));
    advance(6);
    EXPECT_EQ(shown(), 1);
    advance(17);  // 0.38 s
    EXPECT_EQ(shown(), 1);
    advance(1);  // 0.4 s
    EXPECT_EQ(shown(), 2);
}

TEST_F(AnimateTest, LoopsStartAgainAtTheFirstFrame) {
    auto animate = Animate::create(threeFrames(2));
    EXPECT_FLOAT_EQ(animate->duration(), 0.6f);
    sprite->runAction(animate);
    advance(12);
    EXPECT_EQ(shown(), 2);
    // Frame 0 has to return at 0.3 s even though the action as a whole is only half done.
    advance(6);  // 0.3 s: the second loop begins
    EXPECT_EQ(shown(), 0);
    advance(6);
    EXPECT_EQ(shown(), 1);
    advance(12);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(sprite->runningActionCount(), 0u);
}

TEST_F(AnimateTest, OriginalFrameComesBackWhenAsked) {
    auto anim = threeFrames();
    anim->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(anim));
    advance(12);
    EXPECT_EQ(shown(), 2);
    // Step 18 ends the action, and the sprite gets back both the picture and the 5 by 5 size it
    // had before the start.
    advance(6);
    EXPECT_TRUE(sprite->isFrameDisplayed(still.get()));
    EXPECT_EQ(sprite->contentSize(), Size(5, 5));
}

TEST_F(AnimateTest, RepeatedAnimationRunsEveryRound) {
    sprite->runAction(Repeat::create(Animate::create(threeFrames()), 3));
    std::vector<int> seen;
    // Three rounds of 18 steps. A value is stored when it differs from the one before, so a
    // skipped frame or a missing restart would change the list.
    for (int i = 0; i < 54; ++i) {
        advance(1);
        if (seen.empty() || seen.back() != shown()) seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
}

TEST_F(AnimateTest, LongStepLandsOnTheRightFrame) {
    sprite->runAction(Animate::create(threeFrames(2)));
    advance(1);
    // One long step passes several frame changes at once. Taking off the first loop leaves 0.4167
    // - 0.3 = 0.1167 s, which lies in frame 1.
    Director::instance().mainLoop(0.4f);  // 0.4167 s: second loop, frame 1
    EXPECT_EQ(shown(), 1);
}

TEST_F(AnimateTest, CloneRunsOnItsOwn) {
    auto original = Animate::create(threeFrames());
    auto copy = ptr_cast<Animate>(original->clone());
    ASSERT_TRUE(copy);
    // The clone has an Animation object of its own, so changing one later does not reach the
    // other.
    EXPECT_NE(copy->animation(), original->animation());
    EXPECT_FLOAT_EQ(copy->duration(), original->duration());
    sprite->runAction(copy);
    advance(7);
    EXPECT_EQ(shown(), 1);
}

TEST_F(AnimateTest, BadAnimationsAreRefusedWithALogLine) {
    struct Case {
        const char* what;
        std::function<bool()> refused;
        const char* logged;
    };
    // The rows hold functions, not results, so each refusal happens inside the loop while its own
    // LogCapture is listening. "frame 1" counts from zero: the null is the second in the list.
    const std::vector<Case> cases = {
        {"no animation", [] { return !Animate::create(nullptr); }, "no animation"},
        {"no frames", [] { return !Animate::create(Animation::create()); }, "no frames"},
        {"negative delay", [&] { return !Animation::createWithSpriteFrames({frames[0]}, -1.f); }, "delay"},
        {"zero loops", [&] { return !Animation::createWithSpriteFrames({frames[0]}, 0.1f, 0); }, "loops"},
        {"null frame", [&] { return !Animation::createWithSpriteFrames({frames[0], nullptr}, 0.1f); }, "frame 1"},
        {"unknown name", [] { return !Animation::create()->addSpriteFrameWithName("ghost.png"); }, "ghost.png"},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        EXPECT_TRUE(c.refused()) << c.what;
        EXPECT_TRUE(logs.contains(c.logged)) << c.what;
    }
}

TEST_F(AnimateTest, TargetThatIsNoSpriteIsLeftAlone) {
    auto node = Node::create();
    Director::instance().runningScene()->addChild(node);
    LogCapture logs;
    node->runAction(Animate::create(threeFrames()));
    // 30 steps exceed the 18 the animation would take, so the action must have left the node by
    // itself.
    advance(30);
    EXPECT_TRUE(logs.contains("not a sprite"));
    EXPECT_EQ(node->runningActionCount(), 0u);
}
