#pragma once
// A sprite that carries effects: it is drawn as usual, then once more per
// attached effect with that effect's program state, in ascending order
// numbers. Each pass is flushed at once, because effects of the same shader
// share one uniform set; the renderer is also flushed after the sprite's
// drawing step when it has no effects.
#include <string>
#include <vector>

#include "core/effects/EffectEntry.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"

class EffectSprite : public engine::Sprite {
public:
    // An empty effect sprite (what the "effectsprite" node type starts from).
    static engine::Ptr<EffectSprite> create();
    // Null (logged) when the image cannot be used.
    static engine::Ptr<EffectSprite> createWithFilename(const std::string& path);
    static engine::Ptr<EffectSprite> createWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame);

    EffectSprite() = default;
    ~EffectSprite() override;

    // Attaches a clone of `effect` under `order`; the effect passed in is
    // never drawn by this node.
    void addEffect(Effect* effect, long order);
    std::vector<EffectEntry>& getEffects() { return effectEntries; }

    void draw(engine::Renderer& renderer, const engine::Mat4& transform, uint32_t flags) override;

protected:
    std::vector<EffectEntry> effectEntries;  // sorted by order
};
