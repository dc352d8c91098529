/*
 * Draws the plain sprite first and then queues its quad again for each usable effect, with that
 * effect's program state. Attaching goes through attachEffect, and draw walks the resulting list
 * in its stored order. The create functions return null when their init call fails.
 */
#include "core/effects/EffectSprite.h"

#include <algorithm>

#include "core/effects/EffectAttach.h"
#include "engine/render/Renderer.h"

engine::Ptr<EffectSprite> EffectSprite::create() {
    auto sprite = engine::make<EffectSprite>();
    if (!sprite->init()) return nullptr;
    return sprite;
}

engine::Ptr<EffectSprite> EffectSprite::createWithFilename(const std::string& path) {
    auto sprite = engine::make<EffectSprite>();
    if (!sprite->initWithFile(path)) return nullptr;
    return sprite;
}

engine::Ptr<EffectSprite> EffectSprite::createWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame) {
    if (!frame) return nullptr;
    auto sprite = engine::make<EffectSprite>();
    if (!sprite->initWithSpriteFrame(std::move(frame))) return nullptr;
    return sprite;
}

EffectSprite::~EffectSprite() { effectEntries.clear(); }

void EffectSprite::addEffect(Effect* effect, long order) { attachEffect(effectEntries, effect, order); }

void EffectSprite::draw(engine::Renderer& renderer, const engine::Mat4& transform, uint32_t flags) {
    engine::Sprite::draw(renderer, transform, flags);
    // Effects need a texture and a sprite without a batch node; otherwise no effect pass is queued
    // and just the final flush runs.
    if (!batchNode_ && texture_) {
        for (EffectEntry& entry : effectEntries) {
            if (!entry.effect) continue;
            // Comes before the command is queued, so that the pass runs with uniforms computed for
            // this sprite.
            entry.effect->prepareForRender(this);
            engine::ProgramState* state = entry.effect->getProgramState();
            if (!state) continue;
            engine::QuadCommand& cmd = entry.command;
            cmd.type = engine::RenderCommand::Type::Quads;
            cmd.globalZ = globalZOrder();
            cmd.texture = texture_;
            cmd.programState = state;
            cmd.blend = blend_;
            cmd.quads.assign(1, quad_);
            cmd.transform = transform;
            cmd.flags = flags;
            renderer.addCommand(cmd);
            renderer.render();
        }
    }
    renderer.render();
}
