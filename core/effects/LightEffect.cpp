/*
 * Keeps a point light's settings and feeds them, with the geometry of the sprite being drawn, to
 * the light's program state. The colour, radius and brightness setters store a value and pass it
 * on at once if a program state exists. Before a draw, prepareForRender sends these settings again
 * and adds what depends on the sprite: its size, the light's place in its space and where its
 * frame lies in the sheet. A clone starts from create and gets its settings through the same
 * setters.
 */
#include "core/effects/LightEffect.h"

#include "engine/actions/Action.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/textures/TextureCache.h"
#include "toolkit/Macros.h"

namespace {

// Maps channels from 0..255 to 0..1: 127 becomes about 0.498.
engine::Vec3 unitColor(const engine::Color3B& c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f}; }

}  // namespace

engine::Ptr<LightEffect> LightEffect::create() {
    auto light = engine::make<LightEffect>();
    if (!light->initProgramState(kShaderPath)) return nullptr;
    light->setLightColor(engine::Color3B(255, 255, 255));
    light->setAmbientLightColor(engine::Color3B(127, 127, 127));
    light->cutoffRadius = 500;
    light->programState->setUniform("u_cutoffRadius", light->cutoffRadius);
    light->setLightHalfRadius(0.5f);
    return light;
}

void LightEffect::setLightColor(const engine::Color3B& color) {
    lightColor = color;
    if (programState) programState->setUniform("u_lightColor", unitColor(color));
}

void LightEffect::setAmbientLightColor(const engine::Color3B& color) {
    ambientColor = color;
    if (programState) programState->setUniform("u_ambientColor", unitColor(color));
}

void LightEffect::setLightCutoffRadius(float radius) {
    cutoffRadius = radius > 1 ? radius : 1;
    if (programState) programState->setUniform("u_cutoffRadius", cutoffRadius);
}

void LightEffect::setLightHalfRadius(float h) {
    // Limited from above, then from below: 1.5 gives 0.99 and -2 gives 0.01.
    const float upper = h < 0.99f ? h : 0.99f;
    halfRadius = upper > 0.01f ? upper : 0.01f;
    if (programState) programState->setUniform("u_halfRadius", halfRadius);
}

void LightEffect::setBrightness(float b) {
    brightness = b;
    if (programState) programState->setUniform("u_brightness", brightness);
}

void LightEffect::setNormalMap(const std::string& path) {
    normalMapPath = toolkit::expandMacros(path);
    engine::Ptr<engine::Texture2D> texture = engine::TextureCache::instance().addImage(normalMapPath);
    normalMap = texture.get();
}

void LightEffect::setPosition(const engine::Vec3& p) {
    engine::Node::setPosition(engine::Vec2(p.x, p.y));
    lightZ = p.z;
}

void LightEffect::prepareForRender(engine::Sprite* sprite) {
    if (!programState || !sprite) return;
    engine::ProgramState& state = *programState;
    const engine::Size size = sprite->contentSize();
    state.setUniform("u_lightColor", unitColor(lightColor));
    state.setUniform("u_brightness", brightness);
    state.setUniform("u_ambientColor", unitColor(ambientColor));
    state.setUniform("u_contentSize", engine::Vec2(size.width, size.height));
    state.setUniform("u_halfRadius", halfRadius);
    state.setUniform("u_cutoffRadius", cutoffRadius);

    const engine::Vec2 lightInSprite = sprite->convertToNodeSpace(convertToWorldSpace(engine::Vec2()));

    // Without a normal map, the light position and the sheet uniforms below are not sent.
    if (!normalMap) return;
    // Fetched again: a texture the engine rebuilt replaces the old one in the cache.
    engine::Ptr<engine::Texture2D> texture = engine::TextureCache::instance().textureForKey(normalMapPath);
    // If the key has left the cache this becomes null, and later calls stop at the check above
    // until setNormalMap finds a texture again.
    normalMap = texture.get();
    if (!texture) return;
    state.setUniform("u_normals", texture);
    state.setUniform("u_lightPos", engine::Vec3(lightInSprite.x, lightInSprite.y, lightZ));

    engine::Ptr<engine::SpriteFrame> frame = sprite->spriteFrame();
    if (!frame || !frame->texture()) return;
    const engine::Size sheet = frame->texture()->contentSize();
    // Both sizes are divisors below.
    if (sheet.width <= 0 || sheet.height <= 0) return;
    const engine::Rect& rect = frame->rect();
    const engine::Size& untrimmed = frame->originalSize();
    state.setUniform("u_spritePosInSheet", engine::Vec2(rect.origin.x / sheet.width, rect.origin.y / sheet.height));
    state.setUniform("u_spriteSizeRelToSheet",
                     engine::Vec2(untrimmed.width / sheet.width, untrimmed.height / sheet.height));
    state.setUniform("u_spriteRotated", frame->isRotated() ? 1 : 0);

    // Half of what trimming removed on each axis. An unrotated frame of 60x40 cut from 100x80 has
    // dw = 20 and dh = 20; with offset (5, -3) it sends x = 20 + 5 = 25 and y = 80 - 40 - (20 - 3)
    // = 23. A rotated frame sends the sums with the axes swapped: (17, 25).
    const float dw = (untrimmed.width - rect.size.width) / 2;
    const float dh = (untrimmed.height - rect.size.height) / 2;
    const engine::Vec2 o = frame->offset();
    if (frame->isRotated())
        state.setUniform("u_spriteOffset", engine::Vec2(dh + o.y, dw + o.x));
    else
        state.setUniform("u_spriteOffset",
                         engine::Vec2(dw + o.x, untrimmed.height - rect.size.height - (dh + o.y)));
}

engine::Ptr<Effect> LightEffect::clone() {
    engine::Ptr<LightEffect> light = create();
    if (!light) return nullptr;
    if (!normalMapPath.empty()) light->setNormalMap(normalMapPath);
    light->setPosition(engine::Vec3(position().x, position().y, lightZ));
    light->setLightColor(lightColor);
    light->setAmbientLightColor(ambientColor);
    light->setBrightness(brightness);
    light->setLightCutoffRadius(cutoffRadius);
    light->setLightHalfRadius(halfRadius);
    if (engine::Action* action = actionByTag(0)) {
        engine::Ptr<engine::Action> copy = action->clone();
        // The copy carries tag 0 as well, so cloning the clone finds its action again.
        copy->setTag(0);
        light->runAction(copy);
    }
    // Under the same parent, the copied position means the same point in the world.
    if (parent()) parent()->addChild(light);
    return light;
}
