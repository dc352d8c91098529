/*
 * Builds sprites from textures, sprite frames and frame names, then compares their size, quad and
 * draw command with numbers worked out by hand. Some tests read the quad straight from the sprite.
 * Others draw it, either through a scene run by the Director or alone through draw(), and read the
 * recorded commands. Failure tests capture the log around the call, since a failed call must both
 * report itself and leave a null result or the old state.
 */
#include "engine/sprites/Sprite.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Scene.h"
#include "SpriteFixtures.h"

using namespace engine;
using spritetest::EngineFixture;

class SpriteTest : public EngineFixture {
protected:
    // Draws `node` alone with an identity parent transform.
    RecordingRenderer& draw(Node& node) {
        // The node adds its commands between beginFrame and render, so callers read
        // frameCommands() only after all three steps.
        r.beginFrame(Color4F());
        node.visit(r, Mat4::identity(), 0);
        r.render();
        return r;
    }
    // Expected lists below follow this corner order: bottom left, bottom right, top left, top
    // right.
    static std::vector<Tex2F> texCoords(const Quad& q) { return {q.bl.texCoord, q.br.texCoord, q.tl.texCoord, q.tr.texCoord}; }

    RecordingRenderer r;
};

TEST_F(SpriteTest, SpriteFromFileDrawsOneQuadCommandOfItsTexture) {
    auto scene = Scene::create();
    auto sprite = Sprite::create(png("pic.png", 40, 20));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), Size(40, 20));
    EXPECT_EQ(sprite->anchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setPosition(100, 50);
    sprite->setGlobalZOrder(3);
    scene->addChild(sprite);
    Director::instance().runWithScene(scene);
    showFrame();

    auto drawn = recorder().commandsOfType(RenderCommand::Type::Quads);
    ASSERT_EQ(drawn.size(), 1u);
    const RenderCommand& c = *drawn[0];
    EXPECT_EQ(c.texture.get(), sprite->texture());
    // No program state was set on the sprite, so it must fall back to the shared one for this key.
    EXPECT_EQ(c.programState,
              ProgramCache::instance().sharedProgramStateForKey(ProgramCache::kPositionTextureColorNoMVP));
    EXPECT_EQ(c.blend, BlendFunc::alphaNonPremultiplied());
    EXPECT_EQ(c.globalZ, 3.f);
    ASSERT_EQ(c.quads.size(), 1u);
    EXPECT_EQ(c.quads[0], sprite->quad());
    // The anchor is half the size, so the left edge is 100 - 20 = 80 and the lower edge 50 - 10 =
    // 40.
    EXPECT_EQ(c.worldBounds(), Rect(80, 40, 40, 20));  // centred on its position
    // The v coordinate grows downwards in the image, so the bottom corners carry 1 and the top
    // corners 0.
    EXPECT_EQ(texCoords(c.quads[0]), (std::vector<Tex2F>{{0, 1}, {1, 1}, {0, 0}, {1, 0}}));
    for (const auto* v : {&c.quads[0].bl, &c.quads[0].tr}) EXPECT_EQ(v->color, Color4B(255, 255, 255, 255));
}

TEST_F(SpriteTest, TextureRectSelectsPartOfTheTexture) {
    auto sprite = Sprite::create(png("sheet.png", 64, 32), Rect(16, 8, 32, 16));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), Size(32, 16));
    // u runs from 16/64 to 48/64 and v from 8/32 to 24/32; the bottom corners take the larger v.
    EXPECT_EQ(texCoords(sprite->quad()),
              (std::vector<Tex2F>{{0.25f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}}));
    // Vertices start at the sprite's own origin: the corner is the rectangle's size, not its far
    // edge (48, 24) in the texture.
    EXPECT_EQ(sprite->quad().tr.vertex, Vec3(32, 16, 0));
}

TEST_F(SpriteTest, RectsAreInPointsOfAHighResolutionTexture) {
    // At two pixels per point the rectangle (8, 4, 16, 8) covers the pixels (16, 8, 32, 16). That
    // gives the coordinates of the previous test, while the content size stays in points. The
    // factor is set before the sprite is created.
    Director::instance().setContentScaleFactor(2.f);
    auto sprite = Sprite::create(png("hd.png", 64, 32), Rect(8, 4, 16, 8));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), Size(16, 8));
    EXPECT_EQ(texCoords(sprite->quad()),
              (std::vector<Tex2F>{{0.25f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}}));
}

