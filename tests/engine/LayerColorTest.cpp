/*
 * Checks that a colour layer draws one untextured rectangle in its current colour and opacity. One
 * test runs a whole frame through the director and reads its recording renderer; another visits
 * the layer alone with a local renderer, so no scene is needed. The last one covers a size that
 * must be refused.
 */
#include <gtest/gtest.h>

#include "engine/nodes/LayerColor.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Director.h"

using namespace engine;

class LayerColorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        ProgramCache::instance().removeAll();
        Director::instance().view().setDesignResolution(Size(800, 480), View::Policy::NoBorder);
    }
    // The cast to a reference throws std::bad_cast if the director runs with another kind of
    // renderer.
    RecordingRenderer& recorder() { return dynamic_cast<RecordingRenderer&>(Director::instance().renderer()); }
};

TEST_F(LayerColorTest, CoversTheDesignAreaInTheRunningScene) {
    auto scene = Scene::create();
    auto layer = LayerColor::create(Color4B(10, 20, 30, 200));
    ASSERT_TRUE(layer);
    scene->addChild(layer);
    Director::instance().runWithScene(scene);
    Director::instance().mainLoop(1.f / 60);

    auto drawn = recorder().commandsOfType(RenderCommand::Type::Triangles);
    ASSERT_EQ(drawn.size(), 1u);
    // Created without a size, the layer takes the 800 x 480 design area set in `SetUp`, so that
    // has to be set first.
    EXPECT_EQ(drawn[0]->worldBounds(), Rect(0, 0, 800, 480));
    EXPECT_EQ(drawn[0]->triangleCount(), 2u);
    EXPECT_EQ(drawn[0]->texture, nullptr);
    // Compares with the cache's shared state, not an equal copy.
    EXPECT_EQ(drawn[0]->programState, ProgramCache::instance().sharedProgramStateForKey(ProgramCache::kPositionColor));
    for (const auto& v : drawn[0]->vertices) EXPECT_EQ(v.color, Color4B(10, 20, 30, 200));
}

TEST_F(LayerColorTest, ColourAndOpacityFollowTheSetters) {
    auto layer = LayerColor::create(Color4B(255, 0, 0, 255), 100, 50);
    EXPECT_EQ(layer->contentSize(), Size(100, 50));
    layer->setColor(Color3B(0, 255, 0));
    layer->setOpacity(64);
    EXPECT_EQ(layer->drawnColor(), Color4B(0, 255, 0, 64));

    RecordingRenderer r;
    r.beginFrame(Color4F());
    layer->visit(r, Mat4::identity(), 0);
    r.render();
    ASSERT_EQ(r.frameCommands().size(), 1u);
    EXPECT_EQ(r.frameCommands()[0].worldBounds(), Rect(0, 0, 100, 50));
    for (const auto& v : r.frameCommands()[0].vertices) EXPECT_EQ(v.color, Color4B(0, 255, 0, 64));
}

TEST_F(LayerColorTest, NegativeSizeIsRefused) {
    EXPECT_EQ(LayerColor::create(Color4B(), -1, 10), nullptr);
}
