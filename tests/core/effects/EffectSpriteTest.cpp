// An effect sprite draws itself, then one flushed pass per effect in order.
#include <gtest/gtest.h>

#include "core/effects/EffectSprite.h"
#include "core/effects/SimpleEffect.h"
#include "tests/core/effects/EffectsFixture.h"

namespace effectstest {
namespace {

using engine::Ptr;

// An effect without a shader that counts the passes it was asked to prepare.
class CountingEffect : public Effect {
public:
    // The counter belongs to the test and must outlive this effect and its clones.
    explicit CountingEffect(int* prepared) : prepared_(prepared) {}
    void prepareForRender(engine::Sprite* sprite) override {
        Effect::prepareForRender(sprite);
        ++*prepared_;
    }
    // The clone gets the same counter. Sprites keep clones, so without this the passes prepared
    // during a frame would not reach the test's variable.
    Ptr<Effect> clone() override { return engine::make<CountingEffect>(prepared_); }

private:
    int* prepared_;
};

// Puts one effect sprite, made from a real image, into the running scene. Its global z of 3 lets a
// test see that a pass takes the value over from its sprite.
class EffectSpriteTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        sprite = EffectSprite::createWithFilename("my assets/images/progressBar1.png");
        ASSERT_TRUE(sprite);
        sprite->setPosition(240, 160);
        sprite->setGlobalZOrder(3);
        scene->addChild(sprite);
    }
    engine::RecordingRenderer& r() { return h->renderer(); }

    Ptr<EffectSprite> sprite;
};

TEST_F(EffectSpriteTest, EffectsAreDrawnInOrderAfterTheSprite) {
    // Each effect needs a shader file of its own: effects of one file share a program state, and
    // the passes below are told apart by exactly that.
    auto first = SimpleEffect::create(writeShader("first.frag"));
    auto second = SimpleEffect::create(writeShader("second.frag"));
    auto third = SimpleEffect::create(writeShader("third.frag"));
    // Added as 2, 0, 1 so that the order of drawing can only come from the order numbers and not
    // from the order of the calls.
    sprite->addEffect(third.get(), 2);
    sprite->addEffect(first.get(), 0);
    sprite->addEffect(second.get(), 1);
    h->step();

    const auto& frame = h->lastFrame();
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[0].programState.get(), sprite->programState());  // the sprite the ordinary way
    EXPECT_EQ(frame[1].programState.get(), first->getProgramState());
    EXPECT_EQ(frame[2].programState.get(), second->getProgramState());
    EXPECT_EQ(frame[3].programState.get(), third->getProgramState());
    // Every pass is flushed before the next, so its uniform values are its own.
    for (size_t i = 2; i < frame.size(); ++i) EXPECT_GT(r().flushIndexOf(i), r().flushIndexOf(i - 1));

    // The nodes hold clones, never the effects passed in.
    const auto& entries = sprite->getEffects();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ((std::vector<uint32_t>{entries[0].order, entries[1].order, entries[2].order}),
              (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_NE(entries[0].effect.get(), first.get());
    // A different object but the same program state, as the clone comes from the same shader file.
    // This is why the frame could be checked against the effects passed in.
    EXPECT_EQ(entries[0].effect->getProgramState(), first->getProgramState());
}

TEST_F(EffectSpriteTest, APassRedrawsTheSpritesOwnQuadWithTheEffectsState) {
    auto shine = SimpleEffect::create("my assets/shaders/shine.frag");
    // Set on the sprite only, so the pass can have it from nowhere else.
    sprite->setBlendFunc(engine::BlendFunc::additive());
    sprite->addEffect(shine.get(), 0);
    h->step();
    const auto& frame = h->lastFrame();
    ASSERT_EQ(frame.size(), 2u);
    const engine::RenderCommand& plain = frame[0];
    const engine::RenderCommand& pass = frame[1];
    EXPECT_EQ(pass.type, engine::RenderCommand::Type::Quads);
    EXPECT_EQ(pass.texture.get(), sprite->texture());
    EXPECT_EQ(pass.blend, engine::BlendFunc::additive());
    EXPECT_EQ(pass.quads, std::vector<engine::Quad>{sprite->quad()});
    EXPECT_EQ(pass.quads, plain.quads);
    EXPECT_FLOAT_EQ(pass.globalZ, 3);
    EXPECT_EQ(pass.worldBounds(), plain.worldBounds());
    // Index 1 is the effect's pass, whose recorded uniforms include the time written while it was
    // prepared.
    EXPECT_NE(r().uniformAt(1, "u_timeAngle"), nullptr);
}

TEST_F(EffectSpriteTest, EntriesThatCannotDrawAddNoPass) {
    int prepared = 0;
    auto bare = engine::make<Effect>();                   // its clone is null
    auto noShader = engine::make<CountingEffect>(&prepared);  // a clone without a program state
    sprite->addEffect(bare.get(), 0);
    sprite->addEffect(noShader.get(), 1);
    sprite->addEffect(nullptr, 2);
    // An entry is kept even when it holds no effect, so drawing has to skip null effects as well
    // as effects without a program state.
    ASSERT_EQ(sprite->getEffects().size(), 3u);
    EXPECT_FALSE(sprite->getEffects()[0].effect);
    h->step();
    EXPECT_EQ(h->lastFrame().size(), 1u);  // only the sprite itself
    EXPECT_EQ(prepared, 1);                // still prepared once per frame
}

TEST_F(EffectSpriteTest, EachEffectSpriteFlushesAfterItsDrawingStep) {
    auto other = EffectSprite::createWithFilename("my assets/images/progressBar2.png");
    ASSERT_TRUE(other);
    scene->addChild(other);
    h->step();
    ASSERT_EQ(h->lastFrame().size(), 2u);
    // Neither sprite has an effect, so the separate flushes come from the effect sprites
    // themselves and not from a pass.
    EXPECT_NE(r().flushIndexOf(0), r().flushIndexOf(1));
}

TEST_F(EffectSpriteTest, FactoriesRefuseWhatCannotBeShown) {
    EXPECT_FALSE(EffectSprite::createWithFilename("my assets/images/none.png"));
    EXPECT_FALSE(EffectSprite::createWithSpriteFrame(nullptr));
    auto empty = EffectSprite::create();
    ASSERT_TRUE(empty);
    // The effect passed in is a temporary that is gone after this statement; the sprite can keep
    // the entry because it holds a clone.
    empty->addEffect(SimpleEffect::create("my assets/shaders/shine.frag").get(), 0);
    scene->addChild(empty);
    h->step();  // no texture: nothing to draw over
    // The one command is the fixture's sprite. The empty one adds neither its own drawing nor a
    // pass.
    EXPECT_EQ(h->lastFrame().size(), 1u);
}

}  // namespace
}  // namespace effectstest
