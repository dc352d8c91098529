#pragma once
// One effect attached to an effect sprite or effect label: its order number,
// the node's own clone of the effect (null when the effect could not be
// cloned; such an entry never draws) and the draw command of its passes,
// reused from frame to frame.
#include <cstdint>

#include "core/effects/Effect.h"
#include "engine/render/RenderCommand.h"

struct EffectEntry {
    uint32_t order = 0;
    engine::Ptr<Effect> effect;
    engine::QuadCommand command;
};
