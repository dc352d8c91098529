/*
 * Draws the label normally, then repeats its letters once for each attached effect. Letter sprites
 * are made on demand by letter(), become children of the label and are kept in letters_ for later
 * frames. Every pass reuses its entry's single draw command and a program state that other effects
 * may share, so each letter must be flushed before the next one is prepared.
 */
#include "core/effects/EffectLabel.h"

#include "core/effects/EffectAttach.h"
#include "engine/render/Renderer.h"
#include "engine/sprites/SpriteBatchNode.h"

engine::Ptr<EffectLabel> EffectLabel::create() {
    auto label = engine::make<EffectLabel>();
    if (!label->init()) return nullptr;
    return label;
}

EffectLabel::~EffectLabel() { effectEntries.clear(); }

void EffectLabel::addEffect(Effect* effect, long order) { attachEffect(effectEntries, effect, order); }

void EffectLabel::removeAllEffects() { effectEntries.clear(); }

// Brings the layout up to date before testing the index, since lettersInfo_ may be stale after a
// change. Letters already made are returned from letters_; the rest are built from the glyph's
// rectangle and page.
EffectLabelLetter* EffectLabel::letter(int index) {
    if (isSystemFont()) return nullptr;
    updateContentIfDirty();
    if (!font_ || textSprite_ || index < 0 || index >= static_cast<int>(lettersInfo_.size())) return nullptr;
    const engine::LetterInfo& info = lettersInfo_[static_cast<size_t>(index)];
    if (!info.valid || info.atlasIndex < 0) return nullptr;
    if (auto it = letters_.find(index); it != letters_.end())
        return dynamic_cast<EffectLabelLetter*>(it->second.get());

    engine::Rect rect;
    int page = 0;
    if (!letterDefinition(info.utf32Char, rect, page)) return nullptr;
    engine::Ptr<EffectLabelLetter> made;
    // A glyph without area gets an empty letter with no atlas, which draw() passes over.
    if (rect.size.width <= 0 || rect.size.height <= 0) {
        made = EffectLabelLetter::createEmpty();
    } else {
        engine::SpriteBatchNode* batch = pageBatch(page);
        if (!batch) return nullptr;
        updateBMFontScale();
        made = EffectLabelLetter::createWithTexture(pageTexture(page), rect, false);
        if (!made) return nullptr;
        // Atlas and slot must be set before updateTransform below, which writes the letter's quad
        // into that slot and writes nothing without an atlas.
        made->setTextureAtlas(batch->textureAtlas());
        made->setAtlasIndex(static_cast<size_t>(info.atlasIndex));
        // The letter's own opacity stays 255: the label's reaches it through the cascade.
        placeLetter(*made, info, rect);
    }
    if (!made) return nullptr;
    made->setOpacityModifiesRGB(opacityModifiesRGB());
    addChild(made);
    made->updateTransform();
    letters_[index] = made;
    return made.get();
}

void EffectLabel::draw(engine::Renderer& renderer, const engine::Mat4& transform, uint32_t flags) {
    engine::Label::draw(renderer, transform, flags);
    for (EffectEntry& entry : effectEntries) {
        if (!entry.effect) continue;
        for (int i = 0; i < stringLength(); ++i) {
            EffectLabelLetter* glyph = letter(i);
            if (!glyph) continue;
            // Runs before the label's uniforms are set, so the values written below win if an
            // effect sets the same names.
            entry.effect->prepareForRender(glyph);
            engine::ProgramState* state = entry.effect->getProgramState();
            if (!state || !glyph->texture() || !glyph->textureAtlas()) continue;
            const engine::Color3B& c = color();
            state->setUniform("u_labelColor", engine::Vec4(c.r / 255.f, c.g / 255.f, c.b / 255.f, opacity() / 255.f));
            state->setUniform("u_alpha", opacity() / 255.f);
            // Scaled to hundredths with y flipped: a letter at (250, 40) is fed as (2.5, -0.4).
            state->setUniform("u_letterPos", engine::Vec2(glyph->position().x / 100.f, glyph->position().y / -100.f));

            engine::QuadCommand& cmd = entry.command;
            cmd.type = engine::RenderCommand::Type::Quads;
            cmd.globalZ = glyph->globalZOrder();
            cmd.texture = glyph->texture();
            cmd.programState = state;
            cmd.blend = blend_;
            // The quad is already in the label's space, so the command takes the label's
            // transform; adding the letter's own would move it twice.
            cmd.quads.assign(1, glyph->labelQuad());
            cmd.transform = transform;
            cmd.flags = flags;
            renderer.addCommand(cmd);
            // Flushes now, because the next letter overwrites both this command and the uniforms.
            renderer.render();
        }
    }
}
