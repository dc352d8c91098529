#pragma once
// A text label that carries effects. It is drawn as usual, then, for every
// attached effect in ascending order numbers, once per letter: each letter's
// quad is drawn with the effect's program state and flushed at once, with the
// letter's own position fed to the shader ("u_letterPos") beside the label's
// colour ("u_labelColor") and opacity ("u_alpha"). Only bitmap-font labels
// have letters; a system-font label draws no effect passes.
#include <vector>

#include "core/effects/EffectEntry.h"
#include "core/effects/EffectLabelLetter.h"
#include "engine/labels/Label.h"

class EffectLabel : public engine::Label {
public:
    // An empty label without a font (what the "effectlabel" node type starts from).
    static engine::Ptr<EffectLabel> create();

    EffectLabel() = default;
    ~EffectLabel() override;

    // Attaches a clone of `effect` under `order` (as EffectSprite::addEffect).
    void addEffect(Effect* effect, long order);
    // Drops every effect; the label then draws like a plain label.
    void removeAllEffects();
    std::vector<EffectEntry>& getEffects() { return effectEntries; }

    // The effect letter of index `index`, made on first use; none for system
    // fonts, out-of-range indices and letters without a layout slot.
    EffectLabelLetter* letter(int index) override;

    void draw(engine::Renderer& renderer, const engine::Mat4& transform, uint32_t flags) override;

protected:
    std::vector<EffectEntry> effectEntries;  // sorted by order
};
