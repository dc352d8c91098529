/*
 * Checks that sprites under a batch node end up as quads in a single draw command, in the right
 * order and place, and that sprites leave the batch cleanly. Most tests draw a node straight into
 * a recording renderer owned by the fixture and read the recorded commands; the first goes through
 * the director and its renderer instead. A sprite becomes bound to the batch's atlas in the course
 * of a draw, so tests about leaving the batch draw once beforehand. The last test works on the
 * atlas alone.
 */
#include "engine/sprites/SpriteBatchNode.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "SpriteFixtures.h"

using namespace engine;
using spritetest::EngineFixture;

class SpriteBatchNodeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The sprites below are cut from this same texture, which they share with the batch.
        texture = TextureCache::instance().addImage(png("sheet.png", 32, 32));
        ASSERT_TRUE(texture);
        batch = SpriteBatchNode::createWithTexture(texture);
        ASSERT_TRUE(batch);
    }
    // An 8 x 8 sprite of the sheet with its lower-left corner at (x, y).
    Ptr<Sprite> square(float x, float y) {
        auto s = Sprite::createWithTexture(texture, Rect(0, 0, 8, 8));
        // With the anchor at the origin, the position is the sprite's lower-left corner, so
        // expected vertices can be read straight from the coordinates.
        s->setAnchorPoint(Vec2());
        s->setPosition(x, y);
        return s;
    }
    // Draws one node as a complete frame without a scene. The result is a reference to the shared
    // recorder, so it must be read before the next call records over it.
    RecordingRenderer& draw(Node& node) {
        r.beginFrame(Color4F());
        node.visit(r, Mat4::identity(), 0);
        r.render();
        return r;
    }
    // Lower-left corners of the quads of command `c`.
    static std::vector<Vec3> corners(const RenderCommand& c) {
        std::vector<Vec3> out;
        // Quads are stored relative to their command, and the command's transform brings them to
        // world space.
        for (const Quad& q : c.quads) out.push_back(c.transform.transformPoint(q.bl.vertex));
        return out;
    }

    Ptr<Texture2D> texture;
    Ptr<SpriteBatchNode> batch;
    RecordingRenderer r;
};

TEST_F(SpriteBatchNodeTest, AllChildrenAreDrawnInOneCommand) {
    auto scene = Scene::create();
    batch->setPosition(100, 0);
    scene->addChild(batch);
    // Added first but with the highest z, this sprite is drawn last: the batch's x of 100 gives
    // 110, 120 and then 100.
    batch->addChild(square(0, 0), 2);
    batch->addChild(square(10, 0), 1);
    batch->addChild(square(20, 0), 1);
    Director::instance().runWithScene(scene);
    showFrame();

    auto drawn = recorder().commandsOfType(RenderCommand::Type::Quads);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->texture, texture);
    EXPECT_EQ(drawn[0]->programState, ProgramCache::instance().sharedProgramStateForKey(ProgramCache::kPositionTextureColorNoMVP));
    // By local z, then by arrival; in world space through the batch's transform.
    EXPECT_EQ(corners(*drawn[0]), (std::vector<Vec3>{{110, 0, 0}, {120, 0, 0}, {100, 0, 0}}));
    for (Sprite* s : batch->sprites()) EXPECT_EQ(s->batchNode(), batch.get());
    // The sprite list is in drawing order, so position and atlas index agree.
    EXPECT_EQ(batch->sprites()[2]->atlasIndex(), 2u);
}

TEST_F(SpriteBatchNodeTest, NestedSpritesKeepTheirTransformAndOrder) {
    auto parent = square(10, 10);
    parent->setScale(2);
    auto behind = square(1, 0);
    auto front = square(2, 0);
    // A negative z puts this child before its parent in the atlas, so the parent's own quad is at
    // index 1.
    parent->addChild(behind, -1);
    parent->addChild(front, 1);
    batch->addChild(parent);

    auto& out = draw(*batch);
    ASSERT_EQ(out.frameCommands().size(), 1u);
    // The parent's children are in its scaled space: x = 10 + 2 * 1, 10 + 2 * 2.
    EXPECT_EQ(corners(out.frameCommands()[0]), (std::vector<Vec3>{{12, 10, 0}, {10, 10, 0}, {14, 10, 0}}));
    // The upper-right corner shows that size is scaled as well as position: 10 + 2 * 8 = 26 on
    // both axes.
    EXPECT_EQ(out.frameCommands()[0].quads[1].tr.vertex, Vec3(26, 26, 0));
}

TEST_F(SpriteBatchNodeTest, HiddenSpritesAreLeftOutAndComeBack) {
    auto a = square(0, 0), b = square(10, 0);
    batch->addChild(a);
    batch->addChild(b);
    a->setVisible(false);
    EXPECT_EQ(draw(*batch).quadCount(), 1u);
    a->setVisible(true);
    EXPECT_EQ(draw(*batch).quadCount(), 2u);
    // A hidden batch must add no command at all, rather than one without quads.
    batch->setVisible(false);
    EXPECT_TRUE(draw(*batch).frameCommands().empty());
}

