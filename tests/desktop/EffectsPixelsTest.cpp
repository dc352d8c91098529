// The shipped effect shaders compile and their passes change what is drawn.
#include <gtest/gtest.h>

#include "core/effects/EffectSprite.h"
#include "core/effects/LightEffect.h"
#include "core/effects/SimpleEffect.h"
#include "engine/scene/Scene.h"
#include "tests/desktop/GlFixture.h"

namespace desktoptest {
namespace {

using namespace engine;

class EffectsPixelsTest : public GlTest {
protected:
    // A mid-grey square of 100 x 100 points at the centre of the screen.
    Ptr<EffectSprite> greySquare() {
        std::vector<uint8_t> grey(100 * 100 * 4, 128);
        for (size_t i = 3; i < grey.size(); i += 4) grey[i] = 255;
        auto texture = Texture2D::createWithRGBA(std::move(grey), 100, 100, PixelFormat::RGBA8888, 1.f);
        auto frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 100, 100));
        auto sprite = EffectSprite::createWithSpriteFrame(frame);
        sprite->setPosition(240, 160);
        return sprite;
    }
};

TEST_F(EffectsPixelsTest, BothShippedShadersCompile) {
    auto shine = SimpleEffect::create("my assets/shaders/shine.frag");
    auto light = LightEffect::create();
    ASSERT_TRUE(shine->getProgramState());
    ASSERT_TRUE(light);
    light->setNormalMap("my assets/shaders/bevel_n.png");
    auto scene = Scene::create();
    auto a = greySquare();
    auto b = greySquare();
    b->setPosition(100, 100);
    a->addEffect(shine.get(), 0);
    b->addEffect(light.get(), 0);
    scene->addChild(a);
    scene->addChild(b);
    show(scene);
    EXPECT_EQ(shine->getProgramState()->program()->status(), Program::Status::Built);
    EXPECT_EQ(light->getProgramState()->program()->status(), Program::Status::Built);
    EXPECT_FALSE(h->logged("pointlight.frag"));
    EXPECT_FALSE(h->logged("shine.frag"));
}

TEST_F(EffectsPixelsTest, ALightPassBrightensNearTheLightAndLeavesAmbientFarFromIt) {
    auto scene = Scene::create();
    auto sprite = greySquare();
    scene->addChild(sprite);
    show(scene);
    ASSERT_TRUE(sameColor(pixelAt(240, 160), Color4B(128, 128, 128, 255)));
    ASSERT_TRUE(sameColor(pixelAt(280, 160), Color4B(128, 128, 128, 255)));

    auto light = LightEffect::create();
    ASSERT_TRUE(light);
    light->setNormalMap("my assets/shaders/bevel_n.png");  // flat in the middle
    light->setPosition(Vec3(200, 160, 60));                // above the left part of the square
    light->setLightCutoffRadius(60);
    light->setLightHalfRadius(0.5f);
    scene->addChild(light);
    sprite->addEffect(light.get(), 0);
    frame();

    const Color4B nearLight = pixelAt(210, 160);
    const Color4B farAway = pixelAt(275, 160);
    // Near: ambient (about 0.5) plus nearly full white light.
    EXPECT_GT(nearLight.r, 160) << int(nearLight.r);
    // Beyond the cutoff only the ambient colour (127 / 255) lights the grey.
    EXPECT_TRUE(sameColor(farAway, Color4B(64, 64, 64, 255), 3)) << int(farAway.r);
}

}  // namespace
}  // namespace desktoptest
