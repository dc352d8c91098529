// The light: defaults, clamped settings, the uniforms of one pass and cloning.
#include <gtest/gtest.h>

#include "core/effects/LightEffect.h"
#include "engine/actions/MoveBy.h"
#include "engine/render/ProgramCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/textures/TextureCache.h"
#include "tests/core/effects/EffectsFixture.h"
#include "toolkit/ResolutionSuffix.h"

namespace effectstest {
namespace {

using engine::Ptr;
using engine::Vec2;
using engine::Vec3;

// Serves as the normal map and, in some tests, also as the picture of the lit sprite.
constexpr const char* kNormals = "my assets/shaders/bevel_n.png";

class LightEffectTest : public EffectsTest {
protected:
    // A failed expectation in here does not end the test, so callers assert the pointer again
    // before they use it.
    Ptr<LightEffect> light() {
        auto l = LightEffect::create();
        EXPECT_TRUE(l) << "the shipped light shader must load";
        return l;
    }
    // Dereferences the program state, so it may only be called with a light whose shader has
    // loaded.
    const engine::ProgramState& state(const LightEffect& l) { return *l.getProgramState(); }
};

TEST_F(LightEffectTest, AFreshLightIsWhiteWithGreyAmbientAndNoNormalMap) {
    auto l = light();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->getLightColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(l->getAmbientLightColor(), engine::Color3B(127, 127, 127));
    EXPECT_FLOAT_EQ(l->getLightCutoffRadius(), 500);
    EXPECT_FLOAT_EQ(l->getLightHalfRadius(), 0.5f);
    EXPECT_FLOAT_EQ(l->getBrightness(), 0);
    EXPECT_FLOAT_EQ(l->getLightZ(), 0);
    EXPECT_EQ(l->getNormalMap(), nullptr);
    EXPECT_TRUE(l->getNormalMapPath().empty());

    const auto& s = state(*l);
    ASSERT_TRUE(uniformOf<Vec3>(s, "u_lightColor"));
    // Colours reach the shader as fractions of 255: white becomes 1 in each channel and the
    // ambient 127 about 0.498.
    EXPECT_EQ(*uniformOf<Vec3>(s, "u_lightColor"), Vec3(1, 1, 1));
    EXPECT_NEAR(uniformOf<Vec3>(s, "u_ambientColor")->x, 127 / 255.f, 1e-6);
    EXPECT_FLOAT_EQ(*uniformOf<float>(s, "u_cutoffRadius"), 500);
    EXPECT_FLOAT_EQ(*uniformOf<float>(s, "u_halfRadius"), 0.5f);
    EXPECT_EQ(s.uniform("u_brightness"), nullptr);  // first set by setBrightness or a pass
}

TEST_F(LightEffectTest, RadiiAreClamped) {
    struct Case {
        // The cutoff is held at 1 or more: 0.5 and -40 both become 1, while 2 passes unchanged.
        float given, cutoff;
    } cutoffs[] = {{0.5f, 1}, {1, 1}, {2, 2}, {-40, 1}};
    struct HalfCase {
        // The half radius is kept between 0.01 and 0.99, so 0 and 1 themselves are never stored: 0
        // becomes 0.01, and both 1 and 7 become 0.99.
        float given, half;
    } halves[] = {{1.0f, 0.99f}, {0, 0.01f}, {0.3f, 0.3f}, {7, 0.99f}};
    auto l = light();
    ASSERT_TRUE(l);
    for (const Case& c : cutoffs) {
        l->setLightCutoffRadius(c.given);
        EXPECT_FLOAT_EQ(l->getLightCutoffRadius(), c.cutoff) << "cutoff " << c.given;
        // The uniform already holds the clamped value here, with no pass prepared: the setter
        // writes it straight away.
        EXPECT_FLOAT_EQ(*uniformOf<float>(state(*l), "u_cutoffRadius"), c.cutoff);
    }
    for (const HalfCase& c : halves) {
        l->setLightHalfRadius(c.given);
        EXPECT_FLOAT_EQ(l->getLightHalfRadius(), c.half) << "half radius " << c.given;
        EXPECT_FLOAT_EQ(*uniformOf<float>(state(*l), "u_halfRadius"), c.half);
    }
}

TEST_F(LightEffectTest, TheNormalMapPathHasItsMacrosExpanded) {
    // Must be set before the normal map, because the macros are expanded when the path is given.
    toolkit::setResolutionSuffix("-lowres");
    auto l = light();
    ASSERT_TRUE(l);
    l->setNormalMap("$(my)/shaders/bevel$(res)_n.png");
    // $(my) has become "my assets" and $(res) the suffix "-lowres".
    EXPECT_EQ(l->getNormalMapPath(), "my assets/shaders/bevel-lowres_n.png");
    ASSERT_NE(l->getNormalMap(), nullptr);
    // The texture is cached under the expanded path, so a lookup with the macros still in it would
    // not use the same key.
    EXPECT_EQ(l->getNormalMap(), engine::TextureCache::instance().textureForKey(l->getNormalMapPath()).get());
}

TEST_F(LightEffectTest, WithoutItsShaderThereIsNoLight) {
    harness::Options options;
    options.assetRoot = temp.root().string();  // an empty asset folder
    // Ends the first harness before the next is built. Assigning the new one directly would
    // construct it while the old one is still alive.
    h.reset();
    h = std::make_unique<harness::Harness>(options);
    // Unlike a SimpleEffect, which exists without its shader, the light is not created at all, so
    // callers have to check for null.
    EXPECT_FALSE(LightEffect::create());
    EXPECT_TRUE(h->logged("pointlight.frag"));
}

TEST_F(LightEffectTest, APassFeedsTheLightInTheSpritesOwnSpace) {
    auto l = light();
    ASSERT_TRUE(l);
    l->setNormalMap(kNormals);
    l->setBrightness(0.25f);
    l->setPosition(Vec3(100, 100, 50));
    // Light and sprite are both children of the scene, so their positions are in the same space
    // and can be compared directly.
    scene->addChild(l);
    auto sprite = engine::Sprite::create("my assets/shaders/bevel_n.png");  // 128 x 128
    ASSERT_TRUE(sprite);
    sprite->setPosition(300, 100);
    sprite->setScale(2);
    scene->addChild(sprite);

    // Called directly instead of drawing a frame, so the uniforms can be read right after a single
    // pass is prepared.
    l->prepareForRender(sprite.get());
    const auto& s = state(*l);
    // The sprite's origin is at (300 - 128, 100 - 128) in the world, and one sprite point is two world points.
    ASSERT_TRUE(uniformOf<Vec3>(s, "u_lightPos"));
    // The doubled sprite is 256 wide, so its origin is at (172, -28). The light at (100, 100) is
    // then -72 and 128 away, which halves to (-36, 64) in sprite points.
    EXPECT_NEAR(uniformOf<Vec3>(s, "u_lightPos")->x, (100 - 172) / 2.f, 1e-3);
    EXPECT_NEAR(uniformOf<Vec3>(s, "u_lightPos")->y, (100 + 28) / 2.f, 1e-3);
    // The height is passed on as set; the sprite's scale of 2 does not change it.
    EXPECT_FLOAT_EQ(uniformOf<Vec3>(s, "u_lightPos")->z, 50);
    // The size without the scale, in the same sprite points as the light's position.
    EXPECT_EQ(*uniformOf<Vec2>(s, "u_contentSize"), Vec2(128, 128));
    EXPECT_FLOAT_EQ(*uniformOf<float>(s, "u_brightness"), 0.25f);
    ASSERT_TRUE(uniformOf<Ptr<engine::Texture2D>>(s, "u_normals"));
    EXPECT_EQ(uniformOf<Ptr<engine::Texture2D>>(s, "u_normals")->get(), l->getNormalMap());
    // This sprite shows its whole texture, so it starts at the corner, covers all of the sheet and
    // is not rotated.
    EXPECT_EQ(*uniformOf<Vec2>(s, "u_spritePosInSheet"), Vec2(0, 0));
    EXPECT_EQ(*uniformOf<Vec2>(s, "u_spriteSizeRelToSheet"), Vec2(1, 1));
    EXPECT_EQ(*uniformOf<int>(s, "u_spriteRotated"), 0);
}

TEST_F(LightEffectTest, SheetUniformsFollowTheFrame) {
    // A 200 x 100 sheet; the frame's trimmed rect is 30 x 20 at (40, 10), untrimmed 50 x 40, offset (3, -2).
    auto sheet = engine::Texture2D::createWithRGBA(std::vector<uint8_t>(200 * 100 * 4, 255), 200, 100,
                                                   engine::PixelFormat::RGBA8888, 1.f);
    // The expected offsets work out to (13, 12) upright, since 40 - 20 - 8 is 12, and to (8, 13)
    // rotated, where the two sums swap places and y is no longer counted from the other edge.
    struct Case {
        bool rotated;
        Vec2 offset;
    } cases[] = {
        // D = ((50 - 30) / 2, (40 - 20) / 2) = (10, 10), O = (3, -2).
        {false, Vec2(10 + 3, 40 - 20 - (10 - 2))},
        {true, Vec2(10 - 2, 10 + 3)},  // height-based first
    };
    for (const Case& c : cases) {
        auto frame = engine::SpriteFrame::createWithTexture(sheet, engine::Rect(40, 10, 30, 20), c.rotated, Vec2(3, -2),
                                                            engine::Size(50, 40));
        auto sprite = engine::Sprite::createWithSpriteFrame(frame);
        ASSERT_TRUE(sprite);
        auto l = light();
        ASSERT_TRUE(l);
        // Needed before the pass: without a normal map the sheet uniforms are not fed at all.
        l->setNormalMap(kNormals);
        l->prepareForRender(sprite.get());
        const auto& s = state(*l);
        SCOPED_TRACE(c.rotated ? "rotated" : "upright");
        // The corner of the trimmed rect as a fraction of the sheet: 40 of 200 is 0.2 and 10 of
        // 100 is 0.1.
        EXPECT_EQ(*uniformOf<Vec2>(s, "u_spritePosInSheet"), Vec2(40 / 200.f, 10 / 100.f));
        // Uses the untrimmed 50 x 40, giving 0.25 and 0.4; the trimmed 30 x 20 would give 0.15 and
        // 0.2.
        EXPECT_EQ(*uniformOf<Vec2>(s, "u_spriteSizeRelToSheet"), Vec2(50 / 200.f, 40 / 100.f));
        EXPECT_EQ(*uniformOf<int>(s, "u_spriteRotated"), c.rotated ? 1 : 0);
        EXPECT_EQ(*uniformOf<Vec2>(s, "u_spriteOffset"), c.offset);
    }
}

TEST_F(LightEffectTest, WithoutANormalMapOnlyColourSizeAndRadiiAreFed) {
    auto l = light();
    ASSERT_TRUE(l);
    auto sprite = engine::Sprite::create(kNormals);
    l->prepareForRender(sprite.get());
    const auto& s = state(*l);
    // Brightness is in this list although a fresh light has no such uniform: preparing the pass
    // writes it, even if it was never set.
    for (const char* fed : {"u_lightColor", "u_ambientColor", "u_brightness", "u_contentSize", "u_halfRadius",
                            "u_cutoffRadius"})
        EXPECT_NE(s.uniform(fed), nullptr) << fed;
    // The light's position and the sheet values are fed only along with a normal map. The missing
    // time uniform shows that the light does not take over the time feed of other effects.
    for (const char* missing : {"u_normals", "u_lightPos", "u_spritePosInSheet", "u_spriteSizeRelToSheet",
                                "u_spriteRotated", "u_spriteOffset", "u_timeAngle"})
        EXPECT_EQ(s.uniform(missing), nullptr) << missing;
}

TEST_F(LightEffectTest, ACloneCopiesTheSettingsJoinsTheParentAndMovesTheSameWay) {
    auto l = light();
    ASSERT_TRUE(l);
    l->setNormalMap(kNormals);
    l->setPosition(Vec3(10, 20, 30));
    l->setLightColor(engine::Color3B(255, 0, 0));
    l->setAmbientLightColor(engine::Color3B(10, 20, 30));
    l->setBrightness(0.5f);
    l->setLightCutoffRadius(80);
    l->setLightHalfRadius(0.2f);
    // Comes before the cloning, because the clone joins whatever parent the light has at that
    // moment.
    scene->addChild(l);
    auto move = engine::MoveBy::create(1.f, Vec2(60, 0));
    // The clone's action is looked up under this same tag further down.
    move->setTag(0);
    l->runAction(move);

    Ptr<Effect> copy = l->clone();
    // Points into the object that copy owns, so copy has to stay in scope for the rest of the
    // test.
    auto* c = dynamic_cast<LightEffect*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, l.get());
    EXPECT_EQ(c->parent(), scene.get());
    EXPECT_EQ(c->getNormalMapPath(), kNormals);
    EXPECT_EQ(c->position(), Vec2(10, 20));
    // The third coordinate given to setPosition is kept apart from the node's flat position and
    // has its own getter.
    EXPECT_FLOAT_EQ(c->getLightZ(), 30);
    EXPECT_EQ(c->getLightColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(c->getAmbientLightColor(), engine::Color3B(10, 20, 30));
    EXPECT_FLOAT_EQ(c->getBrightness(), 0.5f);
    EXPECT_FLOAT_EQ(c->getLightCutoffRadius(), 80);
    EXPECT_FLOAT_EQ(c->getLightHalfRadius(), 0.2f);
    ASSERT_NE(c->actionByTag(0), nullptr);
    // One second completes the move: both lights start at x = 10 and end at 70, each through its
    // own action.
    h->advance(1.0);
    EXPECT_NEAR(c->position().x, 70, 1e-3);
    EXPECT_NEAR(l->position().x, 70, 1e-3);
}

}  // namespace
}  // namespace effectstest