TEST_F(SpriteTest, RotatedFrameReadsTheTextureTurnedBack) {
    // Shown 16 wide and 8 high; stored turned clockwise as 8 x 16 at (32, 0).
    auto texture = TextureCache::instance().addImage(png("rot.png", 64, 32));
    // The rectangle's origin is the place in the texture, but its size is the upright one, 16 x 8;
    // the area actually read is 8 wide and 16 high.
    auto frame = SpriteFrame::createWithTexture(texture, Rect(32, 0, 16, 8), true, Vec2(), Size(16, 8));
    auto sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->contentSize(), Size(16, 8));
    const Quad& q = sprite->quad();
    EXPECT_EQ(q.tr.vertex, Vec3(16, 8, 0));
    // left = 32/64, right = 40/64, top = 0, bottom = 16/32
    EXPECT_EQ(texCoords(q), (std::vector<Tex2F>{{0.5f, 0}, {0.5f, 0.5f}, {0.625f, 0}, {0.625f, 0.5f}}));
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetInsideTheUntrimmedBox) {
    auto texture = TextureCache::instance().addImage(png("trim.png", 64, 32));
    // A 10 x 12 rectangle of a 20 x 16 image, its centre 2 right and 1 down of the image's centre.
    auto frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 10, 12), false, Vec2(2, -1), Size(20, 16));
    auto sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), Size(20, 16));
    // Half the trimmed space plus the frame's offset: (20 - 10) / 2 + 2 = 7 and (16 - 12) / 2 - 1
    // = 1.
    EXPECT_EQ(sprite->offsetPosition(), Vec2(7, 1));
    EXPECT_EQ(sprite->quad().bl.vertex, Vec3(7, 1, 0));
    EXPECT_EQ(sprite->quad().tr.vertex, Vec3(17, 13, 0));

    sprite->setFlippedX(true);  // the offset mirrors with the image
    // Mirroring negates the frame's offset but not the margin: 5 - 2 = 3 here, and 2 + 1 = 3 for y
    // below.
    EXPECT_EQ(sprite->offsetPosition(), Vec2(3, 1));
    sprite->setFlippedY(true);
    EXPECT_EQ(sprite->offsetPosition(), Vec2(3, 3));
}

TEST_F(SpriteTest, FlippingSwapsTextureCoordinates) {
    auto sprite = Sprite::create(png("f.png", 4, 4));
    ASSERT_TRUE(sprite);
    // A copy, so the flips below cannot change the values they are compared with.
    Quad plain = sprite->quad();
    sprite->setFlippedX(true);
    EXPECT_EQ(sprite->quad().bl.texCoord, plain.br.texCoord);
    EXPECT_EQ(sprite->quad().tl.texCoord, plain.tr.texCoord);
    // An untrimmed sprite fills its box, so flipping leaves the vertices where they were.
    EXPECT_EQ(sprite->quad().bl.vertex, plain.bl.vertex);
    // Undone first, so the vertical flip is compared with the plain quad on its own.
    sprite->setFlippedX(false);
    sprite->setFlippedY(true);
    EXPECT_EQ(sprite->quad().bl.texCoord, plain.tl.texCoord);
    sprite->setFlippedY(false);
    EXPECT_EQ(sprite->quad(), plain);
}

TEST_F(SpriteTest, ColourOpacityBlendAndProgramStateReachTheCommand) {
    auto sprite = Sprite::create(png("c.png", 4, 4));
    ASSERT_TRUE(sprite);
    sprite->setColor(Color3B(200, 100, 50));
    sprite->setOpacity(128);
    // Built on the program a sprite uses by default, so the check below is about this very state
    // object reaching the command, not about the program.
    auto state = ProgramState::create(ProgramCache::instance().programForKey(ProgramCache::kPositionTextureColorNoMVP));
    ASSERT_TRUE(state);
    sprite->setProgramState(state);
    sprite->setBlendFunc(BlendFunc::additive());

    auto& out = draw(*sprite);
    ASSERT_EQ(out.frameCommands().size(), 1u);
    const RenderCommand& c = out.frameCommands()[0];
    EXPECT_EQ(c.programState, state);
    EXPECT_EQ(c.blend, BlendFunc::additive());
    EXPECT_EQ(c.quads[0].tl.color, Color4B(200, 100, 50, 128));

    sprite->setOpacityModifiesRGB(true);
    // Each channel is scaled by 128/255: 200 becomes 100, 100 becomes 50 and 50 becomes 25. The
    // quad is read without another draw, so the new colours must not wait for one.
    EXPECT_EQ(sprite->quad().br.color, Color4B(100, 50, 25, 128));
}