TEST_F(SpriteBatchNodeTest, ChangesToASpriteShowInTheNextDraw) {
    auto s = square(0, 0);
    batch->addChild(s);
    // This draw fills the atlas, so the next one has to refresh a quad that is already there
    // instead of building it for the first time.
    draw(*batch);
    s->setPosition(5, 6);
    s->setOpacity(10);
    auto& out = draw(*batch);
    ASSERT_EQ(out.quadCount(), 1u);
    EXPECT_EQ(out.frameCommands()[0].quads[0].bl.vertex, Vec3(5, 6, 0));
    EXPECT_EQ(out.frameCommands()[0].quads[0].bl.color.a, 10);
}

TEST_F(SpriteBatchNodeTest, SpriteTakenOutOfTheBatchDrawsOnItsOwn) {
    auto s = square(0, 0);
    batch->addChild(s);
    // Drawing binds the sprite to the batch; without it, the removal below would have no binding
    // to undo.
    draw(*batch);
    ASSERT_TRUE(s->isBatched());

    s->removeFromParent();
    auto holder = Node::create();
    holder->addChild(s);
    auto& out = draw(*holder);
    EXPECT_FALSE(s->isBatched());
    ASSERT_EQ(out.frameCommands().size(), 1u);
    // Outside the batch the sprite must send its own quad, not one left in the atlas.
    EXPECT_EQ(out.frameCommands()[0].quads[0], s->quad());

    EXPECT_EQ(draw(*batch).quadCount(), 0u);  // and the batch lets it go
    EXPECT_TRUE(batch->sprites().empty());
}

TEST_F(SpriteBatchNodeTest, DestroyedBatchUnbindsItsSprites) {
    auto s = square(0, 0);
    batch->addChild(s);
    draw(*batch);
    // The sprite outlives the batch through the local pointer, so it must be left with no atlas
    // and able to draw alone.
    batch.reset();
    EXPECT_FALSE(s->isBatched());
    EXPECT_EQ(s->textureAtlas(), nullptr);
    EXPECT_EQ(draw(*s).frameCommands().size(), 1u);
}

TEST_F(SpriteBatchNodeTest, AtlasFilledByItsOwnerIsDrawnAsItStands) {
    Quad q{};
    q.tr.vertex = Vec3(3, 3, 0);
    // No child is added, so drawing must not rebuild the atlas from an empty sprite list and lose
    // the quads put there by hand.
    batch->textureAtlas()->updateQuad(q, 1);  // grows with a zero quad at 0
    auto& out = draw(*batch);
    ASSERT_EQ(out.frameCommands().size(), 1u);
    EXPECT_EQ(out.frameCommands()[0].quads.size(), 2u);
    EXPECT_EQ(out.frameCommands()[0].quads[1], q);
}

TEST_F(SpriteBatchNodeTest, CreationNeedsATexture) {
    LogCapture logs;
    EXPECT_FALSE(SpriteBatchNode::createWithTexture(nullptr));
    EXPECT_FALSE(SpriteBatchNode::create(path("none.png")));
    EXPECT_TRUE(logs.contains("none.png"));
    auto fromFile = SpriteBatchNode::create(path("sheet.png"));
    ASSERT_TRUE(fromFile);
    // The path is the one loaded in SetUp, so the texture cache has to hand back the same object.
    EXPECT_EQ(fromFile->texture(), texture.get());
}

TEST(TextureAtlasTest, QuadsAreInsertedReplacedAndRemovedByIndex) {
    auto t = Texture2D::createWithRGBA(std::vector<uint8_t>(4, 255), 1, 1, PixelFormat::RGBA8888, 1.f);
    auto atlas = TextureAtlas::create(t, 4);
    ASSERT_TRUE(atlas);
    EXPECT_FALSE(TextureAtlas::create(nullptr, 4));
    auto quadAt = [](float x) {
        Quad q{};
        q.bl.vertex.x = x;
        return q;
    };
    // Quads are told apart by x. The inserts give 1, 3 and then 1, 2, 3; replacing index 2 gives
    // 1, 2, 9, and removing index 0 leaves 2, 9.
    atlas->insertQuad(quadAt(1), 0);
    atlas->insertQuad(quadAt(3), 99);  // clamped to the end
    atlas->insertQuad(quadAt(2), 1);
    ASSERT_EQ(atlas->count(), 3u);
    EXPECT_EQ(atlas->quadAt(1), quadAt(2));
    atlas->updateQuad(quadAt(9), 2);
    atlas->removeQuadAtIndex(0);
    atlas->removeQuadAtIndex(50);  // ignored
    ASSERT_EQ(atlas->count(), 2u);
    EXPECT_EQ(atlas->quadAt(1), quadAt(9));
    // Reading past the end gives a zero quad rather than failing.
    EXPECT_EQ(atlas->quadAt(7), Quad{});
}
