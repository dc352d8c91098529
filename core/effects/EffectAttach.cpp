/*
 * Stores a clone instead of the caller's effect and re-sorts after each insertion, so the list can
 * be walked front to back.
 */
#include "core/effects/EffectAttach.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void attachEffect(std::vector<EffectEntry>& entries, Effect* effect, long order) {
    EffectEntry entry;
    const long top = static_cast<long>(std::numeric_limits<uint32_t>::max());
    entry.order = static_cast<uint32_t>(std::clamp(order, 0L, top));
    entry.effect = effect ? effect->clone() : nullptr;
    entries.push_back(std::move(entry));
    // Stable: entries with equal orders keep the order they were attached in.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const EffectEntry& a, const EffectEntry& b) { return a.order < b.order; });
}
