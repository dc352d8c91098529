#pragma once
// Attaching an effect to a node's entry list, the same for sprites and labels.
#include <vector>

#include "core/effects/EffectEntry.h"

// Appends an entry holding a clone of `effect` (null clones too: such an
// entry never draws) and keeps the list sorted by order number. A negative
// or oversized order is clamped into the unsigned 32-bit range.
void attachEffect(std::vector<EffectEntry>& entries, Effect* effect, long order);