TEST_F(SpriteTest, ColourCascadesFromTheParent) {
    auto parent = Node::create();
    auto sprite = Sprite::create(png("p.png", 4, 4));
    parent->addChild(sprite);
    // Set after the child was added, so the change has to travel down to it. The child's own
    // opacity is still full, which leaves 51 unscaled.
    parent->setOpacity(51);
    EXPECT_EQ(sprite->quad().bl.color.a, 51);
}

TEST_F(SpriteTest, EmptySpriteDrawsNothing) {
    auto sprite = Sprite::create();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), nullptr);
    EXPECT_TRUE(draw(*sprite).frameCommands().empty());
    EXPECT_EQ(sprite->spriteFrame(), nullptr);
}

TEST_F(SpriteTest, FramesAreSwappedAndRecognised) {
    auto texture = TextureCache::instance().addImage(png("frames.png", 32, 16));
    auto a = SpriteFrame::createWithTexture(texture, Rect(0, 0, 16, 16));
    auto b = SpriteFrame::createWithTexture(texture, Rect(16, 0, 16, 16));
    // Only this frame is registered by name; the first one is handed to the sprite directly.
    SpriteFrameCache::instance().addSpriteFrame(b, "b.png");
    auto sprite = Sprite::createWithSpriteFrame(a);
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->isFrameDisplayed(a.get()));
    EXPECT_EQ(sprite->spriteFrame(), a);

    ASSERT_TRUE(sprite->setSpriteFrame("b.png"));
    EXPECT_TRUE(sprite->isFrameDisplayed(b.get()));
    // Both frames share a texture and a size, so only the rectangle's origin tells them apart.
    EXPECT_FALSE(sprite->isFrameDisplayed(a.get()));
    EXPECT_EQ(sprite->textureRect(), Rect(16, 0, 16, 16));

    // An equal frame made elsewhere counts as displayed.
    auto copy = b->clone();
    EXPECT_TRUE(sprite->isFrameDisplayed(copy.get()));

    // Setting a rectangle by hand leaves no frame set; one is made on request.
    sprite->setTextureRect(Rect(4, 4, 8, 8));
    auto made = sprite->spriteFrame();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->rect(), Rect(4, 4, 8, 8));
    EXPECT_EQ(made->texture(), texture.get());
}

TEST_F(SpriteTest, SpriteFromCachedFrameName) {
    auto texture = TextureCache::instance().addImage(png("n.png", 8, 8));
    SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 8, 4)), "half.png");
    auto sprite = Sprite::createWithSpriteFrameName("half.png");
    ASSERT_TRUE(sprite);
    // The frame covers the upper half of an 8 x 8 texture, so a height of 4 shows that the frame's
    // rectangle was used.
    EXPECT_EQ(sprite->contentSize(), Size(8, 4));
}

TEST_F(SpriteTest, FailedCreationIsLoggedAndGivesNull) {
    spritetest::writeText(dir / "broken.png", "no picture");
    // Creation is wrapped in a function so that it runs inside the loop, while the log is being
    // captured.
    struct Case {
        const char* what;
        std::function<Ptr<Sprite>()> make;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"missing file", [&] { return Sprite::create(path("missing.png")); }, "missing.png"},
        {"broken file", [&] { return Sprite::create(path("broken.png")); }, "broken.png"},
        {"empty name", [] { return Sprite::create(std::string()); }, "sprite"},
        {"unknown frame", [] { return Sprite::createWithSpriteFrameName("nobody.png"); }, "nobody.png"},
        {"null frame", [] { return Sprite::createWithSpriteFrame(nullptr); }, "no sprite frame"},
        {"null texture", [] { return Sprite::createWithTexture(nullptr); }, "no texture"},
        {"negative rect", [&] { return Sprite::create(png("ok.png", 4, 4), Rect(0, 0, -1, 4)); }, "not valid"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so an earlier message cannot satisfy a later check.
        LogCapture logs;
        EXPECT_FALSE(c.make()) << c.what;
        EXPECT_TRUE(logs.contains(c.logged)) << c.what;
    }
}

TEST_F(SpriteTest, InvalidRectangleLaterKeepsTheOldOne) {
    auto sprite = Sprite::create(png("k.png", 8, 8));
    LogCapture logs;
    // NaN compares false with every number, so a test for negative sizes alone would let this
    // width through.
    sprite->setTextureRect(Rect(0, 0, std::nanf(""), 2));
    EXPECT_TRUE(logs.contains("not valid"));
    EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 8, 8));
    // An unknown name must change nothing either; the size below is still that of the whole
    // texture.
    EXPECT_FALSE(sprite->setSpriteFrame("unknown.png"));
    EXPECT_EQ(sprite->contentSize(), Size(8, 8));
}
