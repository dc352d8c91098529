#pragma once
// A point light with a normal map: sprites drawn under it look lit and
// embossed. The light's x and y are the effect node's own position (so it can
// be parented and moved by actions); its z is kept apart. What lights a
// sprite is the light's position on screen, mapped into the sprite's space.
#include <string>

#include "core/effects/Effect.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/textures/Texture2D.h"

class LightEffect : public Effect {
public:
    // The shader of every light.
    static constexpr const char* kShaderPath = "my assets/shaders/pointlight.frag";

    // White light, ambient 127/127/127, cutoff radius 500, half radius 0.5,
    // brightness 0, no normal map. Null when the light shader cannot be built.
    static engine::Ptr<LightEffect> create();

    void setLightColor(const engine::Color3B& color);
    void setAmbientLightColor(const engine::Color3B& color);
    // Never below 1.
    void setLightCutoffRadius(float radius);
    // A fraction of the cutoff radius, kept within 0.01 .. 0.99.
    void setLightHalfRadius(float halfRadius);
    void setBrightness(float brightness);
    // `path` after macro expansion is the normal map's texture-cache key; the
    // texture is loaded now (a missing image is logged and leaves none).
    void setNormalMap(const std::string& path);
    // Node position (x, y) and the light's z.
    void setPosition(const engine::Vec3& position);
    using engine::Node::setPosition;

    const engine::Color3B& getLightColor() const { return lightColor; }
    const engine::Color3B& getAmbientLightColor() const { return ambientColor; }
    float getLightCutoffRadius() const { return cutoffRadius; }
    float getLightHalfRadius() const { return halfRadius; }
    float getBrightness() const { return brightness; }
    float getLightZ() const { return lightZ; }
    const std::string& getNormalMapPath() const { return normalMapPath; }
    engine::Texture2D* getNormalMap() const { return normalMap; }

    void prepareForRender(engine::Sprite* sprite) override;
    // A light of the same settings under the same parent, running a copy of
    // the source's action of tag 0.
    engine::Ptr<Effect> clone() override;

protected:
    std::string normalMapPath;
    engine::Texture2D* normalMap = nullptr;  // not owned: the texture cache holds it; fetched again before use
    float lightZ = 0;
    engine::Color3B lightColor{0, 0, 0};
    engine::Color3B ambientColor{0, 0, 0};
    float cutoffRadius = 0;
    float halfRadius = 0;
    float brightness = 0;
};
